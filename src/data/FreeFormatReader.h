#pragma once
// The field-by-field reading rule shared by every instrument data file.
//
// A file is a sequence of fields; where its lines break does not matter.
// - Blanks, tabs and line ends before a field are skipped.
// - A field that begins with a double quote runs to the next double quote
//   (or the end of the file); the quotes are not part of the value.
// - An unquoted text field ends at a comma or a line end; the blanks around
//   it are dropped. A numeric field ends at a blank, a comma or a line end.
// - After a field, blanks and at most one comma are skipped.
// - An empty field gives an empty text or 0.
// - A numeric field takes the value of its leading decimal number (sign,
//   digits, point, fraction, exponent with E or D); text that is no number
//   gives 0. A value beyond the field's type is an overflow failure.
// - Asking for a field when nothing but blanks and line ends is left is the
//   failure "Input past end of file" (number 62).
// Failures are thrown as RuntimeFailure for the calling procedure to report.

#include <QByteArray>
#include <QString>

class FreeFormatReader {
public:
    explicit FreeFormatReader(QString text);
    // Decodes a data file's bytes (UTF-8 when valid, else Windows-1252).
    static FreeFormatReader fromBytes(const QByteArray& bytes);

    QString readText();
    short readShort();
    float readSingle();
    double readDouble();
    // A numeric field as written, for readers that refuse text there.
    QString readNumberField();

    // True when nothing but blanks, tabs and line ends is left.
    bool atEnd() const;

private:
    void skipToField();
    QString takeField(bool numeric);
    void skipAfterField();

    QString text_;
    qsizetype pos_ = 0;
};
