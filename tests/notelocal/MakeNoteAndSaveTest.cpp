// The chart of an imported song, from a stored chart or from the onsets of its audio, on
// fakes that decide exactly what the file decodes to and what the analysis finds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/FakeAudioDecoder.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "tests/fakes/FakeOnsetAnalysis.h"
#include "content/NoteAccents.h"
#include "content/NoteLocalController.h"
#include "tests/notelocal/NoteLocalFixture.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// The tests run the chart routine frame by frame and stand in for each outside step. The loader
// hands out these bytes for the song's URL, the decoder knows audio for exactly these bytes, and
// the analysis waits until the test finishes or stops its job. Outcomes are then read from the
// static ConstraintsProperty fields, the save record and the captured log. Whatever a test changes
// in the served file or the save must be in place before Start.
constexpr char kBytes[] = "first song bytes";

class MakeNoteAndSaveTest : public NoteLocalFixture {
 protected:
  MakeNoteAndSaveTest() {
    // The platform holds plain pointers to members of this fixture. That works because TearDown
    // destroys the world before the members go, so no coroutine is left that could reach a dead
    // fake.
    GetPlatform().loader = &loader;
    GetPlatform().decoder = &decoder;
    GetPlatform().onsets = &onsets;
    loader.Serve(Url(), kBytes);
    // Ten seconds at 8000 Hz, hence the 80000 samples a later test expects to arrive unchanged at
    // the analysis.
    decoder.Serve(kBytes, DecodedAudio{std::vector<float>(8000 * 10, 0.1f), 8000});
  }

  // Starts the routine and runs frames until the song's audio is being analysed.
  FakeOnsetAnalysis::Job& StartAnalysis(std::function<void(float)> percentProcessed = {}) {
    Start(std::move(percentProcessed));
    // RunUntil tests the condition before stepping, so this returns in the very frame the job
    // appears. Once a test has a job, a second call would run no frame and give back the old one.
    EXPECT_TRUE(RunUntil([this] { return !onsets.jobs().empty(); }));
    return *onsets.jobs().back();
  }
  // Asks for the key, not for notes: a song stored with an empty chart counts as stored.
  [[nodiscard]] bool Stored() { return Record().contains(song->path); }

  FakeHttpLoader loader;
  FakeAudioDecoder decoder;
  FakeOnsetAnalysis onsets;
};

TEST_F(MakeNoteAndSaveTest, AStoredChartIsPlayedOnTheNextFrameWithoutAnyAnalysis) {
  const std::vector<NoteData> stored = {NoteAt(1.5f), NoteAt(2.25f)};
  WriteSave({{song->path, stored}});
  Start();
  // Checked before any frame has run: Start alone raises the flag and puts an empty chart, not a
  // null one, in place.
  EXPECT_TRUE(ConstraintsProperty::isMakeNoteAndSaving);
  ASSERT_NE(ConstraintsProperty::CurrentNote, nullptr);
  EXPECT_THAT(*ConstraintsProperty::CurrentNote, IsEmpty());

  Frame();
  EXPECT_FALSE(ConstraintsProperty::isMakeNoteAndSaving);
  EXPECT_EQ(*ConstraintsProperty::CurrentNote, stored);
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);
  EXPECT_TRUE(log->Contains("[MakeNoteAndSave] processed this file!"));
  EXPECT_THAT(loader.requestedUrls(), IsEmpty());
  EXPECT_EQ(decoder.startedDecodes(), 0);
  EXPECT_THAT(onsets.jobs(), IsEmpty());
}

// Without a progress callback, on a controller made on demand.
TEST_F(MakeNoteAndSaveTest, StrongOnsetsAfterTheLeadInBecomeThePlayedAndStoredChart) {
  FakeOnsetAnalysis::Job& job = StartAnalysis();
  EXPECT_TRUE(log->Contains("[MakeNoteAndSave] First Song => Start"));
  EXPECT_THAT(loader.requestedUrls(), ElementsAre(Url()));
  EXPECT_NE(world->Find("[@NoteLocalController]"), nullptr);
  EXPECT_EQ(job.initialLength(), 5.0f);
  ASSERT_NE(job.audio(), nullptr);
  EXPECT_EQ(job.audio()->samples.size(), 80000u);

  // Both limits are exclusive. Strength 3.0 at 2.0 s is dropped while 3.01 at 2.5 s stays, and 1.0
  // s still belongs to the lead-in while 1.001 s is past it. That leaves 1.001, 2.5 and 4.0.
  job.Finish({{0.5f, 9}, {1.0f, 9}, {1.001f, 9}, {2.0f, 3.0f}, {2.5f, 3.01f}, {3.0f, 2.9f}, {4.0f, 12}});
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);
  EXPECT_EQ(*ConstraintsProperty::CurrentNote, (std::vector<NoteData>{NoteAt(1.001f), NoteAt(2.5f), NoteAt(4.0f)}));
  EXPECT_EQ(Record().at(song->path), *ConstraintsProperty::CurrentNote);
  // The lead-in is the store's rule: the controller hands on every strong onset.
  EXPECT_THAT(NoteLocalController::instance()->noteData, ElementsAre(0.5f, 1.0f, 1.001f, 2.5f, 4.0f));
}

TEST_F(MakeNoteAndSaveTest, OnsetsTooCloseForAPlayerLoseTheWeakerBeforeTheChartIsStored) {
  FakeOnsetAnalysis::Job& job = StartAnalysis();
  // The first two are 50 ms apart, so strength 7 at 2.05 s displaces the earlier 5 at 2.0 s. The
  // note at 3.0 s has room and is untouched.
  job.Finish({{2.0f, 5}, {2.05f, 7}, {3.0f, 6}});
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(*ConstraintsProperty::CurrentNote, (std::vector<NoteData>{NoteAt(2.05f), NoteAt(3.0f)}));
  EXPECT_EQ(Record().at(song->path), *ConstraintsProperty::CurrentNote);
}

// The save record holds times only: the strengths of the chart's notes, which the Easy
// chart ranks by, are kept beside it, for the notes after the lead-in alone.
TEST_F(MakeNoteAndSaveTest, TheStrengthsOfTheChartsNotesAreKeptForItsEasyChart) {
  FakeOnsetAnalysis::Job& job = StartAnalysis();
  job.Finish({{0.5f, 9}, {2.0f, 5.5f}, {3.0f, 12}});
  ASSERT_TRUE(RunToEnd());
  // One strength per chart note, in the same order: the 9 at 0.5 s goes with its note, so index 0
  // is the note at 2.0 s.
  EXPECT_EQ(NoteAccents::Load(song->path), (std::vector<float>{5.5f, 12}));
  EXPECT_TRUE(NoteAccents::Load("another song.mp3").empty());
}

TEST_F(MakeNoteAndSaveTest, AChartWhollyInTheLeadInIsStoredEmptyAndReusedAsSuch) {
  StartAnalysis().Finish({{0.25f, 8}, {1.0f, 8}});
  ASSERT_TRUE(RunToEnd());
  // Must hold before the lookup below, since at() throws for a missing key.
  ASSERT_TRUE(Stored());
  EXPECT_THAT(Record().at(song->path), IsEmpty());

  Start();
  Frame();
  EXPECT_FALSE(ConstraintsProperty::isMakeNoteAndSaving);
  EXPECT_TRUE(log->Contains("[MakeNoteAndSave] processed this file!"));
  // Still the job of the first run: the empty entry was taken as a finished chart.
  EXPECT_EQ(onsets.jobs().size(), 1u);
}

struct NoChartCase {
  const char* name;
  void (*finish)(FakeOnsetAnalysis::Job&);
};

class NoStrongOnset : public MakeNoteAndSaveTest, public ::testing::WithParamInterface<NoChartCase> {};

// Unlike a chart emptied by the lead-in, these endings leave no entry in the record at all. The
// routine still ends normally, with the song current and an empty chart.
TEST_P(NoStrongOnset, NeverCallsTheStoreAndLeavesTheSongWithoutAChart) {
  GetParam().finish(StartAnalysis());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);
  EXPECT_THAT(*ConstraintsProperty::CurrentNote, IsEmpty());
  EXPECT_FALSE(Stored());
  EXPECT_FALSE(log->ContainsSubstring("notesData == null")) << "the store callback ran";
}

// The first case includes a strength of exactly 3, the highest value that is still weak.
INSTANTIATE_TEST_SUITE_P(
    Analyses, NoStrongOnset,
    ::testing::Values(NoChartCase{"OnlyWeakOnsets", [](FakeOnsetAnalysis::Job& job) { job.Finish({{2, 3}, {3, 0.5f}}); }},
                      NoChartCase{"NoOnsetAtAll", [](FakeOnsetAnalysis::Job& job) { job.Finish({}); }},
                      NoChartCase{"AnalysisStopped", [](FakeOnsetAnalysis::Job& job) { job.Stop(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
  const char* name;
  // Runs before Start and replaces what the fixture's constructor served.
  void (*arrange)(FakeHttpLoader&, FakeAudioDecoder&, const std::string& url);
  const char* line;
};

class UnreadableFile : public MakeNoteAndSaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, LogsTheFileUrlAndStoresNothing) {
  GetParam().arrange(loader, decoder, Url());
  Start();
  ASSERT_TRUE(RunToEnd());
  const std::string line = GetParam().line + Url();
  // Guards the table itself: the message and the URL must sit on two lines of one log entry, and
  // the path must be absolute to give three slashes.
  ASSERT_TRUE(line.starts_with("====> Get ") && line.find("\nfile:///") != std::string::npos);
  int errorLines = 0;
  // Adds 1 only where both the whole text and the level match, so a repeated report fails the test
  // as surely as a missing one.
  for (const auto& logged : log->Lines()) errorLines += logged.text == line && logged.level == LogLevel::Error;
  EXPECT_EQ(errorLines, 1);
  EXPECT_THAT(onsets.jobs(), IsEmpty());
  EXPECT_FALSE(Stored());
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);
  EXPECT_THAT(*ConstraintsProperty::CurrentNote, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"Missing",
                       [](FakeHttpLoader& loader, FakeAudioDecoder&, const std::string& url) {
                         loader.ServeError(url, "Couldn't open file");
                       },
                       "====> Get audio clip error!\n"},
        UnreadableCase{"NotAnMp3",
                       [](FakeHttpLoader& loader, FakeAudioDecoder&, const std::string& url) {
                         // The load succeeds here, but the decoder has no audio for these bytes.
                         // The failure is logged with the same message as a missing file.
                         loader.Serve(url, "<html>not a song</html>");
                       },
                       "====> Get audio clip error!\n"},
        UnreadableCase{"NoSamples",
                       [](FakeHttpLoader&, FakeAudioDecoder& decoder, const std::string&) {
                         // Decoding succeeds with an empty sample list, which has a message of its
                         // own and must stop the routine before the analysis.
                         decoder.Serve(kBytes, DecodedAudio{{}, 44100});
                       },
                       "====> Get clip info error!\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeNoteAndSaveTest, ProgressIsReportedOncePerFrameWhileTheAnalysisRuns) {
  std::vector<float> reported;
  FakeOnsetAnalysis::Job& job = StartAnalysis([&](float p) { reported.push_back(p); });
  EXPECT_THAT(reported, ElementsAre(0.0f)) << "the frame the analysis started";
  job.SetProgress(0.25f);
  Frame();
  job.SetProgress(0.75f);
  Frame();
  EXPECT_THAT(reported, ElementsAre(0.0f, 0.25f, 0.75f));
  job.Finish({{2, 5}});
  ASSERT_TRUE(RunToEnd());
  // Finishing adds no closing report, so a progress display cannot count on ever receiving 1.
  EXPECT_EQ(reported.size(), 3u) << "nothing once the analysis is done";
}

TEST_F(MakeNoteAndSaveTest, ANewLoadKeepsAnEarlierAnalysisFromDeliveringIntoIt) {
  NoteLocalController* controller = NoteLocalController::instance();
  int firstDeliveries = 0;
  controller->LoadFromPath(song->path, {}, [&](const std::vector<NoteData>&) { ++firstDeliveries; });
  ASSERT_TRUE(RunUntil([this] { return !onsets.jobs().empty(); }));

  const std::string second = folder / "music/Second Song.mp3";
  FakeHttpLoader::Response slow;
  // The second load never gets as far as an analysis of its own, so the last job below is still
  // the first song's.
  slow.hangs = true;
  loader.Set("file://" + second, slow);
  controller->LoadFromPath(second, {}, {});
  onsets.jobs().back()->Finish({{2, 9}});
  // Several frames, to give the first routine time to deliver if it were still running.
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(firstDeliveries, 0);
  // The second load is still waiting, and the end of the first analysis must not clear its flag.
  EXPECT_TRUE(controller->isLoading);
}

TEST_F(MakeNoteAndSaveTest, AnAnalysisStoppedBeforeTheEndIsReportedToTheErrorCallback) {
  NoteLocalController* controller = NoteLocalController::instance();
  std::string error;
  // Optional, to tell a callback that received an empty list from one that never ran: a stopped
  // analysis calls both the error callback and this one.
  std::optional<std::vector<float>> times;
  controller->ReadLocalNote(std::make_shared<const DecodedAudio>(DecodedAudio{{0.5f}, 8000}), {},
                            [&](const std::vector<float>& t) { times = t; }, [&](const std::string& e) { error = e; });
  onsets.Cancel();
  Frame();
  EXPECT_THAT(error, ::testing::HasSubstr("stopped"));
  ASSERT_TRUE(times.has_value());
  EXPECT_THAT(*times, IsEmpty());
}

}  // namespace
}  // namespace trilane
