// A plain-text description of a Jet database, read by jetmake to make the
// demo databases at build time. One directive a line; fields are separated by
// tab characters (or, on a line without tabs, by blanks, with double quotes
// around a field that holds blanks and "" for a quote inside it):
//
//   # comment                  (also blank lines)
//   format jet4                (or jet3; once, before any table)
//   option memoInlineLimit N   (other options: indirectUsageMaps,
//                               columnDefinitionsByName)
//   table NAME [run]           (run: the columns of the File, Element or
//                               Sample table of a run database)
//   column NAME TYPE [LENGTH]  (Boolean Byte Integer Long Single Double
//                               Currency DateTime Text Memo Binary Ole;
//                               LENGTH for Text and Binary; Text and Memo
//                               may add "uncompressed")
//   row V1 V2 ...              (one value per column)
//   deleted V1 V2 ...          (a row stored as deleted)
//   overflow N                 (from here, one row in N is an overflow row)
//
// Values: \N is Null; texts take \t \n \r \\ escapes; Boolean is true/false,
// yes/no or a number; DateTime is "yyyy-MM-dd[ hh:mm[:ss]]" or a day number;
// Currency is a decimal number; Binary and Ole are hexadecimal digits.
#pragma once

#include "jetwriter/JetWriter.h"

namespace jetwriter {

// Builds the database; nullptr with *error set ("line N: ...") on failure.
std::unique_ptr<Database> parseDescription(const QString& text, QString* error);

} // namespace jetwriter
