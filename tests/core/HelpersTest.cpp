/*
 * Pins down how titles are cut and cleaned, when a folder counts as readable, and how a layer
 * spreads over a tree of objects. The text tests are plain tables of input, length and result. The
 * folder tests wrap the real file system in one that counts and can refuse, and put it into a copy
 * of the current platform, so the helper under test reaches it without being passed it.
 */
#include <gtest/gtest.h>

#include "core/ConstraintsProperty.h"
#include "core/Utf16Text.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

struct TextCase {
  std::string input;
  int length;
  std::string expected;
};

// The length limits the kept text only; the three dots come on top, and only when something was
// cut. The joined family is 2+1+2+1+2 = 8 units, so together with "a" it needs 9: at 3 just "a" is
// kept, at 9 all but "b". A length of zero or below keeps nothing.
TEST(TextHelpersTest, TruncateStringCountsUtf16UnitsAndNeverSplitsACharacter) {
  const TextCase cases[] = {
      {"abcdef", 6, "abcdef"},
      {"abcdef", 5, "abcde..."},
      {"", 0, ""},
      {"abc", 0, "..."},
      {"abc", -3, "..."},
      {"café au lait", 4, "café..."},                     // é is one unit
      {"日本語の歌", 5, "日本語の歌"},                     // CJK: one unit each
      {"日本語の歌", 3, "日本語..."},
      {"🎵🎵🎵", 6, "🎵🎵🎵"},                               // each note is two units
      {"🎵🎵🎵", 5, "🎵🎵..."},                             // the third would be cut in half
      {"Cafe\u0301 bar", 4, "Caf..."},                    // e + combining accent stay together
      {"a👩\u200D👩\u200D👧b", 3, "a..."},               // a joined family is one character
      {"a👩\u200D👩\u200D👧b", 9, "a👩\u200D👩\u200D👧..."},
      {"🇫🇷🇩🇪", 6, "🇫🇷..."},                           // a flag is a pair
      {"\xFF\xFE" "abc", 2, "\xFF\xFE..."},               // invalid bytes count one each, kept
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ConstraintsProperty::TruncateString(c.input, c.length), c.expected)
        << "\"" << c.input << "\" to " << c.length;
  }
}

TEST(TextHelpersTest, Utf16LengthOfMixedText) {
  // 1 + 1 + 1 for the first three characters and 2 for the note, a surrogate pair.
  EXPECT_EQ(Utf16Text::Length("a\u00E9\u65E5\U0001F3B5"), 5u);
  EXPECT_EQ(Utf16Text::Length("\xE6\x97"), 2u);  // a truncated sequence: two stray bytes
}

TEST(TextHelpersTest, FileNameToTitle) {
  // In the last row the note takes 2 units and the space 1, which leaves 26 of the 29 for x.
  const TextCase cases[] = {
      {"my_song-name,live.mp3", 29, "my song name live"},
      {"LOUD_TRACK.MP3", 29, "LOUD TRACK"},
      {"Mixed_Case.Mp3", 29, "Mixed Case.Mp3"},  // only the exact spellings go
      {"a--b__c.mp3", 29, "a  b  c"},            // spaces are neither collapsed nor trimmed
      {"x.mp3.MP3", 29, "x"},
      {"歌_名-ライブ.mp3", 29, "歌 名 ライブ"},
      {"Très_Long_Nom_De_Chanson_Française_2024.mp3", 29, "Très Long Nom De Chanson Fran..."},
      {"🎵_" + std::string(30, 'x') + ".mp3", 29, "🎵 " + std::string(26, 'x') + "..."},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ConstraintsProperty::FileNameToTitle(c.input, c.length), c.expected) << c.input;
  }
}

TEST(TextHelpersTest, PathDefineRemovesEveryLowerCaseExtensionInOnePass) {
  // x.mp.mp33 loses the .mp3 after x.mp, and the leftover 3 closes up to x.mp3, which stays.
  const std::pair<std::string, std::string> cases[] = {
      {"song.mp3", "song"},
      {"a.mp3b.mp3", "ab"},
      {"UP.MP3", "UP.MP3"},
      {"x.mp.mp33", "x.mp3"},  // what a removal uncovers is not removed again
      {"/music/My Song.mp3", "/music/My Song"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ConstraintsProperty::PathDefine(path), expected) << path;
}

// Counts listings, and refuses to list one chosen folder as a file system without
// permission would.
class ListingFileSystem final : public LocalFileSystem {
 public:
  std::string refused;
  mutable int listings = 0;
  [[nodiscard]] Result<std::vector<std::string>> ListDirectories(const std::string& path) const override {
    // Counted before the refusal, so a refused call counts too.
    ++listings;
    if (path == refused) return Result<std::vector<std::string>>::Failure("cannot list " + path + ": Permission denied");
    return LocalFileSystem::ListDirectories(path);
  }
};

class CanReadDirectoryTest : public CoreFixture {
 protected:
  ListingFileSystem listing;
  // Needs listing declared above it: the initialiser takes its address, and this scope ends before
  // listing is destroyed. Only files is swapped; the rest of the copied platform stays.
  ScopedPlatform withListing{[this] {
    Platform p = GetPlatform();
    p.files = &listing;
    return p;
  }()};
};

TEST_F(CanReadDirectoryTest, MissingFolderIsFalseWithoutListing) {
  EXPECT_FALSE(ConstraintsProperty::CanReadDirectory(folder / "missing"));
  EXPECT_EQ(listing.listings, 0);
}

TEST_F(CanReadDirectoryTest, RefusedListingIsFalse) {
  folder.Write("locked/inner/x.mp3", "");
  listing.refused = folder / "locked";
  EXPECT_FALSE(ConstraintsProperty::CanReadDirectory(folder / "locked"));
  // The refusal matches one exact path, so the folder inside is still listed; the two calls make
  // the count of 2.
  EXPECT_TRUE(ConstraintsProperty::CanReadDirectory(folder / "locked/inner"));
  EXPECT_EQ(listing.listings, 2);
}

TEST_F(CanReadDirectoryTest, AFileIsNotAFolder) {
  const std::string file = folder.Write("song.mp3", "x");
  EXPECT_FALSE(ConstraintsProperty::CanReadDirectory(file));
}

TEST(SetLayerRecursivelyTest, ReachesEveryDescendantHiddenOnesIncluded) {
  World world;
  GameObject* prop = world.CreateObject("Prop");
  GameObject* hidden = world.CreateObject("Hidden", prop);
  GameObject* deep = world.CreateObject("Deep", hidden);
  GameObject* sibling = world.CreateObject("Sibling", prop);
  GameObject* outside = world.CreateObject("Outside");
  hidden->SetActive(false);
  ConstraintsProperty::SetLayerRecursively(prop, ConstraintsProperty::layerTuto);
  // The literal 9 also pins the value of layerTuto.
  for (const GameObject* o : {prop, hidden, deep, sibling}) EXPECT_EQ(o->layer, 9) << o->name;
  EXPECT_EQ(outside->layer, 0);
  EXPECT_FALSE(hidden->activeSelf()) << "showing is not the helper's business";
  ConstraintsProperty::SetLayerRecursively(prop, ConstraintsProperty::layerDefault);
  EXPECT_EQ(deep->layer, 0);
  // Passes by returning: null has to be accepted.
  ConstraintsProperty::SetLayerRecursively(nullptr, 9);  // a prop the scene lacks
}

}  // namespace
}  // namespace trilane
