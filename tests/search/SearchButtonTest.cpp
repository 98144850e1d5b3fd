// The Search button: criteria check, status window around the search, and a
// second click while a search runs.
#include "SearchFixture.h"

#include "search/SearchState.h"
#include "shell/MenuCommands.h"

using namespace searchtest;

namespace {

// Fixture with two copies of the same one-element run, a.mdb and b.mdb, so a search that uses the
// criteria stored last matches both.
class SearchButtonTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // An empty element box makes Search use the criteria stored last.
        Criteria({}, {}, 0, {}, 0, 0, {}, 0);
        const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
        AddRun(QStringLiteral("a.mdb"), run);
        AddRun(QStringLiteral("b.mdb"), run);
    }

    // Clicks Search, then dumps the log with IODumpLog before reading it, so the returned lines
    // are what that click wrote.
    QStringList Click() {
        CommandSearchClick();
        IODumpLog();
        return LogLines();
    }

    // The log for a search matching both files: a header line, then one line per file in name
    // order.
    const QStringList twoMatches{"    File Name\t", " : " + At("a.mdb") + "\t",
                                 " : " + At("b.mdb") + "\t"};
};

} // namespace

TEST_F(SearchButtonTest, ShowsTheStatusWindowAroundTheSearchAndLetsEventsRun) {
    std::vector<bool> visibleAtEvents;
    // Records, at each DoEvents call, whether the status window was showing at that moment.
    ui.events.onDoEvents = [&] { visibleAtEvents.push_back(ui.status.visible); };
    EXPECT_EQ(Click(), twoMatches);
    EXPECT_EQ(ui.status.showCount, 1);
    EXPECT_FALSE(ui.status.visible);
    // Once to paint the status window, once per match, once after hiding it.
    EXPECT_EQ(visibleAtEvents, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Boxes(), QStringList{CountBox(2)});
}

TEST_F(SearchButtonTest, AnInvalidCriterionStopsBeforeTheStatusWindow) {
    ui.criteria.combos[platform::Combo::Element].text = QStringLiteral("Xx");
    EXPECT_TRUE(Click().isEmpty());
    EXPECT_EQ(Boxes(), QStringList{"SearchSave|warning|Element Xx is an invalid element symbol"});
    EXPECT_EQ(ui.status.showCount, 0);
    EXPECT_EQ(ui.events.count, 0);
}

// First, another process holding b.mdb makes that file fail with a critical box while a.mdb is
// still listed; then a cancel flag raised whenever events run with the window visible stops the
// search before any match, leaving only the header.
TEST_F(SearchButtonTest, AFailedOrCancelledSearchStillHidesTheStatusWindow) {
    OtherProcessHolds holder(At("b.mdb"), false);
    ASSERT_TRUE(holder.holding());
    int events = 0;
    ui.events.onDoEvents = [&] { ++events; };
    EXPECT_EQ(Click(), (QStringList{"    File Name\t", " : " + At("a.mdb") + "\t"}));
    EXPECT_EQ(Boxes(), QStringList{"SearchSearch|critical|Could not use '" + At("b.mdb") +
                                   "'; file already in use."});
    EXPECT_FALSE(ui.status.visible);
    EXPECT_EQ(events, 3);

    ui.messages.shown.clear();
    ui.events.onDoEvents = [&] { Search().cancelFlag = ui.status.visible; };
    EXPECT_EQ(Click(), QStringList{"    File Name\t"});
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_FALSE(ui.status.visible);
}

// Each DoEvents while the status window is visible re-enters CommandSearchClick; the counts below
// show those nested clicks neither show the window again nor add matches or count boxes.
TEST_F(SearchButtonTest, ASecondClickWhileSearchingStartsNoNestedSearch) {
    int nestedClicks = 0;
    ui.events.onDoEvents = [&] {
        if (ui.status.visible) {
            ++nestedClicks;
            CommandSearchClick();
        }
    };
    EXPECT_EQ(Click(), twoMatches);
    EXPECT_EQ(nestedClicks, 3);
    EXPECT_EQ(ui.status.showCount, 1);
    EXPECT_EQ(Boxes(), QStringList{CountBox(2)});
    EXPECT_EQ(ui.status.messages.size(), 2u);

    // Once it has ended, the next click searches again.
    ui.events.onDoEvents = nullptr;
    ui.messages.shown.clear();
    EXPECT_EQ(Click(), twoMatches);
    // A second showing of the window proves the first search let go of whatever blocked the nested
    // clicks.
    EXPECT_EQ(ui.status.showCount, 2);
    EXPECT_EQ(Boxes(), QStringList{CountBox(2)});
}
