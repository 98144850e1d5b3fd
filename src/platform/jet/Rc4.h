// RC4 keystream, used by Jet to mask the database header and, when the
// database key is set, every page.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jet::detail {

// XORs `size` bytes at `data` with the RC4 keystream of the 4-byte key.
void rc4Mask(const std::uint8_t key[4], std::uint8_t* data, std::size_t size);

} // namespace jet::detail
