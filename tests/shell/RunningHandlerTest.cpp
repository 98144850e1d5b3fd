/*
 * Checks RunningHandler, a guard over a caller's bool. It sets the flag on entry and clears it on
 * leaving, but only when it was the guard that set it.
 */
#include "shell/ShellState.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(RunningHandler, AHandlerEnteredFromInsideItselfIsRefusedAndLeavesTheFlagToTheOuterOne) {
    bool running = false;
    {
        const RunningHandler outer(running);
        EXPECT_TRUE(outer.entered());
        EXPECT_TRUE(running);
        {
            // The flag is already true, so this guard does not enter, and its destruction must
            // leave the flag set.
            const RunningHandler inner(running);
            EXPECT_FALSE(inner.entered());
        }
        EXPECT_TRUE(running) << "the refused inner entry must not clear the outer's flag";
    }
    EXPECT_FALSE(running);
}

TEST(RunningHandler, TheFlagIsClearedWhenTheHandlerLeavesByAnException) {
    bool running = false;
    try {
        // Destroyed during unwinding, which must still clear the flag.
        const RunningHandler handler(running);
        throw std::runtime_error("program ended");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(running);
}
