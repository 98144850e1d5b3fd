#pragma once
// The suite's sample record, the search sample that holds the search
// criteria in channel 1, and the two standard lists that start-up empties.
//
// Per-channel fields are 1-based: element i of each array is channel i
// (1 to kMaxChannels); element 0 is never used. Only the fields that this
// program's search and x-ray arithmetic read are carried.

#include <QString>

#include <array>

inline constexpr int kMaxChannels = 40;
inline constexpr int kMaxDataRows = 50;

template <class T> using PerChannel = std::array<T, kMaxChannels + 1>;

struct SampleRecord {
    // ------------------------------------------------------------ header
    short Number = 0; // sample or standard number
    short Type = 0;   // 1 standard, 2 unknown, 3 wavescan; 0 = all types (search sample)
    QString Name;     // sample name; the sample-name search text
    float KiloVolts = 0.0f;
    short LastChannel = 0; // channels 1..LastChannel are in use

    // ------------------------------------------------------------ channels
    PerChannel<QString> ElementSymbol{};
    PerChannel<QString> XraySymbol{};
    PerChannel<short> MotorNumber{}; // spectrometer motor 1..T; 0 for a fixed spectrometer
    PerChannel<QString> CrystalName{};

    // Spacing and K constant of the channel's crystal (x-ray position arithmetic).
    PerChannel<float> ChannelCrystal2d{};
    PerChannel<float> ChannelCrystalK{};

    PerChannel<float> OnPeakPosition{};
    PerChannel<float> HiPeakPosition{};
    PerChannel<float> LoPeakPosition{};
    PerChannel<float> PositionOffset{};

    PerChannel<float> OnPeakCountTime{};
    PerChannel<float> HiPeakCountTime{};
    PerChannel<float> LoPeakCountTime{};
    PerChannel<float> WavescanCountTime{};
    PerChannel<float> PeakingCountTime{};
    PerChannel<float> QuickscanCountTime{};
};

// One entry of the standard lists: a standard number and two texts.
struct StandardEntry {
    short Number = 0;
    QString Name;
    QString Description;
};

inline constexpr int kMaxStandardList = 48;
inline constexpr int kMaxStandardIndex = 1000;

struct StandardLists {
    short StandardListCount = 0;
    std::array<StandardEntry, kMaxStandardList + 1> StandardList{};
    short StandardIndexCount = 0;
    std::array<StandardEntry, kMaxStandardIndex + 1> StandardIndex{};
};

// The one sample record of this program: the operator's criteria, written by
// the criteria check and read by the database search. Never reset during a run.
inline SampleRecord& SearchSample() {
    static SampleRecord sample;
    return sample;
}

inline StandardLists& StandardListState() {
    static StandardLists lists;
    return lists;
}

inline void ResetSampleState() {
    SearchSample() = SampleRecord{};
    StandardListState() = StandardLists{};
}

// Resets one sample record: every header number 0 and text empty, then
// channels 1 to 40 with InitElement.
void InitSample(SampleRecord& sample);
// Resets one channel (1 to 40): numbers 0, texts empty, the count times from
// the [Counting] settings. Another channel number warns "Invalid channel number".
void InitElement(short channel, SampleRecord& sample);
void InitStandard();
void InitStandardIndex();
