#pragma once
// A program directory and a user data directory in a temporary directory, the
// recording fake installed, and the settings and program file the output
// procedures read put back afterwards.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "platform/ProgramFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class OutputTest : public ::testing::Test {
protected:
    OutputTest() : savedProgram_(ExecutableFile()) {
        ResetSettings();
        ResetFileLocations();
        programDir = dir.mkdir(QStringLiteral("program"));
        userDir = dir.mkdir(QStringLiteral("user data"));
        ExecutableFile().directory = programDir;
        ExecutableFile().fileName = QStringLiteral("search");
        Files().ProgramDirectory = programDir + QLatin1Char('/');
        Settings().Software.UserDataDirectory = userDir;
        Settings().General.FileViewer = QStringLiteral("xdg-open");
    }
    ~OutputTest() override {
        ExecutableFile() = savedProgram_;
        ResetSettings();
        ResetFileLocations();
    }

    // The file dialog answers with `path`, its extension matching or not.
    void choose(const QString& path, bool extensionDiffers = false) {
        platform::FileDialogResult result;
        result.cancelled = false;
        result.fileName = path;
        result.extensionDiffers = extensionDiffers;
        ui.dialogs.fileResults.push_back(result);
    }

    FakePlatform ui;
    TempDir dir;
    QString programDir;
    QString userDir;

private:
    ProgramFile savedProgram_;
};
