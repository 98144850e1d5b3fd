#pragma once
// Whether the Output menu's "Extended Format" is on: taken from the settings
// at start-up, toggled from the menu.

struct OutputFormatState {
    bool extendedFormat = false;
};

OutputFormatState& OutputFormat();
void ResetOutputFormatState();
