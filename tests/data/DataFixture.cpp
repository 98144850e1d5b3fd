/*
 * Builds the files and state that the data-reader tests need. The constructor points every data
 * file path into a temporary directory, sets an instrument of 2 fixed and 3 tunable spectrometers
 * with 4 stage motors, and fills the vocabularies. The text builders give valid file contents
 * whose units match those counts. runReader writes a file and hands the opened reader to a reader
 * function. loadBasics and loadBasicsAndScalers chain these in dependency order, and onlyMessage,
 * expand and logText let a test inspect what the readers reported.
 */
#include "data/DataFixture.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/Vocabularies.h"
#include "log/LogState.h"
#include "util/ErrorFlag.h"

// Joins each row's units with two spaces and closes it with a quoted description and CRLF. For
// rows {{"1","2"}}, the output is `1  2  "Row 1"`.
QString AttributeFileText(const AttributeRows& rows) {
    QString text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += rows[r].join(QStringLiteral("  ")) + QStringLiteral("  \"Row ") +
                QString::number(r + 1) + QStringLiteral("\"\r\n");
    }
    return text;
}

QString GoodCrystalsText() {
    return QStringLiteral("\"LIF\" 4.0267 0.000058 \"Lithium fluoride\" \"ka\"\r\n"
                          "\"PET\" 8.742 0.000144 \"Pentaerythritol\" \"ka\"\r\n"
                          "\"TAP\" 25.757 0.000986 \"Thallium acid phthalate\" \"la\"\r\n");
}

QString GoodElementsText() {
    QString text;
    for (int z = 1; z <= 100; ++z) {
        // Only element 26 gets a real symbol, "Fe", which the scaler rows name. The others get
        // placeholders such as "E1".
        const QString symbol = z == 26 ? QStringLiteral("Fe") : QStringLiteral("E%1").arg(z);
        // The symbol fills both of the first two quoted fields. Each element is tied to LIF with
        // the value 2·z.
        text += QStringLiteral("%1 \"%2\" \"%2\" \"ka\" \"LIF\" %3 1 1\r\n")
                    .arg(z)
                    .arg(symbol)
                    .arg(2.0 * z);
    }
    return text;
}

namespace {
// Returns `count` copies of `value`. A count of zero or less gives an empty list.
QStringList Repeat(const QString& value, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list << value;
    }
    return list;
}
} // namespace

AttributeRows GoodMotorRows() {
    // Motors 1..3 drive the tunable spectrometers; 4..7 are X, Y, Z, W.
    AttributeRows rows;
    rows.push_back({"\"1\"", "\"2\"", "\"3\"", "\"X\"", "\"Y\"", "\"Z\"", "\"W\""});
    rows.push_back(Repeat("20000", 3) + Repeat("0", 4));
    rows.push_back(Repeat("80000", 3) + Repeat("50000", 4));
    rows.push_back(Repeat("1", 7));   // 4
    rows.push_back(Repeat("1", 7));   // 5 scale factors
    rows.push_back(Repeat("1", 7));   // 6
    rows.push_back(Repeat("100", 7)); // 7
    // Rows 8 to 14 all hold 1.5.
    for (int r = 8; r <= 14; ++r) {
        rows.push_back(Repeat("1.5", 7));
    }
    rows.push_back(Repeat("7", 7));     // 15
    rows.push_back(Repeat("1", 7));     // 16
    rows.push_back(Repeat("1", 7));     // 17
    rows.push_back(Repeat("0.002", 7)); // 18
    rows.push_back(Repeat("0", 7));     // 19
    return rows;
}

AttributeRows GoodScalerRows() {
    // Scalers 1, 2 are fixed; 3, 4, 5 are tunable on motors 1, 2, 3.
    AttributeRows rows;
    // The five units match the 2 fixed plus 3 tunable spectrometers. Only the fixed ones name an
    // element and line.
    rows.push_back({"\"F1\"", "\"F2\"", "\"1\"", "\"2\"", "\"3\""});
    rows.push_back({"\"Fe\"", "\"Fe\"", "\"\"", "\"\"", "\"\""});
    rows.push_back({"\"ka\"", "\"kb\"", "\"\"", "\"\"", "\"\""});
    rows.push_back(Repeat("0", 5));       // 4 flip flags
    rows.push_back(Repeat("0", 5));       // 5
    rows.push_back(Repeat("2", 5));       // 6 number of crystals
    // Rows 7 and 8 name LIF and PET, which fills the two crystals that row 6 declares. The
    // calibration tests rely on these as crystals 1 and 2.
    rows.push_back(Repeat("\"LIF\"", 5)); // 7
    rows.push_back(Repeat("\"PET\"", 5)); // 8
    for (int r = 9; r <= 12; ++r) {
        rows.push_back(Repeat("\"\"", 5));
    }
    rows.push_back(Repeat("2", 5));   // 13
    rows.push_back(Repeat("100", 5)); // 14
    rows.push_back(Repeat("100", 5)); // 15
    rows.push_back(Repeat("100", 5)); // 16
    rows.push_back(Repeat("40", 5));  // 17
    rows.push_back(Repeat("10", 5));  // 18
    rows.push_back(Repeat("200", 5)); // 19 (travel unit 10)
    rows.push_back(Repeat("20", 5));  // 20
    rows.push_back(Repeat("10", 5));  // 21
    rows.push_back(Repeat("20", 5));  // 22
    rows.push_back(Repeat("100", 5)); // 23
    for (int r = 24; r <= 32; ++r) {
        rows.push_back(Repeat("1", 5));
    }
    rows.push_back(Repeat("0", 5)); // 33
    rows.push_back(Repeat("0", 5)); // 34
    rows.push_back(Repeat("0", 5)); // 35
    return rows;
}

AttributeRows DefaultDetectorRows() {
    // Gives one header row, then four groups of one zero row followed by 12 blank text rows (rows
    // 2 to 53). Rows 54 to 69 follow, for 69 rows in total.
    AttributeRows rows;
    rows.push_back({"\"F1\"", "\"F2\"", "\"1\"", "\"2\"", "\"3\""});
    for (int g = 0; g < 4; ++g) {
        rows.push_back(Repeat("0", 5));
        for (int k = 1; k <= 12; ++k) {
            rows.push_back(Repeat("\"\"", 5));
        }
    }
    for (int r = 54; r <= 57; ++r) {
        rows.push_back(Repeat("0", 5));
    }
    for (int r = 58; r <= 65; ++r) {
        rows.push_back(Repeat("0.0", 5));
    }
    for (int r = 66; r <= 69; ++r) {
        rows.push_back(Repeat("1", 5));
    }
    return rows;
}

DataFixture::DataFixture() {
    auto& files = Files();
    files.ProgramDirectory = dir.path() + u'/';
    files.ConfigurationFile = dir.file(QStringLiteral("ZELMARIN.INI"));
    files.CrystalsFile = dir.file(QStringLiteral("CRYSTALS.DAT"));
    files.ElementsFile = dir.file(QStringLiteral("ELEMENTS.DAT"));
    files.MotorsFile = dir.file(QStringLiteral("MOTORS.DAT"));
    files.ScalersFile = dir.file(QStringLiteral("SCALERS.DAT"));
    files.ChargesFile = dir.file(QStringLiteral("CHARGES.DAT"));
    files.DetectorsFile = dir.file(QStringLiteral("DETECTORS.DAT"));
    // Index i of CalibrationFiles follows this list, so InitCoefficients(0) uses ZELMARIN-KA.CAL
    // and InitCoefficients(2) uses ZELMARIN-LA.CAL.
    const char* lines[] = {"KA", "KB", "LA", "LB", "MA", "MB"};
    for (std::size_t i = 0; i < 6; ++i) {
        files.CalibrationFiles[i] =
            dir.file(QStringLiteral("ZELMARIN-%1.CAL").arg(QLatin1String(lines[i])));
    }
    auto& hardware = Settings().Hardware;
    // These counts must match the row widths: 7 motor units are 3 tunable plus 4 stage, and 5
    // scaler units are 2 fixed plus 3 tunable.
    hardware.NumberOfFixedSpecs = 2;
    hardware.NumberOfTunableSpecs = 3;
    hardware.NumberOfStageMotors = 4;
    // This runs last, after the files and hardware counts are in place.
    FillVocabularies();
}

void DataFixture::runReader(const QString& name, const QString& text,
                            const std::function<void(FreeFormatReader&)>& reader) {
    // The text is written as UTF-8, and that file is the one opened for the reader.
    dir.write(name, text.toUtf8());
    FreeFormatReader file = OpenDataInput(dir.file(name));
    reader(file);
}

void DataFixture::loadBasics() {
    // Each step runs only if the one before it loaded without error. A fatal assertion here
    // returns from this helper, not from the calling test.
    runReader(QStringLiteral("CRYSTALS.DAT"), GoodCrystalsText(), InitCrystals);
    ASSERT_FALSE(ErrorIsSet());
    runReader(QStringLiteral("ELEMENTS.DAT"), GoodElementsText(), InitElements);
    ASSERT_FALSE(ErrorIsSet());
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(GoodMotorRows()), InitMotors);
    ASSERT_FALSE(ErrorIsSet());
    ASSERT_TRUE(fake.messages.shown.empty());
}

void DataFixture::loadBasicsAndScalers() {
    loadBasics();
    // The scalers are read after the basics, whose crystals and elements they name.
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(GoodScalerRows()), InitScalers);
    ASSERT_FALSE(ErrorIsSet());
    ASSERT_TRUE(fake.messages.shown.empty());
}

// Returns the first message shown. If none was shown, it returns an empty ShownMessage with icon
// None after the EXPECT fails, so callers can still compare fields.
ShownMessage DataFixture::onlyMessage() const {
    EXPECT_EQ(fake.messages.shown.size(), 1u) << fake.messageTexts().join(u'\n').toStdString();
    if (fake.messages.shown.empty()) {
        return {};
    }
    const auto& box = fake.messages.shown.front();
    return {box.text, box.title, box.icon};
}

// Each placeholder is replaced by the fixture's absolute path for that file. %H maps to the
// charges file.
QString DataFixture::expand(const QString& text) {
    QString result = text;
    const auto& files = Files();
    result.replace(QStringLiteral("%C"), files.CrystalsFile);
    result.replace(QStringLiteral("%E"), files.ElementsFile);
    result.replace(QStringLiteral("%M"), files.MotorsFile);
    result.replace(QStringLiteral("%S"), files.ScalersFile);
    result.replace(QStringLiteral("%D"), files.DetectorsFile);
    result.replace(QStringLiteral("%H"), files.ChargesFile);
    return result;
}

QString DataFixture::logText() const {
    // Joins the text already in the log window with the text still pending.
    return fake.log.text() + Log().pending;
}
