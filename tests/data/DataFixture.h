#pragma once
// Fixtures for the data-file readers: a temporary program directory whose
// data file paths are set, an instrument of 2 fixed and 3 tunable
// spectrometers with 4 stage motors, and builders of valid files that a test
// spoils one field at a time.

#include "data/CodeINIT2.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "support/TempDir.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// An attribute-row file: rows[r - 1][u - 1] is unit u of row r; each row gets
// a quoted description when written.
using AttributeRows = std::vector<QStringList>;
QString AttributeFileText(const AttributeRows& rows);

// Valid file contents for the fixture's instrument.
QString GoodCrystalsText(); // LIF, PET, TAP
QString GoodElementsText(); // 100 elements, 26 is "Fe", the others "E1"...
AttributeRows GoodMotorRows();
AttributeRows GoodScalerRows();
AttributeRows DefaultDetectorRows();

struct ShownMessage {
    QString text;
    QString title;
    platform::MsgIcon icon = platform::MsgIcon::None;
};

class DataFixture : public ::testing::Test {
protected:
    DataFixture();

    // Writes `text` as the data file `name` and runs `reader` over it.
    void runReader(const QString& name, const QString& text,
                   const std::function<void(FreeFormatReader&)>& reader);
    // Loads the good crystals, elements and motors (and scalers) into the tables.
    void loadBasics();
    void loadBasicsAndScalers();

    // The only message shown so far; fails the test when there is not exactly one.
    ShownMessage onlyMessage() const;
    // `text` with %C, %E, %M, %S, %D, %H standing for the paths of CRYSTALS.DAT,
    // ELEMENTS.DAT, MOTORS.DAT, SCALERS.DAT, DETECTORS.DAT, CHARGES.DAT.
    static QString expand(const QString& text);
    // Everything written to the log so far, window and pending text.
    QString logText() const;

    TempDir dir;
    FakePlatform fake;
};
