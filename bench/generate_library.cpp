// partshelf-genlib: writes a benchmark library.
//   partshelf-genlib [--classic] [--seed N] PARTS OUTPUT
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generated_library.h"
#include "toolkit/file_system.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: partshelf-genlib [--classic] [--seed N] PARTS OUTPUT\n"
               "Writes a library of PARTS generated parts (1 to 32767) to OUTPUT: version 2\n"
               "(\"[Libraries]\") or, with --classic, the classic program's (\"[Library]\").\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool classic = false;
  std::uint64_t seed = bench::kDefaultSeed;
  int arg = 1;
  // Options must come before PARTS and OUTPUT: the loop stops at the first argument not starting
  // with "--", so for "--seed 7 100 out.lib" seed becomes 7 and arg ends at 3.
  for (; arg < argc && std::string_view(argv[arg]).starts_with("--"); ++arg) {
    const std::string_view option = argv[arg];
    if (option == "--classic") {
      classic = true;
    } else if (option == "--seed" && arg + 1 < argc) {
      // A seed with no digits converts to 0 and is used as given.
      seed = std::strtoull(argv[++arg], nullptr, 10);
    } else {
      return usage();
    }
  }
  // Exactly two arguments must remain after the options.
  if (argc - arg != 2) return usage();
  const int count = std::atoi(argv[arg]);
  // A non-numeric PARTS reads as 0 and fails this check, like any count outside 1 to 32767.
  if (count < 1 || count > 32767) return usage();

  const auto parts = bench::generateParts(count, seed);
  const std::string bytes =
      classic ? bench::classicLibrary(parts) : bench::versionTwoLibrary(parts);
  // Any write error other than None ends the program with status 1; usage errors return 2.
  if (toolkit::writeFileAtomically(argv[arg + 1], bytes) != toolkit::FileError::None) {
    std::fprintf(stderr, "partshelf-genlib: cannot write %s\n", argv[arg + 1]);
    return 1;
  }
  return 0;
}
