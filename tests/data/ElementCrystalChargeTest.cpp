// CRYSTALS.DAT, ELEMENTS.DAT and CHARGES.DAT.

#include "config/FileLocations.h"
#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// ---------------------------------------------------------------- crystals

struct CrystalCase {
    // Used as the test name suffix, so it must stay unique and hold only characters a test name
    // allows.
    const char* name;
    const char* record; // appended after the two good records
    bool accepted;
};

class CrystalChecks : public DataFixture, public ::testing::WithParamInterface<CrystalCase> {};

// Two good records come first, so any refusal must come from the third; the message names it as
// "line  3", with the line number after a blank of its own.
TEST_P(CrystalChecks, RefusesTheThirdRecordOrTakesIt) {
    const CrystalCase& c = GetParam();
    const QString text = QStringLiteral("\"LIF\" 4.0267 .000058 \"a\" \"ka\"\r\n"
                                        "\"PET\" 8.742 .000144 \"b\" \"ka\"\r\n") +
                         QString::fromUtf8(c.record) + QStringLiteral("\r\n");
    runReader(QStringLiteral("CRYSTALS.DAT"), text, InitCrystals);
    if (c.accepted) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty());
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, expand(QStringLiteral("Invalid crystal data in %C on line  3")));
    EXPECT_EQ(message.title, QStringLiteral("InitCrystals"));
    // Check failures show the Exclamation icon; input past the end shows Critical.
    EXPECT_EQ(message.icon, platform::MsgIcon::Exclamation);
}

// 2d must be above 1 and at most 300 (1 refused, 1.01 and 300 taken, 300.5 refused); K must not be
// negative; the X-ray symbol is matched without regard to case; and a record with an empty name is
// taken with none of these checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrystalChecks,
    ::testing::Values(CrystalCase{"TwoDOfOneRefused", "\"X\" 1 0 \"\" \"ka\"", false},
                      CrystalCase{"TwoDAboveOneAccepted", "\"X\" 1.01 0 \"\" \"ka\"", true},
                      CrystalCase{"TwoD300Accepted", "\"X\" 300 0 \"\" \"ka\"", true},
                      CrystalCase{"TwoDAbove300Refused", "\"X\" 300.5 0 \"\" \"ka\"", false},
                      CrystalCase{"NegativeKRefused", "\"X\" 20 -0.001 \"\" \"ka\"", false},
                      CrystalCase{"CapitalXraySymbolAccepted", "\"X\" 20 0 \"\" \"MB\"", true},
                      CrystalCase{"UnknownXraySymbolRefused", "\"X\" 20 0 \"\" \"kc\"", false},
                      CrystalCase{"EmptyNameTakenUnchecked", "\"\" -5 -5 \"\" \"zz\"", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Records 41 to 45 would be refused if read, so no error proves that reading stops after 40.
TEST_F(DataFixture, CrystalsStopAfterFortyRecords) {
    QString text;
    for (int i = 1; i <= 45; ++i) {
        // The last five would fail the checks if they were read.
        text += i <= 40 ? QStringLiteral("\"C%1\" 10 0 \"\" \"ka\"\r\n").arg(i)
                        : QStringLiteral("\"bad\" 0 0 \"\" \"no\"\r\n");
    }
    runReader(QStringLiteral("CRYSTALS.DAT"), text, InitCrystals);
    EXPECT_FALSE(ErrorIsSet());
    // Crystal slots are counted from 1, so slot 40 holds the fortieth record.
    EXPECT_EQ(Instrument().CrystalNames[40], QStringLiteral("C40"));
}

// A file holding only a line end gives no records and no message; slot 1 stays empty.
TEST_F(DataFixture, EmptyCrystalsFileLoadsAnEmptyList) {
    runReader(QStringLiteral("CRYSTALS.DAT"), QStringLiteral("\r\n"), InitCrystals);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(Instrument().CrystalNames[1].isEmpty());
}

// The record stops after its third field, so reading the fourth runs past the end of the file.
TEST_F(DataFixture, CrystalRecordCutShortIsInputPastEnd) {
    runReader(QStringLiteral("CRYSTALS.DAT"), QStringLiteral("\"LIF\" 4.0267 .000058"),
              InitCrystals);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(message.title, QStringLiteral("InitCrystals"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Critical);
}

// ---------------------------------------------------------------- elements

struct ElementCase {
    const char* name;
    // Counted from 1; the record on this line of GoodElementsText is replaced.
    int line;           // record that is replaced
    const char* record; // its new content
    bool accepted;
};

class ElementChecks : public DataFixture, public ::testing::WithParamInterface<ElementCase> {};

// Crystals are loaded first because each element record names a crystal that must be in that list.
TEST_P(ElementChecks, RefusesTheRecordOrTakesIt) {
    const ElementCase& c = GetParam();
    runReader(QStringLiteral("CRYSTALS.DAT"), GoodCrystalsText(), InitCrystals);
    QStringList lines = GoodElementsText().split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves an empty last part; index line − 1 is still
    // record line.
    lines[c.line - 1] = QString::fromUtf8(c.record);
    runReader(QStringLiteral("ELEMENTS.DAT"), lines.join(QStringLiteral("\r\n")), InitElements);
    if (c.accepted) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty());
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, expand(QStringLiteral("Invalid element data in %E on line ")) +
                                QStringLiteral(" %1").arg(c.line));
    EXPECT_EQ(message.title, QStringLiteral("InitElements"));
}

// Atomic numbers run from 1 to 100; the two symbols must match apart from case and surrounding
// blanks; X-ray and crystal must be known, crystal case aside; the weight must be from 1 to 254;
// cation counts of 0 and 10 and oxygen counts of -1 and 10 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementChecks,
    ::testing::Values(
        ElementCase{"AtomicNumberZero", 5, "0 \"B\" \"B\" \"ka\" \"LIF\" 10 1 1", false},
        ElementCase{"AtomicNumber101", 5, "101 \"B\" \"B\" \"ka\" \"LIF\" 10 1 1", false},
        ElementCase{"SymbolsDifferInCaseOnly", 26, "26 \"fe\" \" Fe \" \"ka\" \"LIF\" 55.8 1 1",
                    true},
        ElementCase{"SymbolsDiffer", 26, "26 \"Fe\" \"F\" \"ka\" \"LIF\" 55.8 1 1", false},
        ElementCase{"UnknownXray", 7, "7 \"N\" \"N\" \"kc\" \"LIF\" 14 2 5", false},
        ElementCase{"CrystalInOtherCase", 7, "7 \"N\" \"N\" \"ka\" \"tap\" 14 2 5", true},
        ElementCase{"UnknownCrystal", 7, "7 \"N\" \"N\" \"ka\" \"LDE1\" 14 2 5", false},
        ElementCase{"EmptyCrystalMatchesEmptyEntry", 7, "7 \"N\" \"N\" \"ka\" \"\" 14 2 5", true},
        ElementCase{"Weight254", 100, "100 \"Fm\" \"Fm\" \"ma\" \"PET\" 254 2 3", true},
        ElementCase{"Weight254AndAHalf", 100, "100 \"Fm\" \"Fm\" \"ma\" \"PET\" 254.5 2 3", false},
        ElementCase{"WeightBelowOne", 1, "1 \"H\" \"H\" \"ka\" \"PET\" 0.9 2 1", false},
        ElementCase{"NoCations", 1, "1 \"H\" \"H\" \"ka\" \"PET\" 1 0 1", false},
        ElementCase{"TenCations", 1, "1 \"H\" \"H\" \"ka\" \"PET\" 1 10 1", false},
        ElementCase{"NegativeOxygens", 1, "1 \"H\" \"H\" \"ka\" \"PET\" 1 2 -1", false},
        ElementCase{"TenOxygens", 1, "1 \"H\" \"H\" \"ka\" \"PET\" 1 2 10", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With records 1 and 2 swapped, slot 1 holds element 2: records are stored in file order, not by
// atomic number.
TEST_F(DataFixture, ElementsOutOfOrderFollowTheFile) {
    runReader(QStringLiteral("CRYSTALS.DAT"), GoodCrystalsText(), InitCrystals);
    QStringList lines = GoodElementsText().split(QStringLiteral("\r\n"));
    std::swap(lines[0], lines[1]);
    runReader(QStringLiteral("ELEMENTS.DAT"), lines.join(QStringLiteral("\r\n")), InitElements);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(Instrument().AtomicNumbers[1], 2);
    EXPECT_EQ(Instrument().ElementSymbols[1], QStringLiteral("E2"));
}

TEST_F(DataFixture, ElementsShortFileIsInputPastEnd) {
    runReader(QStringLiteral("CRYSTALS.DAT"), GoodCrystalsText(), InitCrystals);
    // Only the first 99 records remain, so reading the hundredth runs past the end.
    const QStringList lines = GoodElementsText().split(QStringLiteral("\r\n")).mid(0, 99);
    runReader(QStringLiteral("ELEMENTS.DAT"), lines.join(QStringLiteral("\r\n")), InitElements);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(message.title, QStringLiteral("InitElements"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Critical);
}

// ---------------------------------------------------------------- charges

QString ChargesText(int badLine, const char* badCharge) {
    QString text;
    for (int z = 1; z <= 100; ++z) {
        text += QStringLiteral("%1 \"E\" %2\r\n")
                    .arg(z)
                    .arg(z == badLine ? QString::fromUtf8(badCharge) : QStringLiteral("1"));
    }
    return text;
}

// Charges from -10 to 10 are accepted; 10.5 and -10.01 lie just outside and are refused on their
// line, 42.
TEST_F(DataFixture, ChargesAcceptTheirRangeAndRefuseBeyond) {
    struct Case {
        const char* charge;
        bool accepted;
    };
    for (const Case c :
         {Case{"10", true}, Case{"-10", true}, Case{"10.5", false}, Case{"-10.01", false}}) {
        // Cleared each round so onlyMessage sees only this round's message.
        fake.messages.shown.clear();
        runReader(QStringLiteral("CHARGES.DAT"), ChargesText(42, c.charge), InitCharges);
        EXPECT_EQ(ErrorIsSet(), !c.accepted) << c.charge;
        if (!c.accepted) {
            const ShownMessage message = onlyMessage();
            EXPECT_EQ(message.text,
                      expand(QStringLiteral("Invalid charge data in %H on line  42")));
            EXPECT_EQ(message.title, QStringLiteral("InitCharges"));
        }
    }
}

TEST_F(DataFixture, ChargesShortFileIsInputPastEnd) {
    runReader(QStringLiteral("CHARGES.DAT"), QStringLiteral("1 \"H\" 1\r\n"), InitCharges);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(onlyMessage().text, QStringLiteral("Input past end of file"));
    // onlyMessage is called twice; both calls read the same single shown message.
    EXPECT_EQ(onlyMessage().title, QStringLiteral("InitCharges"));
}

// The charges file is created from the element tables alone; every element starts as one cation
// with no oxygen.
TEST_F(DataFixture, CreatedChargesReadBackWithTheDerivedCharges) {
    auto& t = Instrument();
    for (std::size_t z = 1; z <= 100; ++z) {
        t.AtomicNumbers[z] = static_cast<short>(z);
        t.FormulaSymbols[z] = QStringLiteral("E%1").arg(z);
        t.CationCounts[z] = 1;
        t.OxygenCounts[z] = 0;
    }
    // Twice the oxygens over the cations: 2 × 3 / 2 = 3.
    t.CationCounts[13] = 2; // Al2O3
    t.OxygenCounts[13] = 3;
    t.CationCounts[26] = 1; // FeO
    t.OxygenCounts[26] = 1;
    // 2 × 1 / 2 = 1.
    t.CationCounts[3] = 2; // Li2O: 1
    t.OxygenCounts[3] = 1;
    t.CationCounts[40] = 4; // 2 * 5 / 4 = 2.5 rounds to 2
    t.OxygenCounts[40] = 5;
    t.OxygenCounts[10] = 2; // a noble gas stays 0 whatever its oxide
    t.OxygenCounts[8] = 1;  // oxygen is -2 whatever its oxide

    {
        DataFileWriter writer(Files().ChargesFile);
        InitChargesCreate(writer);
        ASSERT_FALSE(ErrorIsSet());
        writer.close();
    }
    const QByteArray bytes = ReadAll(Files().ChargesFile);
    // The atomic number is written right-aligned after a blank; the streamed text shows the start
    // of the file when it is not.
    EXPECT_TRUE(bytes.startsWith(" 1 ")) << bytes.left(40).constData();
    // One line end for each of the 100 elements.
    EXPECT_EQ(bytes.count("\r\n"), 100);

    FreeFormatReader file = OpenDataInput(Files().ChargesFile);
    InitCharges(file);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(t.ElementCharges[13], 3.0f);
    EXPECT_EQ(t.ElementCharges[26], 2.0f);
    EXPECT_EQ(t.ElementCharges[3], 1.0f);
    EXPECT_EQ(t.ElementCharges[40], 2.0f);
    EXPECT_EQ(t.ElementCharges[8], -2.0f);
    // Charges 0 for the noble gases, including element 10, whose oxygen count was set to 2.
    for (const std::size_t gas : std::array<std::size_t, 6>{2, 10, 18, 36, 54, 86}) {
        EXPECT_EQ(t.ElementCharges[gas], 0.0f) << gas;
    }
    // Elements left with no oxygen read back as -1.
    EXPECT_EQ(t.ElementCharges[1], -1.0f);
    EXPECT_EQ(t.ElementCharges[99], -1.0f);
}

} // namespace
