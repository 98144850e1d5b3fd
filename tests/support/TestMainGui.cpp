// The window tests' main: a QApplication on the offscreen platform, and every
// test starts from program-start state.

#include "shell/ProgramState.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {
class ResetEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("ZELM_SOURCE_DIR")) {
        qputenv("ZELM_SOURCE_DIR", ZELM_SOURCE_DIR_DEFAULT);
    }
    if (qEnvironmentVariableIsEmpty("ZELM_BINARY_DIR")) {
        qputenv("ZELM_BINARY_DIR", ZELM_BINARY_DIR_DEFAULT);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEnvironment);
    return RUN_ALL_TESTS();
}
