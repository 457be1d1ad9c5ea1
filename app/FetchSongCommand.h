#pragma once
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace trilane {

// trilane --headless --fetch-song PATH: downloads an official song's audio and both of its
// charts through FileDownloadManager, one after the other, with the frame loop paced in
// real time, printing progress and then one JSON line
// {"path":...,"audio":true|false,"slash":true|false,"archer":true|false}.
class FetchSongCommand {
 public:
  // Adds --fetch-song to the command line; it needs `headless`.
  FetchSongCommand(CLI::App& app, CLI::Option* headless);

  [[nodiscard]] bool requested() const { return !path_.empty(); }
  // Runs with the platform installed; exit code 0 only when all three files are stored.
  [[nodiscard]] int Run() const;

 private:
  std::string path_;
};

}  // namespace trilane
