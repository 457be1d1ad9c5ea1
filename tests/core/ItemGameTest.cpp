/*
 * Fixes what a song record holds after default construction, after construction from arguments and
 * after a trip through JSON. The type argument can be overruled: the constructor looks in the
 * preference store for one saved under the song's path, so those tests run on the fixture's store.
 */
#include <gtest/gtest.h>

#include "core/ItemGame.h"
#include "core/SONGTYPE.h"
#include "core/StringUtility.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using ItemGameTest = CoreFixture;

TEST_F(ItemGameTest, DefaultRecordIsAnOpenSongWithoutTheme) {
  const ItemGame song;
  EXPECT_EQ(song.type, "Open");
  EXPECT_EQ(song.theme, -1);
  EXPECT_TRUE(song.path.empty() && song.name.empty() && song.pathMp3.empty() && song.pathDefine.empty());
  EXPECT_EQ(song.currency, 0);
  EXPECT_FALSE(song.isLocalSong);
}

TEST_F(ItemGameTest, ConstructorTakesTheGivenTypeWithoutStoringIt) {
  const ItemGame song("a.mp3", "A", 120, "Video", 3, false);
  EXPECT_EQ(song.path, "a.mp3");
  EXPECT_EQ(song.name, "A");
  EXPECT_EQ(song.currency, 120);
  EXPECT_EQ(song.type, "Video");
  EXPECT_EQ(song.theme, 3);
  EXPECT_TRUE(song.pathMp3.empty());
  // The key is TypeSong followed by the path. Its absence shows that constructing a record does
  // not save the type it was given.
  EXPECT_FALSE(prefs.HasKey("TypeSonga.mp3"));
}

TEST_F(ItemGameTest, StoredTypeWinsOverTheGivenOne) {
  ASSERT_TRUE(prefs.SetString("TypeSonga.mp3", "Open"));
  EXPECT_EQ(ItemGame("a.mp3", "A", 0, "Video", 1, false).type, "Open");
  // b.mp3 has no stored type, so the argument stands; a stored type holds for one path only.
  EXPECT_EQ(ItemGame("b.mp3", "B", 0, "Video", 1, false).type, "Video");
}

TEST_F(ItemGameTest, LocalSongPlaysItsDeviceFile) {
  const ItemGame song("/music/Été 🎵.mp3", "Été", 0, ToString(SONGTYPE::Open), 2, true);
  // The path is copied to pathMp3 because the last argument is true; with false, as for a.mp3
  // above, pathMp3 stays empty.
  EXPECT_EQ(song.pathMp3, "/music/Été 🎵.mp3");
  EXPECT_TRUE(song.isLocalSong);
}

TEST(SongTypeTest, NamesAreTheTypeTexts) {
  EXPECT_EQ(ToString(SONGTYPE::Open), StringUtility::TypeSongOpen);
  EXPECT_EQ(ToString(SONGTYPE::Video), StringUtility::TypeSongVideo);
  EXPECT_EQ(ToString(SONGTYPE::Currency), StringUtility::TypeSongCurrency);
  // The capital L is part of the text, whatever the spelling of the constant's name.
  EXPECT_EQ(ToString(SONGTYPE::UpLoad), "UpLoad");
  EXPECT_EQ(ToString(SONGTYPE::UpLoad), StringUtility::TypeSongUpload);
}

TEST(ItemGameJsonTest, MissingMembersKeepTheDefaultsAndUnknownOnesAreIgnored) {
  auto song = Json::Read<ItemGame>(R"({"path":"x.mp3","currency":40,"extra":{"deep":[1,2]},"isLocalSong":true})");
  ASSERT_TRUE(song) << song.error();
  EXPECT_EQ(song.value().path, "x.mp3");
  EXPECT_EQ(song.value().currency, 40);
  EXPECT_TRUE(song.value().isLocalSong);
  EXPECT_EQ(song.value().type, "Open");
  EXPECT_EQ(song.value().theme, -1);
}

TEST(ItemGameJsonTest, WritesEveryMemberInDeclarationOrderWithoutWhiteSpace) {
  ItemGame song;
  song.path = "/m/\"Q\" é.mp3";
  song.name = "Q";
  song.theme = 4;
  song.isLocalSong = true;
  song.pathMp3 = song.path;
  auto text = Json::Write(song);
  ASSERT_TRUE(text) << text.error();
  // Compared as a whole string, so a new, renamed or moved member fails here. Quotes come out
  // escaped, slashes and é as they are, and a zero float as 0.0.
  EXPECT_EQ(text.value(),
            R"({"path":"/m/\"Q\" é.mp3","name":"Q","desc":"","currency":0,"type":"Open","theme":4,)"
            R"("isLocalSong":true,"label":"","pathDefine":"","pathMp3":"/m/\"Q\" é.mp3","pathJson":"",)"
            R"("pathJsonArcher":"","downloadProgress":0.0,"tags":""})");
  auto back = Json::Read<ItemGame>(text.value());
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value().path, song.path);
}

}  // namespace
}  // namespace trilane
