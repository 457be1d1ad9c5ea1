#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "tests/support/Command.h"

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
    Result<std::string> compiled = Command("mcs -nologo -out:'" + building + "/Trilane.exe' '" + source + "'");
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

  [[nodiscard]] static Result<std::string> Command(const std::string& command) {
    const CommandOutput run = RunCommand(command);
    if (run.exitCode != 0) return Result<std::string>::Failure(command + " failed: " + run.err + run.out);
    return run.out;
  }

  std::string assembly_;
};

}  // namespace trilane::test_support
