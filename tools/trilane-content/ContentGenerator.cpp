/*
 * Generates the game's content from one seed: songs with their charts, the catalogue, the remote
 * defaults, a tutorial song and the sound effects. Run composes in sequence and writes the charts
 * and other text files as it goes, but only queues the audio, which RenderAll then renders and
 * encodes on several threads. The queued jobs point at scores that Run owns, so those must stay in
 * place until RenderAll returns. Failures travel up as a Status or Result, and the first one Run
 * meets ends it.
 */
#include "tools/trilane-content/ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "backends/desktop/LocalFileSystem.h"
#include "core/SongJson.h"
#include "platform/Json.h"
#include "services/RemoteConfig.h"
#include "tools/trilane-content/ChartBuilder.h"
#include "tools/trilane-content/Composer.h"
#include "tools/trilane-content/Mp3Encoder.h"
#include "tools/trilane-content/OfficialCatalogue.h"
#include "tools/trilane-content/SongRenderer.h"
#include "tools/trilane-content/SoundEffects.h"

namespace trilane {

namespace {

namespace fs = std::filesystem;

// Both the renderer and the encoder are built with this rate; if the two differed, the songs would
// play at the wrong speed and pitch.
constexpr int kSampleRate = 44100;
constexpr int kSongKbps = 160;
constexpr int kEffectKbps = 128;

// Every file goes through the game's own atomic write: a temporary file beside it, renamed
// into place once complete, so an interrupted run never leaves half a song.
Status WriteWhole(const fs::path& path, std::string_view bytes) { return LocalFileSystem().WriteFile(path.string(), bytes); }

Status WriteText(const fs::path& path, const std::string& text) { return WriteWhole(path, text); }

Status WriteChart(const fs::path& path, std::vector<NoteData> notes) {
  SongJson chart;
  chart.noteDatas = std::move(notes);
  const Result<std::string> text = chart.ToText();
  // Puts the file name in front, since the error from the conversion is about the notes and not
  // about which chart they belong to.
  if (!text) return Status::Failure(path.filename().string() + ": " + text.error());
  return WriteText(path, text.value());
}

Status WriteAudio(const fs::path& path, const Score& score, SongRenderer::Master master, int kbps) {
  const StereoBuffer audio = SongRenderer(kSampleRate).Render(score, master);
  const auto mp3 = Mp3Encoder(kSampleRate, kbps).Encode(audio);
  if (!mp3) return Status::Failure(path.filename().string() + ": " + mp3.error());
  const std::vector<unsigned char>& bytes = mp3.value();
  // The view borrows the encoder's bytes, which live until the write has returned.
  return WriteWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Minutes(double seconds) {
  char text[16];
  // Drops fractions and does not round: 125.9 s becomes "2:05".
  std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
  return text;
}

std::string Summary(const std::string& name, const Score& score, const std::vector<NoteData>* slash,
                    const std::vector<NoteData>* archer) {
  char text[256];
  // Divides by the time of the last note, not by the song's length: 200 notes ending at 100 s make
  // 2.00/s. The chart must therefore hold at least one note.
  auto rate = [&](const std::vector<NoteData>& notes) { return static_cast<double>(notes.size()) / notes.back().timeAppear; };
  // `used` marks where the text so far ends, so each later part overwrites the terminating zero
  // and carries on. A null chart leaves its part out.
  int used = std::snprintf(text, sizeof text, "%-18s %3.0f BPM %6.1f s", name.c_str(), score.bpm, score.length);
  if (slash) used += std::snprintf(text + used, sizeof text - used, "  slash %4zu notes %.2f/s", slash->size(), rate(*slash));
  if (archer) std::snprintf(text + used, sizeof text - used, "  archer %4zu notes %.2f/s", archer->size(), rate(*archer));
  return text;
}

// The remote values the content server answers: the game's own defaults, one member per
// field of the configuration, a field of a class type as a text holding its JSON.
Result<std::string> RemoteConfigDefaults() {
  const RemoteConfig defaults;
  JsonValue values = JsonValue::object();
  Status written = Status::Ok();
  // Runs once per field through the fold below, which cannot be left early; a failure is therefore
  // stored in `written` and looked at after the last field.
  auto put = [&](const auto& field) {
    const auto& value = defaults.*(field.member);
    if constexpr (JsonRecord<std::decay_t<decltype(value)>>) {
      Result<std::string> text = Json::Write(value);
      if (!text) written = Status::Failure(text.error());
      else values[field.name] = text.value();
    } else {
      values[field.name] = value;
    }
  };
  std::apply([&](const auto&... field) { (put(field), ...); }, JsonFields<RemoteConfig>::fields());
  if (!written) return Result<std::string>::Failure(written.error());
  return values.dump(2) + "\n";
}

// Owns its path but not its score: the score must outlive the rendering.
struct RenderJob {
  const Score* score;
  fs::path path;
  SongRenderer::Master master;
  int kbps;
};

// Renders on a few threads, longest first so no long song starts last; the first failure
// wins, the rest still finish.
Status RenderAll(std::vector<RenderJob> jobs, int threads) {
  // Stable, so jobs of equal length keep the order in which they were queued.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const RenderJob& a, const RenderJob& b) { return a.score->length > b.score->length; });
  // The threads share this counter as their queue: each increment hands out one index exactly
  // once, so no job is done twice and the job list itself needs no lock.
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  Status result = Status::Ok();
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Status status = WriteAudio(jobs[i].path, *jobs[i].score, jobs[i].master, jobs[i].kbps);
      std::lock_guard lock(mutex);
      // Keeps the failure that was recorded first; later ones find `result` already failed and are
      // dropped.
      if (!status && result) result = status;
    }
  };
  std::vector<std::thread> pool;
  try {
    // `threads` must be at least 1: with 0 nothing would start, nothing would throw, and the call
    // would report success without rendering.
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // The machine gave fewer threads than asked for: those started do the work.
    if (pool.empty()) worker();
  }
  // The workers use this function's local variables by reference, so all of them must have
  // finished before it returns.
  for (std::thread& t : pool) t.join();
  return result;
}

}  // namespace

Result<std::vector<std::string>> ContentGenerator::Run() const {
  using Lines = Result<std::vector<std::string>>;
  const fs::path served = options_.outDir / kServedFolder;
  const fs::path assets = options_.outDir / kAssetsFolder;
  std::error_code error;
  fs::create_directories(served, error);
  // A successful call clears the error code, so the second folder is tried only if the first
  // worked; otherwise the first failure would be lost.
  if (!error) fs::create_directories(assets, error);
  if (error) return Lines::Failure("cannot create the output folders under " + options_.outDir.string() + ": " + error.message());

  SeededRandom random(options_.seed);
  std::vector<std::string> summary;
  std::vector<RenderJob> renders;
  std::vector<OfficialCatalogue::Song> songs = OfficialCatalogue::Songs();
  std::deque<Score> scores;  // grows without moving the scores the render jobs point at
  for (OfficialCatalogue::Song& song : songs) {
    // Seeds are drawn in catalogue order, with the tutorial's last, so adding or removing a song
    // changes the seed of whatever follows it.
    const std::uint64_t songSeed = random.Next();
    // The length comes from a generator of its own, so drawing it takes nothing from the sequence
    // the composer starts with the plain song seed.
    SeededRandom length(songSeed ^ 0x5EEDu);
    scores.push_back(Composer(Mood::ForTheme(song.theme), songSeed).Compose(length.Uniform(105, 165)));
    const Score& score = scores.back();
    const auto slash = ChartBuilder(ChartStyle::Slash()).Build(score, songSeed + 1);
    const auto archer = ChartBuilder(ChartStyle::Archer()).Build(score, songSeed + 2);
    // Description and tags are known only once the song is composed, so the catalogue has to be
    // written after this loop.
    song.desc = score.mood.name + ", " + std::to_string(static_cast<int>(score.bpm)) + " BPM, " + Minutes(score.length);
    song.tags = score.mood.name;
    // Both charts are written while the list is being built, before either result is checked.
    for (const Status& s : {WriteChart(served / (song.pathDefine + ".json"), slash),
                            WriteChart(served / ("Archer" + song.pathDefine + ".json"), archer)})
      if (!s) return Lines::Failure(s.error());
    summary.push_back(Summary(song.pathDefine, score, &slash, &archer));
    renders.push_back({&score, served / song.Path(), SongRenderer::Master::Song, kSongKbps});
  }
  const Result<std::string> catalogue = OfficialCatalogue::ToJson(songs);
  if (!catalogue) return Lines::Failure(catalogue.error());
  if (Status s = WriteText(assets / kCatalogueFile, catalogue.value()); !s) return Lines::Failure(s.error());
  const Result<std::string> remoteConfig = RemoteConfigDefaults();
  if (!remoteConfig) return Lines::Failure(remoteConfig.error());
  if (Status s = WriteText(served / kRemoteConfigFile, remoteConfig.value()); !s) return Lines::Failure(s.error());
  summary.push_back(std::string(kRemoteConfigFile) + " with the default remote values");

  // The first-launch song: bright, unhurried, and a chart that leaves time to learn.
  const std::uint64_t tutorialSeed = random.Next();
  // Asks for about 100 seconds at a fixed 100 BPM; the songs above leave the tempo to their mood.
  scores.push_back(Composer(Mood::ForTheme(1), tutorialSeed).Compose(100, 100));
  const Score& tutorial = scores.back();
  const auto tutorialChart = ChartBuilder(ChartStyle::Tutorial()).Build(tutorial, tutorialSeed + 1);
  if (Status s = WriteChart(assets / (std::string(kTutorialBase) + ".json"), tutorialChart); !s)
    return Lines::Failure(s.error());
  summary.push_back(Summary(kTutorialBase, tutorial, &tutorialChart, nullptr));
  renders.push_back({&tutorial, assets / (std::string(kTutorialBase) + ".mp3"), SongRenderer::Master::Song, kSongKbps});

  const std::vector<SoundEffects::Effect> effects = SoundEffects::All();
  // Loops by reference because the job keeps the address of the effect's score; a copy would be
  // gone before the rendering starts.
  for (const SoundEffects::Effect& effect : effects) {
    renders.push_back({&effect.score, assets / (effect.name + ".mp3"), SongRenderer::Master::Effect, kEffectKbps});
  }
  summary.push_back(std::to_string(effects.size()) + " sound effects");

  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  // An explicit job count is taken as it is. Otherwise the hardware count is held within 1 to 8:
  // 0, which means unknown, becomes 1, and 32 becomes 8.
  const int threads = options_.jobs > 0 ? options_.jobs : std::clamp(hardware, 1, 8);
  if (Status s = RenderAll(std::move(renders), threads); !s) return Lines::Failure(s.error());
  return summary;
}

}  // namespace trilane
