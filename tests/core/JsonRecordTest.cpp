/*
 * Reads a list in two steps: first into raw JsonValue elements, then each element into an
 * ItemGame, so that one bad entry costs only itself and not the whole list.
 */
#include <gtest/gtest.h>

#include "core/ItemGame.h"
#include "platform/Json.h"

namespace trilane {

// A list kept as parsed values, so each element can be read (and fail) on its own.
struct RawSongList {
  std::vector<JsonValue> songs;
  double rate = 1.5;
};
TRILANE_JSON_FIELDS(RawSongList, songs, rate);

namespace {

TEST(JsonRecordTest, ParsedValuesLetAListBeReadElementByElement) {
  auto list = Json::Read<RawSongList>(R"({"songs":[{"path":"a.mp3","theme":2},{"path":7},{"path":"c.mp3"}]})");
  ASSERT_TRUE(list) << list.error();
  EXPECT_EQ(list.value().rate, 1.5) << "missing member keeps its default";
  std::vector<std::string> read;
  std::vector<std::string> errors;
  for (const JsonValue& element : list.value().songs) {
    ItemGame song;
    // The second element holds a number as its path: it fails here alone, and the loop goes on to
    // c.mp3.
    if (Status s = Json::ReadValue(element, song); s) {
      read.push_back(song.path);
    } else {
      errors.push_back(s.error());
    }
  }
  EXPECT_EQ(read, (std::vector<std::string>{"a.mp3", "c.mp3"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"path: expected a string, found a number"}));

  auto written = Json::Write(list.value());
  ASSERT_TRUE(written) << written.error();
  // The unreadable element is written back unchanged, and rate appears although the input lacked
  // it.
  EXPECT_EQ(written.value(), R"({"songs":[{"path":"a.mp3","theme":2},{"path":7},{"path":"c.mp3"}],"rate":1.5})");
}

}  // namespace
}  // namespace trilane
