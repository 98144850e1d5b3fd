/*
 * Holds the single Extended Format flag behind OutputFormat(); ResetOutputFormatState turns it
 * off.
 */
#include "data/OutputFormat.h"

namespace {
OutputFormatState outputFormatState;
} // namespace

OutputFormatState& OutputFormat() {
    return outputFormatState;
}

void ResetOutputFormatState() {
    outputFormatState = OutputFormatState{};
}
