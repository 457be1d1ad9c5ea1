/*
 * Parses the command line into the generator's options, runs the generator once and reports the
 * outcome. Success prints the lines the run returned and the time taken on standard output; a
 * failure goes to standard error with exit code 1.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>

#include "app/OptionChecks.h"
#include "tools/trilane-content/ContentGenerator.h"

// trilane-content OUTDIR [--seed N]: composes, renders and charts the official songs, and
// writes the packaged assets and the content server's folder.
int main(int argc, char** argv) {
  CLI::App app{"Generates Trilane's official content: songs, charts, catalogue, tutorial and sound effects", "trilane-content"};
  trilane::ContentGenerator::Options options;
  std::string outDir;
  app.add_option("OUTDIR", outDir, "Folder that receives content/ (served) and assets/ (packaged)")->required();
  app.add_option("--seed", options.seed, "Seed of the composition; the same seed gives the same content")
      ->check(trilane::AnySeed());
  app.add_option("--jobs", options.jobs, "Threads that render and encode (default and 0: up to eight)")
      ->check(trilane::WholeNumberBetween(0, trilane::ContentGenerator::kMostJobs));
  // A value here ends the run at once with that exit code; only an empty result goes on to
  // generate.
  if (const std::optional<int> exitCode = trilane::ParseCommandLine(app, argc, argv)) return *exitCode;
  // CLI11 fills outDir while parsing, so this copy has to come after it.
  options.outDir = outDir;

  const auto started = std::chrono::steady_clock::now();
  const auto result = trilane::ContentGenerator(options).Run();
  if (!result) {
    std::cerr << "trilane-content: " << result.error() << "\n";
    return 1;
  }
  for (const std::string& line : result.value()) std::cout << line << "\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "trilane-content: wrote " << outDir << " in " << seconds << " s\n";
  return 0;
}
