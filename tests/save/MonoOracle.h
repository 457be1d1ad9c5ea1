#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane::test_support {

// The .NET runtime's own binary formatter, reached through SaveOracle.cs compiled with mcs
// and run with mono: what our save files must agree with.
class MonoOracle {
 public:
  // Compiles `source` into `folder`, unless an assembly newer than the source is there
  // already. Processes that build at the same time each rename a whole file into place.
  [[nodiscard]] static Result<MonoOracle> Build(const std::string& source, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The assembly name is the one the save files carry.
    const std::string assembly = folder + "/Trilane.exe";
    if (fs::exists(assembly, ec) && fs::last_write_time(assembly, ec) > fs::last_write_time(source, ec))
      return MonoOracle(assembly);
    // The file name gives the assembly its name, so each process builds in a folder of its own.
    const std::string building = folder + "/building-" + std::to_string(::getpid());
    fs::create_directories(building, ec);
    MonoOracle compiler("");
    Result<std::string> compiled = compiler.Command("mcs -nologo -out:'" + building + "/Trilane.exe' '" + source + "'");
    if (!compiled) return Result<MonoOracle>::Failure("cannot compile the oracle: " + compiled.error());
    fs::rename(building + "/Trilane.exe", assembly, ec);
    fs::remove_all(building);
    if (ec) return Result<MonoOracle>::Failure("cannot place the oracle: " + ec.message());
    return MonoOracle(assembly);
  }

  // Runs the oracle; its standard output, or an error with what it wrote to standard error.
  [[nodiscard]] Result<std::string> Run(const std::vector<std::string>& arguments) const {
    std::string command = "mono '" + assembly_ + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return Command(command);
  }

 private:
  explicit MonoOracle(std::string assembly) : assembly_(std::move(assembly)) {}

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  [[nodiscard]] Result<std::string> Command(const std::string& command) const {
    const std::string base = (std::filesystem::temp_directory_path() / "trilane-oracle-").string() +
                             std::to_string(::getpid()) + "-" + std::to_string(++runs_);
    const int status = std::system((command + " >'" + base + ".out' 2>'" + base + ".err'").c_str());
    std::string out = Slurp(base + ".out");
    const std::string err = Slurp(base + ".err");
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    if (status != 0) return Result<std::string>::Failure(command + " failed: " + err + out);
    return out;
  }

  std::string assembly_;
  mutable int runs_ = 0;
};

}  // namespace trilane::test_support
