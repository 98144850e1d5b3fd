// The tests' main: a Qt core application exists (some Qt file and process
// services want one), and every test starts from program-start state.

#include "shell/ProgramState.h"

#include <QCoreApplication>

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
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEnvironment);
    return RUN_ALL_TESTS();
}
