#pragma once
// Reading an attribute-row file (MOTORS.DAT, SCALERS.DAT, DETECTORS.DAT):
// each row holds one field per unit (motor or spectrometer) and ends with
// its description in double quotes. In debug mode the reader writes the
// configuration dump to the log: two empty lines and a header first, then
// after each row its values in fields of 8, two blanks and the description.

#include "data/FreeFormatReader.h"

#include <QString>

#include <functional>

class AttributeRowReader {
public:
    // Writes the dump's header when debug mode is on.
    AttributeRowReader(FreeFormatReader& file, const QString& dumpHeader);

    // The row being read, counted from 1.
    short row() const { return row_; }

    // Each read adds the value to the row's dump line: a text in a field of
    // 8, a number in its plain text form in a field of 8, unless the row was
    // given its own rendering.
    QString readText();
    short readShort();
    float readSingle();
    double readDouble();

    // Numbers of the current row are rendered with `render` (the whole
    // field) instead of the plain text form.
    void renderRowWith(std::function<QString(double)> render);

    // Reads the row's description, writes the dump line and moves to the
    // next row.
    void endRow();

private:
    void addNumber(double value);

    FreeFormatReader& file_;
    bool dump_;
    short row_ = 1;
    QString line_;
    std::function<QString(double)> render_;
};

// A number in its plain text form: the shortest decimal form without the
// number text's leading blank ("0.5", "-2", "15").
QString PlainNumberText(double value);
QString PlainNumberText(float value);
