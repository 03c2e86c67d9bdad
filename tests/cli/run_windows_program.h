/*
 * Starts a program on Windows with standard input, output and error bound to files, and waits for
 * it to end. quoted and wide turn each UTF-8 argument into a command-line piece that
 * CommandLineToArgvW splits back into the same text. runWindowsProgram opens the three files as
 * inheritable handles and starts the process in the given folder. It closes the handles it opened
 * whether or not the start succeeded.
 */
#pragma once
// Runs a program on Windows to its end with its standard streams in files: the test's way to start
// partshelf-cli there.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/text.h"

namespace cli_test {

// One argument as the program's command line parser (CommandLineToArgvW) reads it back.
inline std::wstring quoted(const std::wstring& arg) {
  // An empty argument still needs quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote. There they are doubled and one more is added to
    // escape the quote, so a\"b becomes "a\\\"b". Anywhere else they are copied unchanged.
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // Backslashes at the end are doubled so they do not escape the closing quote.
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

inline std::wstring wide(const std::string& utf8) {
  const std::u16string text = toolkit::fromSystemUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

// The exit status, or -1 when the program cannot be started.
inline int runWindowsProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& folder, const std::filesystem::path& in,
                             const std::filesystem::path& out, const std::filesystem::path& err) {
  // The handles are made inheritable because CreateProcessW is called with handle inheritance on,
  // which is how the child receives them.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto open = [&](const std::filesystem::path& file, DWORD access, DWORD disposition) {
    return ::CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open(in, GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = open(out, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = open(err, GENERIC_WRITE, CREATE_ALWAYS);
  // The program itself is the command line's first argument, quoted by the same rules.
  std::wstring commandLine = quoted(program.native());
  for (const std::string& arg : args)
    commandLine += L" " + quoted(wide(arg));
  PROCESS_INFORMATION process{};
  // Stays -1 if the start fails or the exit code cannot be read.
  int status = -1;
  if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.c_str(), &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    ::CloseHandle(handle);
  return status;
}

}  // namespace cli_test
