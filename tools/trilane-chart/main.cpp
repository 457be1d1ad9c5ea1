/*
 * Decodes an MP3 file, detects its onsets and turns them into a chart through the game's own chart
 * rules, then prints the chart or the raw onsets. The result goes to standard output, while errors
 * and a closing line of figures go to standard error, so the output can be piped straight into
 * another program. A failed decode or a chart that cannot be written as text ends the run with
 * exit code 1.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "app/OptionChecks.h"
#include "backends/audio/Mpg123Decoder.h"
#include "analysis/FluxOnsetDetector.h"
#include "content/EasyChart.h"
#include "content/LocalChartRules.h"
#include "core/SongJson.h"

using namespace trilane;

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  // The shortest form of a float takes well under 32 characters, so the conversion cannot run out
  // of room and its error code is not checked. 0.1f gives "0.1", with no trailing digits.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// The chart exactly as the game stores it, one JSON object on one line.
bool PrintChart(const std::vector<NoteData>& chart) {
  SongJson song;
  // Only the notes are filled in; the song's other fields keep their defaults.
  song.noteDatas = chart;
  Result<std::string> text = song.ToText();
  if (!text) {
    std::cerr << "trilane-chart: " << text.error() << "\n";
    return false;
  }
  std::cout << text.value() << "\n";
  return true;
}

// The strength of each chart note, as the game keeps them for its Easy chart.
std::vector<float> StrengthsOf(const std::vector<Onset>& onsets) {
  // Must be given the same onsets as the chart itself, because EasyChart takes the two lists side
  // by side.
  std::vector<float> strengths;
  for (const Onset& onset : LocalChartRules::ChartOnsets(onsets)) strengths.push_back(onset.strength);
  return strengths;
}

void PrintOnsets(const std::vector<Onset>& onsets) {
  for (const Onset& onset : onsets) std::cout << FloatText(onset.timestamp) << ' ' << FloatText(onset.strength) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prints the chart the game would store for an imported MP3 file", "trilane-chart"};
  std::string path;
  bool onsetsOnly = false;
  std::string difficulty = "normal";
  app.add_option("FILE", path, "MP3 file")->required();
  app.add_option("--difficulty", difficulty, "the chart a level on this difficulty plays: easy or normal (stored)")
      ->check(CLI::IsMember({"easy", "normal"}))
      ->capture_default_str();
  app.add_flag("--onsets", onsetsOnly, "print every detected onset instead: time in seconds and strength, one per line");
  if (const std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;

  const auto started = std::chrono::steady_clock::now();
  Result<DecodedAudio> audio = Mpg123Decoder().DecodeFile(path);
  if (!audio) {
    std::cerr << "trilane-chart: " << audio.error() << "\n";
    return 1;
  }
  const auto decoded = std::chrono::steady_clock::now();
  const std::vector<Onset> onsets = *FluxOnsetDetector(static_cast<int>(std::thread::hardware_concurrency())).Detect(audio.value());
  const auto analysed = std::chrono::steady_clock::now();
  const std::vector<NoteData> normal = LocalChartRules::Chart(onsets);
  // Easy is derived from the normal chart, so that one is always built first. The option check
  // lets through just the two names, so whatever is not "easy" is "normal".
  const std::vector<NoteData> chart = difficulty == "easy" ? EasyChart::From(normal, StrengthsOf(onsets)) : normal;

  // With --onsets the chart is not printed, but it still supplies the note count below.
  if (onsetsOnly)
    PrintOnsets(onsets);
  else if (!PrintChart(chart))
    return 1;

  const double seconds = audio.value().LengthSeconds();
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  // Audio of zero length would divide by zero, so its rate is given as 0.0; 90 notes in 60 s print
  // as 1.50 per second.
  std::fprintf(stderr, "%s: %.1f s of audio at %d Hz, %zu onsets, %zu notes (%.2f per second); decoding %.0f ms, analysis %.0f ms\n",
               path.c_str(), seconds, audio.value().sampleRate, onsets.size(), chart.size(),
               seconds > 0 ? chart.size() / seconds : 0.0, ms(decoded - started), ms(analysed - decoded));
  return 0;
}
