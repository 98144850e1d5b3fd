// Builds XLINE.DAT from the text table of line energies.
//
// XLINE.DAT is a file of 188-byte records. Record n + 2 belongs to the
// element of atomic number n (1 to 100) and starts with six little-endian
// IEEE singles: the energies in eV of ka, kb, la, lb, ma, mb (0 = no data).
// The rest of each record is zero. Record 1 carries a readable title; record
// 2 is empty.
//
// Usage: make_xline TABLE OUTPUT

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr std::size_t kRecordSize = 188;
constexpr int kElements = 100;
constexpr int kLines = 6;

void PutSingle(std::vector<unsigned char>& record, std::size_t offset, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t b = 0; b < 4; ++b) {
        record[offset + b] = static_cast<unsigned char>((bits >> (8 * b)) & 0xFFu);
    }
}

bool Fail(const std::string& message) {
    std::cerr << "make_xline: " << message << '\n';
    return false;
}

bool ReadTable(const char* path, std::array<std::array<float, kLines>, kElements + 1>& energies) {
    std::ifstream in(path);
    if (!in) {
        return Fail(std::string("cannot read ") + path);
    }
    std::string line;
    int expected = 1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' ||
            line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream fields(line);
        int z = 0;
        std::string symbol;
        fields >> z >> symbol;
        if (z != expected) {
            return Fail("element " + std::to_string(expected) + " expected: " + line);
        }
        for (int k = 0; k < kLines; ++k) {
            double value = -1.0;
            if (!(fields >> value) || value < 0.0 || value > 1.0e6) {
                return Fail("bad energy in: " + line);
            }
            energies[static_cast<std::size_t>(z)][static_cast<std::size_t>(k)] =
                static_cast<float>(value);
        }
        ++expected;
    }
    if (expected != kElements + 1) {
        return Fail("the table must list the elements 1 to 100");
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_xline TABLE OUTPUT\n";
        return 2;
    }
    std::array<std::array<float, kLines>, kElements + 1> energies{};
    if (!ReadTable(argv[1], energies)) {
        return 1;
    }
    std::vector<unsigned char> file(kRecordSize * (kElements + 2), 0);
    const std::string title =
        "XLINE.DAT x-ray line energies (eV): record n+2 = element n; ka kb la lb ma mb as singles";
    for (std::size_t i = 0; i < title.size() && i < kRecordSize; ++i) {
        file[i] = static_cast<unsigned char>(title[i]);
    }
    for (int z = 1; z <= kElements; ++z) {
        const std::size_t offset = kRecordSize * static_cast<std::size_t>(z + 1);
        for (int k = 0; k < kLines; ++k) {
            PutSingle(file, offset + 4 * static_cast<std::size_t>(k),
                      energies[static_cast<std::size_t>(z)][static_cast<std::size_t>(k)]);
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::cerr << "make_xline: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
