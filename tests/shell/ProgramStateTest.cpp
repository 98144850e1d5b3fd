// The program-start reset reaches every program-wide structure: each row
// changes one piece of state the way a run would, and the reset must bring
// it back.
#include "shell/ProgramState.h"
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/OutputFormat.h"
#include "data/SampleRecord.h"
#include "log/LogState.h"
#include "platform/ProgramFile.h"
#include "search/SearchHooks.h"
#include "search/SearchState.h"
#include "shell/ShellState.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// One row of the table. change alters a single piece of program-wide state as a run would, and
// atStart reports whether that piece holds its program-start value.
struct StatePiece {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

// The hook rows compare with kFoundFileListRoom and a default-built jet::ReaderHooks rather than a
// literal, so they keep matching if those defaults move. The check after each change confirms that
// 3 and -1 ns differ from those defaults.
const StatePiece kPieces[] = {
    {"program file", [] { ExecutableFile().directory = QStringLiteral("/opt/lab"); },
     [] { return ExecutableFile().directory.isEmpty(); }},
    {"program file name", [] { ExecutableFile().fileName = QStringLiteral("search"); },
     [] { return ExecutableFile().fileName.isEmpty(); }},
    {"error flag", [] { SetError(); }, [] { return !ErrorIsSet(); }},
    {"debug mode", [] { ErrorConvention().debugMode = true; },
     [] { return !ErrorConvention().debugMode; }},
    {"extended format", [] { OutputFormat().extendedFormat = true; },
     [] { return !OutputFormat().extendedFormat; }},
    {"message text", [] { Misc().messageText = QStringLiteral("copied"); },
     [] { return Misc().messageText.isEmpty(); }},
    {"start-up done", [] { Shell().startupDone = true; }, [] { return !Shell().startupDone; }},
    {"cancel flag", [] { Search().cancelFlag = true; }, [] { return !Search().cancelFlag; }},
    {"chain running", [] { Shell().chainRunning = true; }, [] { return !Shell().chainRunning; }},
    {"search running", [] { Shell().searchRunning = true; }, [] { return !Shell().searchRunning; }},
    {"log pending", [] { Log().pending = QStringLiteral("line"); },
     [] { return Log().pending.isEmpty(); }},
    {"disk log path", [] { DiskLog().path = QStringLiteral("/tmp/run.OUT"); },
     [] { return DiskLog().path.isEmpty(); }},
    {"wait stop", [] { Misc().delayStop = true; }, [] { return !Misc().delayStop; }},
    {"settings", [] { Settings().Software.UserDataDirectory = QStringLiteral("/data"); },
     [] { return Settings().Software.UserDataDirectory.isEmpty(); }},
    {"file locations", [] { Files().ProgramName = QStringLiteral("Search"); },
     [] { return Files().ProgramName.isEmpty(); }},
    {"instrument", [] { Instrument().WelcomeShown = true; },
     [] { return !Instrument().WelcomeShown; }},
    {"search sample", [] { SearchSample().Name = QStringLiteral("Fayalite"); },
     [] { return SearchSample().Name.isEmpty(); }},
    {"walk room", [] { TestHooks().listRoom = 3; },
     [] { return TestHooks().listRoom == kFoundFileListRoom; }},
    {"before exclusive open", [] { TestHooks().beforeExclusiveOpen = [](const QString&) {}; },
     [] { return !TestHooks().beforeExclusiveOpen; }},
    {"reader settle time", [] { TestHooks().reader.settleTime = std::chrono::nanoseconds(-1); },
     [] { return TestHooks().reader.settleTime == jet::ReaderHooks{}.settleTime; }},
    {"lock retry pause", [] { TestHooks().reader.lockRetryPause = [](int) {}; },
     [] { return !TestHooks().reader.lockRetryPause; }},
};

TEST(ProgramState, TheResetBringsEveryPieceBackToProgramStart) {
    // All changes are applied before the single reset, so the reset has to restore every piece
    // together, not just the last one changed.
    for (const StatePiece& piece : kPieces) {
        SCOPED_TRACE(piece.name);
        // A predicate that is already false would make the final pass prove nothing, so it fails
        // here. ASSERT stops at the first bad row, and SCOPED_TRACE names that row.
        ASSERT_TRUE(piece.atStart()) << "not at program start to begin with";
        piece.change();
        // A change that leaves atStart true would let the final check pass without the reset doing
        // anything.
        ASSERT_FALSE(piece.atStart()) << "the change changed nothing";
    }
    ResetProgramState();
    // EXPECT rather than ASSERT, so every piece the reset misses is reported by name in one run.
    for (const StatePiece& piece : kPieces) {
        EXPECT_TRUE(piece.atStart()) << piece.name;
    }
}

} // namespace
