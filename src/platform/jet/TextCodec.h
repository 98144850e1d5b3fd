// Decoding of the texts stored in Jet files (FORMAT.md §9): Windows-1252
// bytes in Jet 3, UCS-2 in Jet 4, where a value starting with 0xFF 0xFE is
// compressed (one byte per character, a zero byte switching between one and
// two bytes).
#pragma once

#include "platform/Windows1252.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/JetInternal.h"

#include <QString>

namespace jet::detail {

// The UTF-16 code units of a stored text, one at a time, so that a text can
// be compared where it lies without building a string. Every decoding goes
// through here, so a text reads the same either way.
class StoredTextUnits {
public:
    StoredTextUnits(Format format, Bytes bytes)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()) {
        if (format == Format::Jet3) {
            mode_ = Mode::CodePage;
        } else if (bytes.size() >= 2 && at_[0] == kCompressedText[0] &&
                   at_[1] == kCompressedText[1]) {
            mode_ = Mode::Compressed;
            at_ += 2;
        }
    }

    // The next unit; false at the end of the text.
    bool next(char16_t& unit) {
        while (at_ != end_) {
            if (mode_ == Mode::CodePage) {
                unit = platform::windows1252Char(*at_++);
                return true;
            }
            if (mode_ == Mode::Compressed) {
                if (*at_ == 0) {
                    oneByte_ = !oneByte_;
                    ++at_;
                    continue;
                }
                if (oneByte_) {
                    unit = *at_++;
                    return true;
                }
            }
            // Two bytes; an odd last byte is no character.
            if (end_ - at_ < 2)
                break;
            unit = static_cast<char16_t>(at_[0] | (at_[1] << 8));
            at_ += 2;
            return true;
        }
        at_ = end_;
        return false;
    }

    // At most this many units remain.
    std::size_t maxUnits() const { return static_cast<std::size_t>(end_ - at_); }

private:
    enum class Mode { CodePage, Ucs2, Compressed };
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    Mode mode_ = Mode::Ucs2;
    bool oneByte_ = true;
};

// Append the decoded text to `out`.
void appendText(QString& out, Format format, Bytes bytes);

inline QString decodeText(Format format, Bytes bytes) {
    QString text;
    appendText(text, format, bytes);
    return text;
}

} // namespace jet::detail
