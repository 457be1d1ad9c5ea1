#pragma once
#include <sys/types.h>

#include <cstddef>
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

  // Bounds on a run: a program past either is killed, so that a fault makes the test fail
  // rather than hang or fill the machine's memory.
  struct Limits {
    double seconds;
    std::size_t residentBytes;
  };
  [[nodiscard]] std::string Output() const { return output_; }

  // Runs a program to its end: exit code and everything it printed.
  struct Finished {
    int exitCode;
    std::string out;
    std::string err;
    std::string overran;  // which limit the program passed before it was killed, if any
  };
  [[nodiscard]] static Finished Run(const std::vector<std::string>& command);
  [[nodiscard]] static Finished Run(const std::vector<std::string>& command, Limits limits);

 private:
  [[nodiscard]] static Finished RunWithin(const std::vector<std::string>& command, const std::optional<Limits>& limits);
  int WaitWithin(const std::optional<Limits>& limits);
  void KillIfPast(const Limits& limits, double seconds);
  void Drain(int fd, std::string& into, double seconds);
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string pending_;
  std::string errors_;
  int exitCode_ = -1;
  std::string overran_;
};

}  // namespace trilane
