#pragma once
// Start-up: program and data file locations and the configuration file.

void InitFiles();
void InitINI();
