#pragma once
// One key of the configuration file read under one condition: the value in
// the file (or the key missing), the setting that results, the message boxes
// shown and whether the program ends.

#include "config/ConfigFixture.h"
#include "config/Settings.h"
#include "support/PrintQString.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>

struct IniKeyCase {
    const char* name; // the test's name
    const char* section;
    const char* key;
    std::optional<QByteArray> value = {}; // nullopt: the key is missing
    std::function<QString()> setting = {};
    QString expected = {};
    // `expected` may use %DIR% too, and so may the file's lines.
    // Texts of the exclamation boxes, in order, titled "InitINI" unless
    // written as "title|text"; %INI% stands for the configuration file's
    // path, %DIR% for the program directory.
    QStringList messages = {};
    bool ends = false;
    QByteArray otherSections = {}; // whole sections written before it
    QByteArray sameSection = {};   // further lines of the key's section, after it
    QStringList files = {};        // files made in the program directory first
};

// The setting of `member` (Settings().member) as text.
#define SETTING(member) [] { return AsText(Settings().member); }

inline constexpr std::nullopt_t Missing = std::nullopt;

// Settings shown as text, so that one table holds every kind.
QString AsText(float value);
QString AsText(double value) = delete;
QString AsText(short value);
QString AsText(int value);
QString AsText(bool value);
inline QString AsText(const QString& value) {
    return value;
}

class IniKeyTest : public ConfigFixture, public ::testing::WithParamInterface<IniKeyCase> {};

std::string IniKeyCaseName(const ::testing::TestParamInfo<IniKeyCase>& info);

inline void PrintTo(const IniKeyCase& c, std::ostream* os) {
    *os << c.name;
}
