/*
 * Resets sample records and empties the two standard lists, each step inside a Procedure wrapper.
 * InitSample zeroes the header and then runs InitElement on channels 1 to kMaxChannels, stopping
 * at the first that leaves the error flag set. InitElement copies its count times from the
 * [Counting] settings, so those must be loaded before it runs.
 */
#include "data/SampleRecord.h"

#include "config/Settings.h"
#include "util/ErrorFlag.h"

void InitSample(SampleRecord& sample) {
    Procedure(QStringLiteral("InitSample"), [&] {
        sample.Number = 0;
        sample.Type = 0;
        sample.Name.clear();
        sample.KiloVolts = 0.0f;
        sample.LastChannel = 0;
        for (short channel = 1; channel <= kMaxChannels; ++channel) {
            InitElement(channel, sample);
            // A failed channel ends the loop, leaving the later channels as they were.
            if (ErrorIsSet()) {
                return;
            }
        }
    });
}

void InitElement(short channel, SampleRecord& sample) {
    Procedure(QStringLiteral("InitElement"), [&] {
        if (channel < 1 || channel > kMaxChannels) {
            WarnAndSetError(QStringLiteral("InitElement"),
                            QStringLiteral("Invalid channel number"));
            return;
        }
        const auto i = static_cast<std::size_t>(channel);
        const auto& counting = Settings().Counting;
        sample.ElementSymbol[i].clear();
        sample.XraySymbol[i].clear();
        sample.MotorNumber[i] = 0;
        sample.CrystalName[i].clear();
        sample.ChannelCrystal2d[i] = 0.0f;
        sample.ChannelCrystalK[i] = 0.0f;
        sample.OnPeakPosition[i] = 0.0f;
        sample.HiPeakPosition[i] = 0.0f;
        sample.LoPeakPosition[i] = 0.0f;
        sample.PositionOffset[i] = 0.0f;
        // The times are copied at call time, so later changes to the settings reach a channel only
        // when it is reset again.
        sample.OnPeakCountTime[i] = counting.OnPeakCountTime;
        sample.HiPeakCountTime[i] = counting.OffPeakCountTime;
        sample.LoPeakCountTime[i] = counting.OffPeakCountTime;
        sample.WavescanCountTime[i] = counting.WavescanCountTime;
        sample.PeakingCountTime[i] = counting.PeakingCountTime;
        sample.QuickscanCountTime[i] = counting.QuickscanCountTime;
    });
}

void InitStandard() {
    Procedure(QStringLiteral("InitStandard"), [&] {
        auto& lists = StandardListState();
        lists.StandardListCount = 0;
        // Every slot, slot 0 included, is replaced by an empty entry.
        for (auto& entry : lists.StandardList) {
            entry = StandardEntry{};
        }
    });
}

void InitStandardIndex() {
    Procedure(QStringLiteral("InitStandardIndex"), [&] {
        auto& lists = StandardListState();
        lists.StandardIndexCount = 0;
        for (auto& entry : lists.StandardIndex) {
            entry = StandardEntry{};
        }
    });
}
