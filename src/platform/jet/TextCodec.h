// Decoding of the texts stored in Jet files: Windows-1252 bytes in Jet 3,
// UCS-2 in Jet 4, where a value starting with 0xFF 0xFE is compressed (one
// byte per character, a zero byte switching between one and two bytes).
#pragma once

#include "platform/jet/JetInternal.h"

#include <QString>

namespace jet::detail {

QString decodeCodePageText(const std::uint8_t* data, std::size_t size);
QString decodeJet4Text(const std::uint8_t* data, std::size_t size);

inline QString decodeText(Format format, Bytes bytes) {
    return format == Format::Jet3 ? decodeCodePageText(bytes.data(), bytes.size())
                                  : decodeJet4Text(bytes.data(), bytes.size());
}

} // namespace jet::detail
