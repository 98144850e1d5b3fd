/*
 * Gives each config test a temporary program directory that the executable is said to live in,
 * writes ZELMARIN.INI there, and runs InitFiles and InitINI, turning the program's end into a
 * return value the test can check.
 */
#include "config/ConfigFixture.h"

#include "config/CodeINIT.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"

#include <QDir>

// The current directory is saved first so the destructor can put it back whatever the test
// changes.
ConfigFixture::ConfigFixture() : savedCurrentDirectory_(QDir::currentPath()) {
    SetExecutable(dir.path(), QStringLiteral("search"));
    dir.mkdir(QStringLiteral("UserData"));
}

ConfigFixture::~ConfigFixture() {
    QDir::setCurrent(savedCurrentDirectory_);
}

QString ConfigFixture::programDirectory() const {
    return dir.path() + QLatin1Char('/');
}

void ConfigFixture::SetExecutable(const QString& directory, const QString& fileName) {
    ExecutableFile().directory = directory;
    ExecutableFile().fileName = fileName;
}

void ConfigFixture::writeIni(const QByteArray& text) {
    dir.write(QStringLiteral("ZELMARIN.INI"), text);
    InitFiles();
    ASSERT_FALSE(ErrorIsSet()) << "InitFiles failed";
}

bool ConfigFixture::runInitINI() {
    try {
        InitINI();
    } catch (const ProgramEnded&) {
        EXPECT_TRUE(fake.program.ended);
        return true;
    }
    EXPECT_FALSE(fake.program.ended);
    return false;
}

QString ConfigFixture::expand(const QString& text) const {
    QString result = text;
    result.replace(QStringLiteral("%INI%"), Files().ConfigurationFile);
    result.replace(QStringLiteral("%DIR%"), Files().ProgramDirectory);
    return result;
}
