/*
 * Fixes the JSON form of the song lists and the order and uniqueness of SongDictionary.
 * ItemGameContainer handles the local list: it takes members as stored and hands back the songs
 * together with any error. SongDataContainer reads the official catalogue: it returns only songs,
 * logs what it refuses, rebuilds the file paths and settles each type against the preferences.
 * Most tests compare the paths in order, which shows missing, extra and misplaced songs at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using SongListTest = CoreFixture;

// Flattens the dictionary in iteration order, so one comparison covers both content and order.
std::vector<std::string> PathsOf(const SongDictionary& songs) {
  std::vector<std::string> paths;
  for (const auto& song : songs) paths.push_back(song->path);
  return paths;
}

// A free, open song of theme 3 with the local flag set. No path preparation is run on it, so
// pathDefine and both chart paths stay empty.
SongDictionary::Song LocalSong(const std::string& path, const std::string& name) {
  return std::make_shared<ItemGame>(path, name, 0, "Open", 3, true);
}

TEST_F(SongListTest, TheWriterEmitsEveryMemberInOrderWithoutWhiteSpace) {
  SongDictionary songs;
  songs.Add(LocalSong("/music/b.mp3", "B \"live\""));
  songs.Add(LocalSong("/music/é.mp3", "É"));
  auto text = ItemGameContainer::JsonEncode(songs);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text.value(),
            R"({"songs":[{"path":"/music/b.mp3","name":"B \"live\"","desc":"","currency":0,"type":"Open","theme":3,)"
            R"("isLocalSong":true,"label":"","pathDefine":"","pathMp3":"/music/b.mp3","pathJson":"",)"
            R"("pathJsonArcher":"","downloadProgress":0.0,"tags":""},)"
            R"({"path":"/music/é.mp3","name":"É","desc":"","currency":0,"type":"Open","theme":3,)"
            R"("isLocalSong":true,"label":"","pathDefine":"","pathMp3":"/music/é.mp3","pathJson":"",)"
            R"("pathJsonArcher":"","downloadProgress":0.0,"tags":""}]})");
  EXPECT_FALSE(text.value().starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(SongDataContainer::DataEncode(songs).value(), text.value()) << "one format for both lists";

  auto back = ItemGameContainer::JsonDecode(text.value());
  ASSERT_TRUE(back.complete()) << back.error;
  EXPECT_EQ(PathsOf(back.songs), (std::vector<std::string>{"/music/b.mp3", "/music/é.mp3"}));
  EXPECT_EQ(back.songs[0]->name, "B \"live\"");
}

// The bytes FF and FE can't occur in UTF-8, so no valid JSON text could hold this path. The
// failure has to come back as an error with a message.
TEST_F(SongListTest, APathThatIsNotUtf8IsAWriteErrorNotACrash) {
  SongDictionary songs;
  songs.Add(LocalSong("/music/\xff\xfe.mp3", "bad"));
  auto text = ItemGameContainer::JsonEncode(songs);
  EXPECT_FALSE(text.ok());
  EXPECT_FALSE(text.error().empty());
}

// Members absent from the text get defaults, such as an empty name and theme -1. The second
// /m/a.mp3 is dropped whole: its name does not fill in the one missing from the first. The stored
// pathJson survives, whereas the catalogue would rebuild it.
TEST_F(SongListTest, LocalListsAreReadAsStoredWithDuplicatesSkipped) {
  ScopedLogCapture log;
  auto reading = ItemGameContainer::JsonDecode(
      R"({"songs":[{"path":"/m/a.mp3","type":"Video","pathJson":"kept"},{"path":"/m/b.mp3"},)"
      R"({"path":"/m/a.mp3","name":"second"}]})");
  ASSERT_TRUE(reading.complete()) << reading.error;
  EXPECT_EQ(PathsOf(reading.songs), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
  EXPECT_EQ(reading.songs[0]->name, "") << "the first occurrence wins";
  EXPECT_EQ(reading.songs[0]->type, "Video");
  EXPECT_EQ(reading.songs[0]->pathJson, "kept");
  EXPECT_EQ(reading.songs[0]->theme, -1);
  EXPECT_EQ(log->Count("Duplicate: /m/a.mp3"), 1);
  EXPECT_FALSE(prefs.HasKey("TypeSong/m/a.mp3")) << "the local list consults no stored type";
}

TEST_F(SongListTest, BrokenListsKeepTheSongsReadBeforeTheFault) {
  // `paths` are the songs expected to survive, and `complete` is false when the reading met a
  // fault.
  struct Case {
    const char* text;
    std::vector<std::string> paths;
    bool complete;
  };
  // A missing "songs" member is an empty list, not a fault. Text that breaks off yields no songs,
  // even though its first entry is whole. A wrong value in well-formed text stops the reading at
  // that entry: a.mp3 is kept, while c.mp3 after the fault is lost.
  const Case cases[] = {
      {R"({"other":[]})", {}, true},
      {R"({"songs":[{"path":"a.mp3"},)", {}, false},
      {R"([1,2])", {}, false},
      {R"({"songs":{"path":"a.mp3"}})", {}, false},
      {R"({"songs":[{"path":"a.mp3"},{"path":7},{"path":"c.mp3"}]})", {"a.mp3"}, false},
  };
  for (const Case& c : cases) {
    auto reading = ItemGameContainer::JsonDecode(c.text);
    EXPECT_EQ(PathsOf(reading.songs), c.paths) << c.text;
    EXPECT_EQ(reading.complete(), c.complete) << c.text;
  }
}

// One song for each state of the stored type: v.mp3 has "Open", which beats the catalogue's
// "Video"; c.mp3 has an empty text, so "Currency" applies and is stored; n.mp3 has no entry and
// gets "Video" stored.
TEST_F(SongListTest, TheCatalogueBuildsLocalPathsAndSettlesEachType) {
  ASSERT_TRUE(prefs.SetString("TypeSongv.mp3", "Open"));
  ASSERT_TRUE(prefs.SetString("TypeSongc.mp3", ""));
  auto songs = SongDataContainer::DataDecode(
      R"({"songs":[{"path":"v.mp3","type":"Video"},{"path":"c.mp3","type":"Currency","currency":300},)"
      R"({"path":"n.mp3","type":"Video","pathJson":"/elsewhere.json"}]})");
  ASSERT_EQ(PathsOf(songs), (std::vector<std::string>{"v.mp3", "c.mp3", "n.mp3"}));
  EXPECT_EQ(songs[0]->type, "Open") << "a stored type wins";
  EXPECT_EQ(songs[1]->type, "Currency") << "an empty stored text counts as none";
  EXPECT_EQ(prefs.GetString("TypeSongc.mp3"), "Currency");
  EXPECT_EQ(prefs.GetString("TypeSongn.mp3"), "Video") << "the effective type is stored";
  EXPECT_EQ(songs[2]->pathDefine, "n");
  EXPECT_EQ(songs[2]->pathJson, folder / "Song/n.json") << "paths are rebuilt, not taken from the list";
  EXPECT_EQ(songs[2]->pathMp3, folder / "Song/n.mp3");
}

// A negative price would pay the buyer. Both lists read such a song as one without a price.
TEST_F(SongListTest, NegativePricesAreRefusedWithALogLine) {
  // The song itself stays in the list and keeps its type; only the price becomes 0, so -500 reads
  // as 0 while 300 is left alone. The local list is tried with the lowest 32-bit integer.
  ScopedLogCapture log;
  auto official = SongDataContainer::DataDecode(
      R"({"songs":[{"path":"a.mp3","type":"Currency","currency":-500},{"path":"b.mp3","type":"Currency","currency":300},)"
      R"({"path":"c.mp3","type":"Currency","currency":0}]})");
  ASSERT_EQ(PathsOf(official), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
  EXPECT_EQ(official[0]->currency, 0);
  EXPECT_EQ(official[0]->type, "Currency");
  EXPECT_EQ(official[1]->currency, 300);
  auto local = ItemGameContainer::JsonDecode(R"({"songs":[{"path":"/m/x.mp3","currency":-2147483648}]})");
  ASSERT_TRUE(local.complete()) << local.error;
  EXPECT_EQ(local.songs[0]->currency, 0);
  EXPECT_EQ(log->Count("Price refused, it is below 0: a.mp3 (-500)"), 1);
  EXPECT_EQ(log->Count("Price refused, it is below 0: /m/x.mp3 (-2147483648)"), 1);
  EXPECT_FALSE(log->ContainsSubstring("b.mp3"));
}

// An empty text, a member name without quotes and one with a capital S all count as a catalogue
// without songs, and none of them is logged.
TEST_F(SongListTest, CatalogueTextsWithoutTheQuotedMemberNameAreEmpty) {
  ScopedLogCapture log;
  for (const char* text : {"", "{songs:[{\"path\":\"a.mp3\"}]}", "{\"Songs\":[{\"path\":\"a.mp3\"}]}"}) {
    EXPECT_TRUE(SongDataContainer::DataDecode(text).empty()) << text;
  }
  EXPECT_TRUE(log->Lines().empty());
}

// The fault's index counts entries of the text from 0, including the skipped duplicate: songs[3]
// is the fourth entry although only two songs were kept.
TEST_F(SongListTest, CatalogueDuplicatesAndFaultsAreLogged) {
  ScopedLogCapture log;
  auto songs = SongDataContainer::DataDecode(
      R"({"songs":[{"path":"a.mp3","name":"first"},{"path":"a.mp3","name":"second"},{"path":"b.mp3"},{"theme":"x"}]})");
  EXPECT_EQ(PathsOf(songs), (std::vector<std::string>{"a.mp3", "b.mp3"}));
  EXPECT_EQ(songs[0]->name, "first");
  EXPECT_EQ(log->Count("Duplicate: a.mp3"), 1);
  EXPECT_TRUE(log->ContainsSubstring("songs[3]: theme")) << "the fault is named";
}

// A name is refused for what it would lead to, not for how it looks: two dots inside a
// file's name are as good as one.
TEST_F(SongListTest, CataloguePathsThatLeaveTheSongFolderAreSkippedAndDottedNamesKept) {
  // Any separator disqualifies a path, even in a/../b.mp3, which would end up inside the folder
  // again, and so do the empty name and the bare dot names. Dots elsewhere in a name, including at
  // its start, are fine.
  const std::vector<std::string> leaving = {"../../etc/passwd.mp3", "/abs/x.mp3", "sub\\x.mp3", "..", ".", "", "a/../b.mp3"};
  const std::vector<std::string> kept = {"ok.mp3", "Hello..World.mp3", "..mp3", "Wait...mp3", ".hidden.mp3"};
  std::string json = R"({"songs":[)";
  // The refused paths come first, so finding the others in the result also proves that a refusal
  // does not end the reading.
  for (const auto* list : {&leaving, &kept})
    for (const std::string& path : *list) {
      std::string quoted;
      // A backslash must be doubled inside a JSON string: sub\x.mp3 is written as sub\\x.mp3 and
      // read back with one.
      for (const char c : path) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
      json += R"({"path":")" + quoted + R"("},)";
    }
  // Each entry was written with a comma after it; the last comma becomes the closing bracket, and
  // the brace is added in the call below.
  json.back() = ']';
  ScopedLogCapture log;
  auto songs = SongDataContainer::DataDecode(json + "}");
  EXPECT_EQ(PathsOf(songs), kept);
  for (const std::string& bad : leaving) {
    EXPECT_TRUE(log->Contains("Song skipped, its path is not a file name: " + bad)) << bad;
    // A refused song must not leave a type in the preferences either.
    EXPECT_FALSE(prefs.HasKey("TypeSong" + bad)) << bad;
  }
  EXPECT_EQ(songs[1]->pathMp3, ConstraintsProperty::PathSong() + "Hello..World.mp3");
}

// Removing from the middle must close the gap in order: filling it with the last song would give
// a, d, c. Find("d") afterwards checks that lookups still hit the right song once its position has
// moved.
TEST(SongDictionaryTest, KeepsInsertionOrderAcrossRemovals) {
  SongDictionary songs;
  for (const char* path : {"a", "b", "c", "d"}) {
    auto song = std::make_shared<ItemGame>();
    song->path = path;
    ASSERT_TRUE(songs.Add(song));
  }
  auto again = std::make_shared<ItemGame>();
  again->path = "b";
  EXPECT_FALSE(songs.Add(again));
  EXPECT_TRUE(songs.Remove("b"));
  EXPECT_FALSE(songs.Remove("b"));
  EXPECT_EQ(PathsOf(songs), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(songs.Find("d")->path, "d");
  EXPECT_EQ(songs.Find("b"), nullptr);
}

}  // namespace
}  // namespace trilane
