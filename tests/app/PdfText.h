#pragma once
// The text drawn in a PDF file written by Qt's printer: the page contents'
// glyph strings mapped back to characters through the fonts' ToUnicode maps.
// Enough for files with one font, which is what the tests print.

#include <QString>

QString PdfText(const QString& path);
