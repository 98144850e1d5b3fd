#pragma once
// The main window's controls as the suite lays them out: place and size in
// twips within the window's client area. The log window (TextLog) keeps its
// top-left corner at 0, 2880 and fills the rest of the window.

struct TwipsPlace {
    const char* name;
    int left, top, width, height;
};

inline constexpr TwipsPlace kMainWindowLayout[] = {
    {"Label1", 480, 120, 1095, 255},
    {"Label2", 1560, 120, 975, 255},
    {"CheckElementXray", 120, 360, 255, 255},
    {"ComboElement", 480, 360, 975, 315},
    {"ComboXRay", 1560, 360, 975, 315},
    {"Label3", 480, 840, 975, 255},
    {"Label5", 1560, 840, 1095, 255},
    {"CheckMotorCrystal", 120, 1080, 255, 255},
    {"ComboMotor", 480, 1080, 975, 315},
    {"ComboCrystal", 1560, 1080, 975, 315},
    {"Label4", 480, 1560, 975, 255},
    {"Label6", 1560, 1560, 975, 255},
    {"CheckKeVStandard", 120, 1800, 255, 255},
    {"TextKeV", 480, 1800, 975, 285},
    {"TextStandard", 1560, 1800, 975, 285},
    {"Label7", 480, 2280, 4575, 255},
    {"CheckSampleName", 120, 2520, 255, 255},
    {"TextSampleName", 480, 2520, 4935, 285},
    {"Drive1", 2880, 0, 2535, 315},
    {"CheckRecurse", 3000, 480, 2415, 255},
    {"OptionSampleType(0)", 2880, 960, 2535, 255},
    {"OptionSampleType(1)", 2880, 1200, 2535, 255},
    {"OptionSampleType(2)", 2880, 1440, 2535, 255},
    {"OptionSampleType(3)", 2880, 1680, 2535, 255},
    {"Dir1", 5520, 0, 2775, 2790},
    {"CommandSearch", 8640, 360, 2175, 735},
};
