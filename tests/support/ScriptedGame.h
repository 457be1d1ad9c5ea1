#pragma once
// Runs the game's scripted player end to end, as a tester does by hand: a loopback
// trilane-server on a content folder, a fresh data folder, `trilane --headless --script`.
//
//   test_support::ScriptedGame game;                    // serves build/content
//   auto run = game.Run("until HomePanel\nquit\n");     // exit code, stdout, the log
//   EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
//   game.server().RequestLog();                         // every request the server saw
//   game.data() / "Song/tutorial.json"                  // the player's data folder
//
// Needs TRILANE_BIN_DIR (every test suite has it). Nothing here waits on a frame clock:
// the game runs in its own process, and the helpers only wait for it to end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace trilane::test_support {

// A child program with its standard output and error going to files.
class LoggedProcess {
 public:
  LoggedProcess(const std::vector<std::string>& command, const std::string& out, const std::string& err) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start " + command.front());
  }
  ~LoggedProcess() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  LoggedProcess(const LoggedProcess&) = delete;
  LoggedProcess& operator=(const LoggedProcess&) = delete;

  void Signal(int signal) const { ::kill(pid_, signal); }
  // Waits for the program to end; its exit code, or -signal when a signal ended it.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  [[nodiscard]] bool Running() {
    if (finished_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    finished_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return false;
  }
  [[nodiscard]] int exitCode() const { return exitCode_; }

 private:
  pid_t pid_ = -1;
  bool finished_ = false;
  int exitCode_ = -1;
};

// Polls `ready` every few milliseconds for up to `seconds` of real time: for a program
// in another process, which no frame clock of ours drives.
template <typename Ready>
bool WaitFor(Ready ready, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// trilane-server on 127.0.0.1 and a free port, serving `root`.
class ContentServer {
 public:
  explicit ContentServer(const std::string& root)
      : process_({std::string(TRILANE_BIN_DIR) + "/trilane-server", "--root", root, "--port", "0"}, folder_ / "out",
                 folder_ / "err") {
    const std::regex address(R"(http://127\.0\.0\.1:\d+/)");
    WaitFor(
        [&] {
          std::smatch match;
          const std::string out = ReadWhole(folder_ / "out");
          if (std::regex_search(out, match, address)) url_ = match[0];
          return !url_.empty() || !process_.Running();
        },
        10);
    if (url_.empty()) throw std::runtime_error("trilane-server did not start: " + ReadWhole(folder_ / "err"));
  }

  [[nodiscard]] const std::string& url() const { return url_; }
  // One line per request so far: `127.0.0.1 "GET /X.mp3" 200 ...`.
  [[nodiscard]] std::string RequestLog() const { return ReadWhole(folder_ / "err"); }

 private:
  TempFolder folder_;
  LoggedProcess process_;
  std::string url_;
};

// The official content folder the build generated (what scripts/play serves).
inline std::string ServedContent() { return (std::filesystem::path(TRILANE_BIN_DIR).parent_path() / "content").string(); }
inline std::string PackagedAssets() { return (std::filesystem::path(TRILANE_BIN_DIR).parent_path() / "assets").string(); }

struct ScriptRun {
  int exitCode = -1;  // 0 every step passed, 1 a step failed, 2 the script could not be read
  std::string out;    // the "ok N step" / "fail N step: why" lines and whatever else was printed
  std::string log;    // the game's log (--log)
  std::string err;    // what the game told on its standard error
};

// A first launch played as far as the tutorial level's start, then closed: from the next
// launch on, the game opens on the home screen.
inline constexpr const char* kFirstLaunch = "until TapPanel 20\ntap TapPanel\nwait 1\nquit\n";

// A fresh data folder and a content server; each Run plays a script from the boot with
// them, so a second Run is the second launch of the same player.
class ScriptedGame {
  // First: the public members below start from them.
  TempFolder data_;
  TempFolder runs_;
  ContentServer server_;

 public:
  explicit ScriptedGame(const std::string& contentRoot = ServedContent()) : server_(contentRoot), contentUrl(server_.url()) {
    std::filesystem::create_directories(data_.path());
  }

  [[nodiscard]] const TempFolder& data() const { return data_; }
  [[nodiscard]] ContentServer& server() { return server_; }
  // Arguments every later Run adds (for example {"--assets-dir", dir}).
  std::vector<std::string> extraArguments;
  // The content server the game is pointed at: the loopback server, unless a test names
  // another (one that never answers, say).
  std::string contentUrl;
  // The game to run: the build's, unless a test names another (an installed copy).
  std::string executable = std::string(TRILANE_BIN_DIR) + "/trilane";

  ScriptRun Run(const std::string& script, const std::vector<std::string>& arguments = {}) {
    LoggedProcess game = Start(script, arguments);
    return Finish(game);
  }

  // Plays the script until its output holds `line`, then sends the game SIGTERM, as a
  // phone's system ends an app; waits up to `seconds` for the line. `atLine` runs between
  // the two.
  ScriptRun RunAndTerminate(const std::string& script, const std::string& line, double seconds = 60,
                            const std::vector<std::string>& arguments = {},
                            const std::function<void()>& atLine = nullptr) {
    LoggedProcess game = Start(script, arguments);
    WaitFor([&] { return ReadWhole(runs_ / "out").find(line) != std::string::npos || !game.Running(); }, seconds);
    if (atLine) atLine();
    if (game.Running()) game.Signal(SIGTERM);
    return Finish(game);
  }

 private:
  LoggedProcess Start(const std::string& script, const std::vector<std::string>& arguments) {
    const std::string scriptFile = runs_.Write("script.txt", script);
    std::vector<std::string> command = {executable, "--headless", "--script", scriptFile,
                                        "--data-dir", data_.path(), "--content-url", contentUrl, "--log",
                                        runs_ / "log"};
    command.insert(command.end(), extraArguments.begin(), extraArguments.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return LoggedProcess(command, runs_ / "out", runs_ / "err");
  }

  ScriptRun Finish(LoggedProcess& game) {
    ScriptRun run;
    run.exitCode = game.Running() ? game.Wait() : game.exitCode();
    run.out = ReadWhole(runs_ / "out");
    run.log = ReadWhole(runs_ / "log");
    run.err = ReadWhole(runs_ / "err");
    return run;
  }
};

}  // namespace trilane::test_support
