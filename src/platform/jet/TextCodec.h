// Decoding of the texts stored in Jet files: Windows-1252 bytes in Jet 3,
// UCS-2 in Jet 4, where a value starting with 0xFF 0xFE is compressed (one
// byte per character, a zero byte switching between one and two bytes).
#pragma once

#include "platform/jet/JetInternal.h"

#include <QString>

namespace jet::detail {

// Append the decoded text to `out`.
void appendCodePageText(QString& out, const std::uint8_t* data, std::size_t size);
void appendJet4Text(QString& out, const std::uint8_t* data, std::size_t size);

inline void appendText(QString& out, Format format, Bytes bytes) {
    if (format == Format::Jet3)
        appendCodePageText(out, bytes.data(), bytes.size());
    else
        appendJet4Text(out, bytes.data(), bytes.size());
}

inline QString decodeText(Format format, Bytes bytes) {
    QString text;
    appendText(text, format, bytes);
    return text;
}

} // namespace jet::detail
