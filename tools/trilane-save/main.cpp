// trilane-save: looks into a save file and makes one.
//   trilane-save dump FILE                 prints the save record as JSON
//   trilane-save from-json IN.json OUT     writes the record in IN.json as a save file
#include <CLI/CLI.hpp>
#include <iostream>

#include "SaveJson.h"
#include "app/OptionChecks.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/nrbf/NrbfSerializer.h"

namespace {

using namespace trilane;

// Returns the failing exit code, so a caller can report and leave in one statement.
int Complain(const std::string& text) {
  std::cerr << "trilane-save: " << text << "\n";
  return 1;
}

// Reads the whole file, decodes it to a record and prints that; standard output gets nothing
// unless both steps succeed.
int Dump(const std::string& path) {
  LocalFileSystem files;
  Result<std::string> bytes = files.ReadFile(path);
  if (!bytes) return Complain(bytes.error());
  Result<StoredSongsNotes> record = NrbfSerializer().Deserialize(bytes.value());
  // The decoder gets only the bytes, so the path is added here to say which file failed.
  if (!record) return Complain(path + ": " + record.error());
  std::cout << SaveJson::Write(record.value());
  return 0;
}

int FromJson(const std::string& input, const std::string& output) {
  LocalFileSystem files;
  Result<std::string> text = files.ReadFile(input);
  if (!text) return Complain(text.error());
  Result<StoredSongsNotes> record = SaveJson::Read(text.value());
  if (!record) return Complain(input + ": " + record.error());
  // The bytes are complete before WriteFile is called: a bad record in the input ends the run
  // without touching the output.
  Result<std::string> bytes = NrbfSerializer().Serialize(record.value());
  if (!bytes) return Complain(input + ": " + bytes.error());
  if (Status written = files.WriteFile(output, bytes.value()); !written) return Complain(written.error());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Looks into a Trilane save file, or writes one from JSON", "trilane-save"};
  // CLI11 then accepts exactly one subcommand, which lets the last line take anything but dump as
  // from-json.
  app.require_subcommand(1);
  // CLI11 keeps references to these strings, so they must outlive the parse.
  std::string file, input, output;
  CLI::App* dump = app.add_subcommand("dump", "Print a save file's record as JSON");
  dump->add_option("FILE", file, "The save file")->required();
  CLI::App* fromJson = app.add_subcommand("from-json", "Write a save file from a record in JSON");
  fromJson->add_option("IN", input, "The JSON record")->required();
  fromJson->add_option("OUT", output, "The save file to write")->required();
  if (const std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;
  return dump->parsed() ? Dump(file) : FromJson(input, output);
}
