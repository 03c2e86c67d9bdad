#pragma once
// The standard streams and arguments of a command-line program, the same on every system:
// arguments and output are UTF-8, and bytes pass the standard streams unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Call first in main(). Returns the arguments after the program's name as UTF-8 (Windows: read
// from the UTF-16 command line), where anything that is no UTF-8 character comes as the bytes of
// its escapes (see text.h: fromSystemUtf8 turns it back). On Windows it also sets the standard
// streams to binary, which would otherwise turn LF into CR LF and stop reading at Ctrl+Z.
std::vector<std::string> startCommandLineProgram(int argc, char** argv);

// Writes UTF-8 to standard output or standard error: as bytes, or to a Windows console as the
// characters they encode, whatever the console's code page. False when not all of it was written.
bool writeStandardOutput(std::string_view utf8);
bool writeStandardError(std::string_view utf8);

}  // namespace toolkit
