/*
 * Returns the arguments after the program name as they were given, and writes UTF-8 bytes
 * unchanged to standard output or error, reporting whether every byte was written.
 */
#include <cstdio>

#include "toolkit/command_line.h"

namespace toolkit {

std::vector<std::string> startCommandLineProgram(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

bool writeStandardOutput(std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size();
}

bool writeStandardError(std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stderr) == utf8.size();
}

}  // namespace toolkit
