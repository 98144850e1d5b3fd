// Runs the per-section tables of key cases (the tables are in the section
// test files).

#include "config/IniKeyCase.h"

#include "config/CodeINIT.h"
#include "util/ErrorFlag.h"

QString AsText(float value) {
    // Shows a float with seven significant digits, so 0.002f prints as "0.002" rather than the
    // longer expansion of its double value, and a table row can hold the short text.
    return QString::number(double{value}, 'g', 7);
}
QString AsText(short value) {
    return QString::number(value);
}
QString AsText(int value) {
    return QString::number(value);
}
QString AsText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::string IniKeyCaseName(const ::testing::TestParamInfo<IniKeyCase>& info) {
    return info.param.name;
}

// Builds the file from the other sections, then the key's section header, then the key line unless
// the value is Missing, then the section's further lines. %DIR% is replaced only after all the
// parts are joined, so any of them may use it.
TEST_P(IniKeyTest, ReadsCheckedAndRepaired) {
    const IniKeyCase& c = GetParam();
    QByteArray ini = c.otherSections;
    ini += QByteArray("[") + c.section + "]\n";
    if (c.value) {
        ini += QByteArray(c.key) + "=" + *c.value + "\n";
    }
    ini += c.sameSection;
    ini.replace("%DIR%", programDirectory().toUtf8());
    for (const QString& name : c.files) {
        dir.write(name, "metafile");
    }
    writeIni(ini);

    EXPECT_EQ(runInitINI(), c.ends);
    EXPECT_EQ(c.setting(), expand(c.expected));
    QStringList expectedBoxes;
    for (const QString& message : c.messages) {
        expectedBoxes.append(expand(
            message.contains(QLatin1Char('|')) ? message : QStringLiteral("InitINI|") + message));
    }
    QStringList boxes;
    for (const auto& box : fake.messages.shown) {
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation) << box.text.toStdString();
        boxes.append(box.title + QLatin1Char('|') + box.text);
    }
    EXPECT_EQ(boxes, expectedBoxes);
    // A case that ends is not checked for a clear error flag. A case that goes on must leave the
    // flag clear.
    if (!c.ends) {
        EXPECT_FALSE(ErrorIsSet());
    }
}
