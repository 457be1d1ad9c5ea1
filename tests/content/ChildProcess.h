#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace trilane {

// A program the test starts, with its standard output and error read through pipes. The
// destructor stops it (SIGTERM to its own id, then waits), so no test leaves one running.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& command);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool Started() const { return pid_ > 0; }
  // The next line of standard output, waiting up to `seconds`; none at the end or timeout.
  [[nodiscard]] std::optional<std::string> ReadLine(double seconds);
  // Stops the program and returns everything it wrote to standard error.
  std::string Stop();
  // Waits for the program to end by itself; its exit code (-1 when it was killed).
  int Wait();
  [[nodiscard]] std::string Output() const { return output_; }

  // Runs a program to its end: exit code and everything it printed.
  struct Finished {
    int exitCode;
    std::string out;
    std::string err;
  };
  [[nodiscard]] static Finished Run(const std::vector<std::string>& command);

 private:
  void Drain(int fd, std::string& into, double seconds);
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string pending_;
  std::string errors_;
  int exitCode_ = -1;
};

}  // namespace trilane
