#pragma once
// File names as the program carries them, and as it shows them.
//
// On Linux a file name is a string of bytes, not text: a share copied from
// Windows or an old archive may hold names in Latin-1 or any other code page,
// and a name may contain a line feed or a tab. The search must reach every
// entry the system lists, so:
// - a name read from the system becomes text byte for byte: each valid UTF-8
//   sequence becomes its character, and each byte that is not part of one
//   becomes the reserved code unit U+DC80 + (byte - 0x80), a lone low
//   surrogate that no decoded text can contain;
// - the text goes back to the very same bytes when a file is opened or a
//   directory listed, so the walk and the open never lose a name;
// - only where a name is shown (the log, the status window, a message box) is
//   it made readable: each byte that is not UTF-8 and each character that
//   would break a line or a column (control characters, line and paragraph
//   separators) is written as an escape, every other character as it is.
//
// The escapes: "\xHH" for a byte that is not UTF-8 (always 80 to FF) and for a
// control character below 80 (so a line feed shows as \x0A, a tab as \x09),
// "\uHHHH" for any other control character or separator (U+0085, U+2028).
// Digits are upper-case hexadecimal. A backslash stays a backslash: a name
// that itself spells an escape looks like the character it spells.

#include <QByteArray>
#include <QString>

namespace platform {

// The bytes of a name or path as the system gave them, as text.
QString DecodeFileName(const QByteArray& bytes);
QString DecodeFileName(const char* bytes);

// The bytes of the name or path that DecodeFileName made `text` from; any
// other text in UTF-8.
QByteArray EncodeFileName(const QString& text);

// The name or path as it is shown: one line, every byte accounted for.
QString DisplayFileName(const QString& text);

} // namespace platform
