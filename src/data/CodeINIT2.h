#pragma once
// Start-up: the instrument data files.

void InitData();
