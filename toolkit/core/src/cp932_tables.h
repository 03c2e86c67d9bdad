#pragma once
// The code page 932 tables, generated once from iconv's CP932 converter into cp932_tables.cpp
// (tools/generate_cp932_tables.cpp), so that no platform needs a converter at run time.
#include <cstdint>
#include <span>

namespace toolkit::cp932 {

inline constexpr char16_t kNoChar = 0xFFFF;  // a noncharacter: no byte sequence decodes to it

// Two-byte codes: lead bytes 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0xFC.
inline constexpr int kLeadCount = 60;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kTrailCount = 0xFC - kFirstTrail + 1;

constexpr bool isLead(unsigned lead) {
  return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
}
constexpr int leadIndex(unsigned lead) {
  return lead <= 0x9F ? static_cast<int>(lead) - 0x81 : static_cast<int>(lead) - 0xE0 + 0x1F;
}

// The character each single byte decodes to, or kNoChar.
extern const char16_t kSingleBytes[256];
// The character each two-byte code decodes to, or kNoChar: [leadIndex(lead)][trail - 0x40].
extern const char16_t kPairs[kLeadCount][kTrailCount];

// Byte sequences packed into 16 bits: a single byte as itself, a pair as lead << 8 | trail
// (lead bytes are 0x81 and above, so the two forms cannot be confused).
using PackedBytes = std::uint16_t;

struct Encoding {
  char16_t character;
  PackedBytes bytes;
};
// The code the code page writes for a character, where that is not the lowest code that decodes
// to it: for characters with two or three codes, and for characters that no code decodes to but
// that are still written as a look-alike (U+301C WAVE DASH as 0x8160, say).
extern const std::span<const Encoding> kPreferredCodes;

}  // namespace toolkit::cp932
