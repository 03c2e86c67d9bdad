/*
 * Windows counterparts of the command-line helpers. The standard streams are switched to binary,
 * so bytes pass through untranslated. Arguments are read as UTF-16 from the process command line
 * and turned into UTF-8. Output goes to a console as UTF-16 characters, or to a file or pipe as
 * bytes.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "toolkit/command_line.h"
#include "toolkit/text.h"

namespace toolkit {
namespace {

// Console output goes as UTF-16 characters; a file or pipe gets the bytes.
bool writeTo(DWORD handleId, std::FILE* stream, std::string_view utf8) {
  const HANDLE handle = ::GetStdHandle(handleId);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
    const std::u16string text = fromUtf8(utf8);
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    std::size_t left = text.size();
    while (left > 0) {
      DWORD written = 0;
      // WriteConsoleW may write fewer units than asked, so the loop goes on from where it stopped.
      // A write of zero units would never finish the loop, so it is taken as failure.
      const auto chunk = static_cast<DWORD>(left < 16384 ? left : 16384);
      if (!::WriteConsoleW(handle, units, chunk, &written, nullptr) || written == 0) return false;
      units += written;
      left -= written;
    }
    return true;
  }
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

}  // namespace

std::vector<std::string> startCommandLineProgram(int, char**) {
  // In binary mode the C runtime no longer turns '\n' into "\r\n" when writing.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  int count = 0;
  wchar_t** const argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // If the command line cannot be split, the program gets no arguments at all.
  if (argv == nullptr) return args;
  // Starts at 1 to skip the program name, as the POSIX version does.
  for (int i = 1; i < count; ++i) {
    const std::wstring_view arg(argv[i]);
    args.push_back(toSystemUtf8(std::u16string(arg.begin(), arg.end())));
  }
  ::LocalFree(argv);
  return args;
}

bool writeStandardOutput(std::string_view utf8) {
  return writeTo(STD_OUTPUT_HANDLE, stdout, utf8);
}

bool writeStandardError(std::string_view utf8) {
  return writeTo(STD_ERROR_HANDLE, stderr, utf8);
}

}  // namespace toolkit
