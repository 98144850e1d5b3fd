// Byte forms of texts in Jet rows: the Windows-1252 code page of Jet 3 and
// the UCS-2 of Jet 4 with its one-byte compression.
#pragma once

#include <QByteArray>
#include <QString>

namespace jetwriter::detail {

// Windows-1252 bytes; characters the code page lacks become '?'.
QByteArray encodeCodePage1252(const QString& text);

// UCS-2 little endian. With `compress`, a non-empty text whose characters are
// all U+0001 to U+00FF is written as 0xFF 0xFE followed by one byte each.
QByteArray encodeUcs2(const QString& text, bool compress);

} // namespace jetwriter::detail
