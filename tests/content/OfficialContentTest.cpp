/*
 * Checks the game's song content rather than its code: the catalogue and sounds in the assets
 * folder, and the audio and charts in the served folder. The helpers read and parse a file, record
 * a failure if that goes wrong and hand back an empty list. The tests then decode the audio and
 * set the chart times, in seconds, against its length and against the onsets heard in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/SongDataContainer.h"
#include "core/ItemGame.h"
#include "core/SongJson.h"
#include "platform/Json.h"
#include "tests/content/ContentFolders.h"
#include "tests/content/TestAudio.h"
#include "tests/support/TempFolder.h"

namespace trilane {

namespace {

namespace fs = std::filesystem;
namespace folders = content_folders;
using test_support::ReadWhole;


// A catalogue that cannot be read comes back empty, and a loop over it then checks nothing; it is
// the EXPECT here that fails the test.
std::vector<ItemGame> Catalogue() {
  const auto list = Json::Read<SongDataContainer>(ReadWhole((folders::Assets() / SongDataContainer::kPackagedFileName).string()));
  EXPECT_TRUE(list.ok()) << list.error();
  return list ? list.value().songs : std::vector<ItemGame>{};
}

// Takes off four characters, the ".mp3" that the first catalogue test asks of each path. With a
// shorter path the subtraction wraps round and substr returns the whole string.
std::string Base(const ItemGame& song) { return song.path.substr(0, song.path.size() - 4); }

std::vector<NoteData> Chart(const fs::path& path) {
  const auto chart = SongJson::FromText(ReadWhole(path.string()));
  EXPECT_TRUE(chart.ok()) << path << ": " << chart.error();
  return chart ? chart.value().noteDatas : std::vector<NoteData>{};
}

// What every chart the level plays must hold.
void ExpectPlayable(const std::vector<NoteData>& notes, double audioSeconds, const std::string& what) {
  // Must come first, since front(), back() and the rate below need notes. As an ASSERT it leaves
  // only this helper, so the caller goes on to its next check.
  ASSERT_GE(notes.size(), 6u) << what;
  for (std::size_t i = 1; i < notes.size(); ++i) {
    // Strictly rising times also carry the checks below: the last note is the latest, and the
    // sliding window can move forward only.
    ASSERT_GT(notes[i].timeAppear, notes[i - 1].timeAppear) << what << " note " << i;
    ASSERT_GE(notes[i].timeAppear - notes[i - 1].timeAppear, 0.2f) << what << " note " << i << " comes too soon";
  }
  EXPECT_GE(notes.front().timeAppear, 1.0f) << what;
  const double end = notes.back().timeAppear;
  // The average runs from the start of the song to the last note: 240 notes ending at 120 s make
  // 2.0 a second.
  const double perSecond = static_cast<double>(notes.size()) / end;
  EXPECT_GE(perSecond, 0.8) << what;
  EXPECT_LE(perSecond, 3.0) << what;
  // Nor does any stretch of the song crowd a player beyond that.
  for (std::size_t first = 0, last = 0; last < notes.size(); ++last) {
    while (notes[last].timeAppear - notes[first].timeAppear > 5.0f) ++first;
    // The notes from first to last lie within 5 s of each other. Fifteen of them give 3.0 and
    // pass, sixteen give 3.2 and fail. first cannot overtake last, as a note's distance from
    // itself is 0.
    ASSERT_LE(static_cast<double>(last - first + 1) / 5.0, 3.0) << what << " around " << notes[last].timeAppear << " s";
  }
  // The last note ends the level; the music rings on while the level wraps up.
  EXPECT_LT(end, audioSeconds - 3.0) << what;
  // With the check above, the last note falls 3 to 8 s before the end: in 120 s of audio, after
  // 112 s and before 117 s.
  EXPECT_GT(end, audioSeconds - 8.0) << what;
}

// Share of the notes that an onset of the audio falls within `window` seconds of.
double ShareOnOnsets(const std::vector<double>& notes, const std::vector<double>& onsets, double window) {
  std::size_t hits = 0;
  for (double t : notes) {
    // Finds the first onset not earlier than t - window, so onsets must be sorted. With a window
    // of 0.04 a note at 10.00 is a hit if that onset is no later than 10.04. One onset may serve
    // several notes.
    const auto near = std::lower_bound(onsets.begin(), onsets.end(), t - window);
    if (near != onsets.end() && *near <= t + window) ++hits;
  }
  // No notes give 0 instead of a division by zero. That would pass an upper limit, so callers must
  // rule out an empty list first.
  return notes.empty() ? 0 : static_cast<double>(hits) / static_cast<double>(notes.size());
}

std::vector<double> Times(const std::vector<NoteData>& notes) {
  std::vector<double> times;
  for (const NoteData& n : notes) times.push_back(n.timeAppear);
  return times;
}

}  // namespace

TEST(OfficialCatalogue, ListsTwelveOrMoreSongsOverEveryThemeAndUnlockType) {
  const std::vector<ItemGame> songs = Catalogue();
  ASSERT_GE(songs.size(), 12u);
  std::set<std::string> paths, types;
  std::set<int> themes;
  for (const ItemGame& song : songs) {
    SCOPED_TRACE(song.path);
    EXPECT_TRUE(paths.insert(song.path).second) << "listed twice";
    EXPECT_TRUE(song.path.ends_with(".mp3"));
    // The name is joined to the served folder, and "Archer" is put in front of it for the second
    // chart, which works only without a folder part.
    EXPECT_EQ(song.path.find_first_of("/\\ %"), std::string::npos) << "a plain file name";
    EXPECT_FALSE(song.name.empty());
    EXPECT_FALSE(song.isLocalSong);
    EXPECT_GE(song.theme, 1);
    EXPECT_LE(song.theme, 6);
    themes.insert(song.theme);
    types.insert(song.type);
    if (song.type == "Currency") EXPECT_GT(song.currency, 0);
    else EXPECT_EQ(song.currency, 0);
  }
  // Each theme was checked to lie from 1 to 6, so six different ones mean none is missing.
  EXPECT_EQ(themes.size(), 6u);
  EXPECT_EQ(types, (std::set<std::string>{"Open", "Video", "Currency"}));
}

TEST(OfficialCatalogue, EverySongIsServedWithItsAudioAndBothPlayableCharts) {
  for (const ItemGame& song : Catalogue()) {
    SCOPED_TRACE(song.path);
    const fs::path audio = folders::Served() / song.path;
    const fs::path slash = folders::Served() / (Base(song) + ".json");
    const fs::path archer = folders::Served() / ("Archer" + Base(song) + ".json");
    // An ASSERT ends the whole test, so songs after the first one missing are not looked at.
    ASSERT_TRUE(fs::is_regular_file(audio));
    const auto decoded = TestAudio::Decode(audio.string());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_GE(decoded.value().Seconds(), 90.0);
    EXPECT_LE(decoded.value().Seconds(), 180.0);
    EXPECT_LT(decoded.value().Peak(), 1.0f) << "clipped";
    const auto slashNotes = Chart(slash);
    const auto archerNotes = Chart(archer);
    ExpectPlayable(slashNotes, decoded.value().Seconds(), "Slash chart");
    ExpectPlayable(archerNotes, decoded.value().Seconds(), "Archer chart");
    EXPECT_NE(Times(slashNotes), Times(archerNotes)) << "the two modes play the same chart";
    // The charts must differ as a whole and still share their last note, since that note ends the
    // level in either mode.
    EXPECT_FLOAT_EQ(slashNotes.back().timeAppear, archerNotes.back().timeAppear) << "both end on the final hit";
  }
}

// The charts are written from the composer's own notes, so an independent onset detector
// must hear a hit at nearly every chart note; notes at random times mostly miss.
TEST(OfficialCatalogue, ChartNotesFallOnOnsetsOfTheRenderedAudio) {
  const std::vector<ItemGame> songs = Catalogue();
  // A sample of three themes, each by its first song in the catalogue.
  for (int theme : {1, 3, 6}) {
    const auto song = std::find_if(songs.begin(), songs.end(), [&](const ItemGame& s) { return s.theme == theme; });
    ASSERT_NE(song, songs.end());
    SCOPED_TRACE(song->path);
    const auto audio = TestAudio::Decode((folders::Served() / song->path).string());
    ASSERT_TRUE(audio.ok()) << audio.error();
    const std::vector<double> onsets = audio.value().Onsets();
    for (const std::string& chart : {Base(*song) + ".json", "Archer" + Base(*song) + ".json"}) {
      const std::vector<double> notes = Times(Chart(folders::Served() / chart));
      ASSERT_FALSE(notes.empty());
      // At least 85 % of the notes need an onset within 0.04 s, so 170 of 200.
      EXPECT_GE(ShareOnOnsets(notes, onsets, 0.04), 0.85) << chart;
      std::vector<double> random;
      // A fixed seed gives the same times on each run, so the control below cannot pass one day
      // and fail the next.
      std::uint64_t state = 12345;
      for (std::size_t i = 0; i < notes.size(); ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 53 bits, and dividing by 2 to the 53rd gives a fraction from 0 up to
        // but not including 1, which spreads the times between 0 and the last note.
        random.push_back(notes.back() * static_cast<double>(state >> 11) / 9007199254740992.0);
      }
      std::sort(random.begin(), random.end());
      // As many notes at random times must score clearly lower. If they did not, the 85 % above
      // would say nothing about the chart.
      EXPECT_LE(ShareOnOnsets(random, onsets, 0.04), 0.6) << "the detector hears onsets everywhere";
    }
  }
}

TEST(PackagedAssets, HoldTheTutorialSongWithItsSlashChart) {
  const auto audio = TestAudio::Decode((folders::Assets() / "tutorial.mp3").string());
  ASSERT_TRUE(audio.ok()) << audio.error();
  EXPECT_GE(audio.value().Seconds(), 90.0);
  EXPECT_LT(audio.value().Peak(), 1.0f);
  const auto notes = Chart(folders::Assets() / "tutorial.json");
  // Held to the same rules as the catalogue's charts, including the ending 3 to 8 s before the
  // audio does.
  ExpectPlayable(notes, audio.value().Seconds(), "tutorial chart");
  for (const NoteData& note : notes) EXPECT_TRUE(note.isSlash);
}

TEST(PackagedAssets, HoldTheSoundEffectsAndTheWeaponSoundsAsShortCleanSounds) {
  for (const char* name : {"buy", "defeat", "getcoins", "star_collect", "unlock_character", "victory", "btnclick",
                           "btnclick1", "btnclick2", "btnclick3", "sword", "bow"}) {
    SCOPED_TRACE(name);
    const auto audio = TestAudio::Decode((folders::Assets() / (std::string(name) + ".mp3")).string());
    ASSERT_TRUE(audio.ok()) << audio.error();
    // The lower bound catches a file that decodes but holds next to no sound.
    EXPECT_GT(audio.value().Seconds(), 0.05);
    EXPECT_LT(audio.value().Seconds(), 4.0);
    EXPECT_GT(audio.value().Peak(), 0.3f) << "too quiet to hear";
    EXPECT_LT(audio.value().Peak(), 1.0f) << "clipped";
  }
}

}  // namespace trilane
