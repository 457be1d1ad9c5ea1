/*
 * Captures a command's two output streams by sending each to its own temporary file, which is read
 * back and then deleted.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

namespace trilane::test_support {

struct CommandOutput {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a shell command with its standard output and error captured.
inline CommandOutput RunCommand(const std::string& command) {
  // The process id and this counter keep file names apart between test processes and between
  // calls.
  static std::atomic<int> runs{0};
  const std::string base = (std::filesystem::temp_directory_path() / "trilane-command-").string() +
                           std::to_string(::getpid()) + "-" + std::to_string(++runs);
  // The redirections bind to the last command only: "a; b" captures just b.
  const int status = std::system((command + " >'" + base + ".out' 2>'" + base + ".err'").c_str());
  CommandOutput result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWhole(base + ".out");
  result.err = ReadWhole(base + ".err");
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".err");
  return result;
}

}  // namespace trilane::test_support
