#pragma once
// Deterministic benchmark libraries: the same seed and count always give the same parts, byte for
// byte. Parts look like real footprints (chip resistors and capacitors, SOT-23, SOIC, QFP, pin
// headers, TO-220) in units of 0.1 mm, 5 to 60 drawing lines each: lands, lines and flashes mixed
// with text, arc and attribute lines the preview skips. Names are ASCII or Japanese (only
// characters code page 932 holds), each made unique by a serial number.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct GeneratedPart {
  std::u16string name;
  std::u16string data;  // drawing lines, each ending in CR LF
};

inline constexpr std::uint64_t kDefaultSeed = 20240601;

std::vector<GeneratedPart> generateParts(int count, std::uint64_t seed = kDefaultSeed);

// The file bytes, code page 932 with CR LF line ends: a version-2 library (two comment lines, an
// empty line, "[Libraries]", then the blocks) or a classic one ("[Library]", then the same blocks).
std::string versionTwoLibrary(const std::vector<GeneratedPart>& parts);
std::string classicLibrary(const std::vector<GeneratedPart>& parts);

}  // namespace bench
