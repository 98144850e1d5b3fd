#pragma once
// A program directory for one test: a temporary directory that the running
// program file is said to lie in, with the configuration file written there.

#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

class ConfigFixture : public ::testing::Test {
protected:
    // The executable "search" in a fresh program directory that already has
    // its "UserData" subdirectory (so InitFiles copies nothing).
    ConfigFixture();
    ~ConfigFixture() override;

    // The program directory, ending with "/".
    QString programDirectory() const;
    // Says the program file is `fileName` in `directory`.
    static void SetExecutable(const QString& directory, const QString& fileName);

    // Writes ZELMARIN.INI into the program directory and runs InitFiles.
    void writeIni(const QByteArray& text);
    // Runs InitINI; true when it ended the program.
    bool runInitINI();
    // `text` with %INI% replaced by the configuration file's path and %DIR%
    // by the program directory.
    QString expand(const QString& text) const;

    TempDir dir;
    FakePlatform fake;

private:
    QString savedCurrentDirectory_;
};
