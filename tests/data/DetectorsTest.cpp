// DETECTORS.DAT: checks, and the default file written when it is missing.

#include "config/FileLocations.h"
#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {

// One row of the detector table: each edit puts a raw field text into the default rows (quoted
// text keeps its quotes), and the rest says which message the reader must show.
struct DetectorCase {
    const char* name;
    // Row and scaler are both counted from 1, as the file's lines and columns are; the test
    // subtracts one from each.
    std::vector<std::tuple<int, int, const char*>> edits; // row, scaler, value
    // Only used when a message is expected; it replaces %n with a blank and the number, so 58
    // turns "on line %n" into "on line  58" with two blanks.
    int line;                                             // of the message
    const char* message;                                  // empty: accepted
};

class DetectorChecks : public DataFixture, public ::testing::WithParamInterface<DetectorCase> {};

// Scalers are loaded first because the detector file's first row must repeat their labels; the
// file text is built from the default rows with this case's edits, then read as DETECTORS.DAT.
TEST_P(DetectorChecks, WarnWithFileAndLineOrAccept) {
    const DetectorCase& c = GetParam();
    loadBasicsAndScalers();
    AttributeRows rows = DefaultDetectorRows();
    for (const auto& [row, scaler, value] : c.edits) {
        // The edited value overwrites the whole field, so a case can put text where a number
        // belongs or a number where a label belongs.
        rows[static_cast<std::size_t>(row - 1)][scaler - 1] = QString::fromUtf8(value);
    }
    runReader(QStringLiteral("DETECTORS.DAT"), AttributeFileText(rows), InitDetectors);
    // An empty message means the file must load without setting the error flag and without any
    // message; the streamed text lists the messages that were shown, for diagnosis.
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    // expand fills in the file placeholders such as %D and %S first; only %n is left for this
    // case's line.
    QString expected = expand(QString::fromUtf8(c.message));
    expected.replace(QStringLiteral("%n"), QStringLiteral(" %1").arg(c.line));
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, expected);
    EXPECT_EQ(message.title, QStringLiteral("InitDetectors"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Exclamation);
}

// Shared by the cases whose value lies outside the allowed set, as a flag of 3 or a negative
// default index, rather than above a count.
constexpr const char* kInvalid = "Invalid detector data values in %D on line %n";

// Rows follow the created file: 1 labels, 2, 15, 28 and 41 the counts of slit sizes, slit
// positions, detector modes and unused (at most 12), 54 to 57 their exchange flags, 58 to 61
// positions, 62 to 65 Rowland values, 66 to 69 default indexes. A position is only checked under
// flag 2, a default only against a count above zero, and the unused group's default not at all.
// When two rows are bad, the one earlier in the file is reported, whatever the order of the edits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectorChecks,
    ::testing::Values(
        DetectorCase{"DefaultFile", {}, 0, ""},
        DetectorCase{"RelabelledScaler",
                     {{1, 4, "\"7\""}},
                     1,
                     "Invalid scaler labels in %D (must be the same as those in %S)"},
        DetectorCase{"LabelInOtherCase", {{1, 1, "\" f1 \""}}, 1, ""},
        DetectorCase{
            "ThirteenSlitSizes", {{2, 3, "13"}}, 2, "Too many slit sizes defined in %D on line %n"},
        DetectorCase{"NegativeCountAccepted", {{2, 3, "-1"}}, 2, ""},
        DetectorCase{"ThirteenSlitPositions",
                     {{15, 1, "13"}},
                     15,
                     "Too many slit positions defined in %D on line %n"},
        DetectorCase{"ThirteenModes",
                     {{28, 5, "13"}},
                     28,
                     "Too many detector modes defined in %D on line %n"},
        DetectorCase{
            "ThirteenUnused", {{41, 2, "13"}}, 41, "Too many unused defined in %D on line %n"},
        DetectorCase{"FlagThree", {{55, 2, "3"}}, 55, kInvalid},
        DetectorCase{"UnusedFlagNegative", {{57, 2, "-1"}}, 57, kInvalid},
        DetectorCase{"ExchangeOutsideLimitsAtPosition",
                     {{54, 4, "2"}, {58, 4, "90000"}},
                     58,
                     "Position out of range in %D on line %n"},
        DetectorCase{"ExchangeOutsideLimitsAnyPosition", {{54, 4, "1"}, {58, 4, "90000"}}, 0, ""},
        DetectorCase{"ExchangeInsideLimits", {{56, 5, "2"}, {60, 5, "80000"}}, 0, ""},
        DetectorCase{"ExchangeOnFixedUnchecked", {{55, 1, "2"}, {59, 1, "90000"}}, 0, ""},
        DetectorCase{"UnusedExchangeUnchecked", {{57, 3, "2"}, {61, 3, "90000"}}, 0, ""},
        DetectorCase{"ThreeSizesDefaultThree", {{2, 3, "3"}, {66, 3, "3"}}, 0, ""},
        DetectorCase{"ThreeSizesDefaultFour",
                     {{2, 3, "3"}, {66, 3, "4"}},
                     66,
                     "Detector default index out of range in %D on line %n"},
        DetectorCase{"TwoModesDefaultZero",
                     {{28, 3, "2"}, {68, 3, "0"}},
                     68,
                     "Detector default index out of range in %D on line %n"},
        DetectorCase{"NoneDefinedDefaultFive", {{67, 3, "5"}}, 0, ""},
        DetectorCase{"NegativeDefault", {{67, 3, "-1"}}, 67, kInvalid},
        DetectorCase{"UnusedDefaultUnchecked", {{69, 3, "-7"}}, 0, ""},
        DetectorCase{"FixedDefaultChecked",
                     {{15, 2, "2"}, {67, 2, "3"}},
                     67,
                     "Detector default index out of range in %D on line %n"},
        DetectorCase{"EarlierRowFirst",
                     {{55, 2, "3"}, {15, 1, "13"}},
                     15,
                     "Too many slit positions defined in %D on line %n"},
        DetectorCase{"EarlierGroupFirst",
                     {{59, 4, "-5"}, {55, 4, "2"}, {58, 5, "-5"}, {54, 5, "2"}},
                     58,
                     "Position out of range in %D on line %n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The writer sits in its own block so it is closed, and the file complete, before the file is read
// back.
TEST_F(DataFixture, CreatedDetectorsFileReadsBackWithoutMessage) {
    loadBasicsAndScalers();
    {
        DataFileWriter writer(Files().DetectorsFile);
        InitDetectorsCreate(writer);
        ASSERT_FALSE(ErrorIsSet());
        writer.close();
    }
    const QStringList lines =
        QString::fromUtf8(ReadAll(Files().DetectorsFile)).split(QStringLiteral("\r\n"));
    // Splitting on CR LF leaves one empty string after the final line end, so 69 lines give 70
    // parts.
    ASSERT_EQ(lines.size(), 70); // 69 lines and the empty rest after the last line end
    EXPECT_EQ(lines[0],
              QStringLiteral(
                  "    \"F1\"    \"F2\"     \"1\"     \"2\"     \"3\"        \"Scaler Labels\""));
    // Each field is right-aligned in eight characters, an empty name written as two quotes, and
    // the row's description follows as a quoted text.
    EXPECT_EQ(lines[2], QStringLiteral("      \"\"").repeated(5) +
                            QStringLiteral("        \"Slit Size Strings [1]\""));
    EXPECT_EQ(
        lines[53],
        QStringLiteral("       0").repeated(5) +
            QStringLiteral(
                "        \"Slit Size Exchange Flags [0=none, 1=any position, 2=at position]\""));
    EXPECT_EQ(lines[57], QStringLiteral("     0.0").repeated(5) +
                             QStringLiteral("        \"Slit Size Exchange Positions\""));
    EXPECT_EQ(lines[68],
              QStringLiteral("       1").repeated(5) +
                  QStringLiteral("        \"Default Unused Indexes [1 to Number of Unused]\""));
    EXPECT_EQ(lines[40], QStringLiteral("       0").repeated(5) +
                             QStringLiteral("        \"Number of Unused\""));

    // Reading the created file back must give no message, so what InitDetectorsCreate writes has
    // to pass every check in InitDetectors.
    FreeFormatReader file = OpenDataInput(Files().DetectorsFile);
    InitDetectors(file);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
    const auto& t = Instrument();
    EXPECT_EQ(t.NumberOfSlitSizes[3], 0);
    // The empty name written into the file is held as one blank after reading.
    EXPECT_EQ(t.SlitSizeStrings[3][1], QStringLiteral(" "));
    // Tables are indexed by column from 1; column 5's default detector mode index is the 1 written
    // on row 68.
    EXPECT_EQ(t.DefaultDetectorModeIndexes[5], 1);
}

// Dropping the last field of every row makes the file five fields short in total; restoring row
// 1's five labels keeps the label check passing, so the reader runs past the end instead of
// failing on labels.
TEST_F(DataFixture, DetectorsWithASpectrometerMoreIsInputPastEnd) {
    loadBasicsAndScalers();
    AttributeRows rows = DefaultDetectorRows();
    for (auto& row : rows) {
        row.removeLast();
    }
    rows[0] = QStringList{"\"F1\"", "\"F2\"", "\"1\"", "\"2\"", "\"3\""}; // labels still complete
    runReader(QStringLiteral("DETECTORS.DAT"), AttributeFileText(rows), InitDetectors);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(message.title, QStringLiteral("InitDetectors"));
}

// Column 3 gets two slit sizes whose names hold a blank and a comma, and column 4 a detector mode
// exchange at flag 1, so its position is not range-checked.
TEST_F(DataFixture, DetectorNamesAreStored) {
    loadBasicsAndScalers();
    AttributeRows rows = DefaultDetectorRows();
    rows[1][2] = QStringLiteral("2");
    rows[2][2] = QStringLiteral("\"300 um\"");
    rows[3][2] = QStringLiteral("\"Open, wide\"");
    rows[28][4] = QStringLiteral("\"Integral\"");
    rows[55][3] = QStringLiteral("1");     // row 56: detector mode exchange flag
    rows[59][3] = QStringLiteral("30000"); // row 60: its position
    rows[63][3] = QStringLiteral("140.5"); // row 64: its Rowland value
    // A negative Rowland value in the unused group is taken without a message.
    rows[64][3] = QStringLiteral("-3");    // row 65: the unused group's Rowland value
    // Column 4 defines no detector modes, so a default of 0 is not checked against a count.
    rows[67][3] = QStringLiteral("0");     // row 68: its default
    runReader(QStringLiteral("DETECTORS.DAT"), AttributeFileText(rows), InitDetectors);
    ASSERT_FALSE(ErrorIsSet());
    const auto& t = Instrument();
    EXPECT_EQ(t.NumberOfSlitSizes[3], 2);
    EXPECT_EQ(t.SlitSizeStrings[3][1], QStringLiteral("300 um"));
    EXPECT_EQ(t.SlitSizeStrings[3][2], QStringLiteral("Open, wide"));
    EXPECT_EQ(t.DetectorModeStrings[5][1], QStringLiteral("Integral"));
    EXPECT_EQ(t.DetectorModeExchangeFlags[4], 1);
    EXPECT_EQ(t.DetectorModeExchangePositions[4], 30000.0f);
    EXPECT_EQ(t.DetectorModeExchangeRowlands[4], 140.5f);
    EXPECT_EQ(t.DefaultDetectorModeIndexes[4], 0);
    // The slit size default untouched by the edits reads back as the 1 of the default rows.
    EXPECT_EQ(t.DefaultSlitSizeIndexes[4], 1);
}

} // namespace

namespace {

// In debug mode the reader dumps every row to the log; each value is right-aligned in eight
// characters and followed by "Row n".
TEST_F(DataFixture, DetectorDumpInDebugMode) {
    loadBasicsAndScalers();
    ErrorConvention().debugMode = true;
    AttributeRows rows = DefaultDetectorRows();
    rows[1][0] = QStringLiteral("1");          // row 2: one slit size
    rows[2][0] = QStringLiteral("\"300 um\""); // row 3: its name
    rows[61][4] = QStringLiteral("150.25");    // row 62: a Rowland value
    runReader(QStringLiteral("DETECTORS.DAT"), AttributeFileText(rows), InitDetectors);
    ASSERT_FALSE(ErrorIsSet());
    const QStringList lines = logText().split(QStringLiteral("\r\n"));
    // Row n is at index n + 2 after the two leading lines and the header, so 69 rows need at least
    // 72 parts.
    ASSERT_GE(lines.size(), 72);
    EXPECT_EQ(lines[2], QStringLiteral("Detectors Configuration Information:"));
    EXPECT_EQ(lines[3], QStringLiteral("      F1      F2       1       2       3  Row 1"));
    EXPECT_EQ(lines[4], QStringLiteral("       1       0       0       0       0  Row 2"));
    // The name fills the first eight characters and the four remaining empty fields are 4 × 8 = 32
    // blanks.
    EXPECT_EQ(lines[5], QStringLiteral("  300 um") + QString(32, u' ') + QStringLiteral("  Row 3"));
    // The Rowland value is printed as 150.25 with no added zeros, filling its eight characters
    // exactly.
    EXPECT_EQ(lines[64], QStringLiteral("       0       0       0       0  150.25  Row 62"));
    EXPECT_EQ(lines[71], QStringLiteral("       1       1       1       1       1  Row 69"));
}

} // namespace
