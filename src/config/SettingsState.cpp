/*
 * Defines the single settings instance that Settings() and ResetSettings() share.
 */
#include "config/Settings.h"

namespace {
ProgramSettings settings;
}

ProgramSettings& Settings() {
    return settings;
}

void ResetSettings() {
    settings = ProgramSettings{};
}
