#include "shell/StartupChain.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// One step of what the window system reports, in the order it arrives:
//   'M' the main window becomes active;
//   'o' another of the program's windows becomes active (the About box);
//   'x' the user switches to another application and back: the main window
//       is activated again with no window of the program in between.
// A chain run that shows a box reports that box's activation from inside
// the chain, as the real box does while it is open.
struct Case {
    const char* name;
    const char* events;
    bool chainShowsABox;
    int expectedRuns;
};

int ChainRuns(const Case& c) {
    int runs = 0;
    StartupActivations* self = nullptr;
    StartupActivations activations([&] {
        ++runs;
        if (c.chainShowsABox) {
            self->otherWindowActivated();
            // The box closes; the window manager hands the activation back
            // while the box's exec is returning, so it can come in here too.
            self->mainWindowActivated();
        }
    });
    self = &activations;
    for (const char* e = c.events; *e != '\0'; ++e) {
        switch (*e) {
        case 'M':
        case 'x':
            activations.mainWindowActivated();
            break;
        case 'o':
            activations.otherWindowActivated();
            break;
        default:
            ADD_FAILURE() << "unknown event " << *e;
        }
    }
    return runs;
}
} // namespace

TEST(StartupActivations, RunTheChainOnlyForTheFirstActivationOrAUsersMoveBetweenOwnWindows) {
    const Case cases[] = {
        {"first activation", "M", false, 1},
        {"the first show and the window manager's activation", "MM", false, 1},
        {"closing the chain's own failure box", "MM", true, 1},
        {"the failure box, then the box's late activation", "MMMM", true, 1},
        {"back from another application", "Mx", false, 1},
        {"back from another application after a failure box", "Mxx", true, 1},
        {"closing the About box", "MoM", false, 2},
        {"closing the About box after a failure box", "MMoM", true, 2},
        {"the About box twice", "MoMoM", false, 3},
        {"another application while the About box is up", "MooM", false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChainRuns(c), c.expectedRuns) << c.name;
    }
}
