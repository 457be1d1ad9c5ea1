/*
 * Holds the reading and writing of note charts to exact results: values, order, output text and
 * error messages. Reading is lenient about what is absent or unknown but strict about the type and
 * range of known members, and such an error gives the path to the member, as in
 * noteDatas[1].timeAppear. A result is tested for success before its value or error is taken,
 * hence the ASSERT lines in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/SongJson.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

TEST(SongJsonTest, NotesWithOnlyTimeAppearReadTheRestAsZero) {
  auto chart = SongJson::FromText(R"({"noteDatas":[{"timeAppear":1.25},{"timeAppear":2}]})");
  ASSERT_TRUE(chart) << chart.error();
  ASSERT_EQ(chart.value().noteDatas.size(), 2u);
  // Comparing whole notes covers the fields the text leaves out. 1.25 and 2 are exact in binary,
  // so comparing the floats with == holds.
  NoteData expected;
  expected.timeAppear = 1.25f;
  EXPECT_EQ(chart.value().noteDatas[0], expected);
  expected.timeAppear = 2;
  EXPECT_EQ(chart.value().noteDatas[1], expected);
}

TEST(SongJsonTest, NotesOutOfOrderStayInFileOrder) {
  auto chart = SongJson::FromText(
      R"({"noteDatas":[{"timeAppear":3.0},{"timeAppear":1.0},{"timeAppear":9.5},{"timeAppear":4.0}]})");
  ASSERT_TRUE(chart) << chart.error();
  std::vector<float> times;
  for (const NoteData& note : chart.value().noteDatas) times.push_back(note.timeAppear);
  EXPECT_EQ(times, (std::vector<float>{3.0f, 1.0f, 9.5f, 4.0f}));
  // The last note in the file is at 4.0 though the latest is at 9.5: code that wants the end of a
  // chart cannot take it from back().
  EXPECT_EQ(chart.value().noteDatas.back().timeAppear, 4.0f);
}

TEST(SongJsonTest, UnknownMembersAreIgnoredAndAMissingListIsEmpty) {
  auto chart = SongJson::FromText(
      R"({"version":2,"noteDatas":[{"timeAppear":1,"colour":"red","nested":{"a":[null]}}],"meta":null})");
  ASSERT_TRUE(chart) << chart.error();
  EXPECT_EQ(chart.value().noteDatas.size(), 1u);
  auto empty = SongJson::FromText(R"({"other":[]})");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty.value().noteDatas.empty());
}

TEST(SongJsonTest, EveryFieldRoundTripsWithShortFloats) {
  SongJson chart;
  // The braces fill the fields in the order in which the text below lists them. 0.1f comes out as
  // 0.1, the shortest text that reads back to the same float, and not as 0.10000000149.
  chart.noteDatas.push_back({0.1f, 3, 0.35f, 2, 7, true, false, 11});
  chart.noteDatas.push_back({1234.567f, -1, 0, 0, 0, false, true, 0});
  auto text = chart.ToText();
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text.value(),
            R"({"noteDatas":[{"timeAppear":0.1,"nodeID":3,"duration":0.35,"stringIndex":2,"noteOrder":7,)"
            R"("isSlash":true,"isShake":false,"numberNoteID":11},{"timeAppear":1234.567,"nodeID":-1,)"
            R"("duration":0.0,"stringIndex":0,"noteOrder":0,"isSlash":false,"isShake":true,"numberNoteID":0}]})");
  auto back = SongJson::FromText(text.value());
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value().noteDatas, chart.noteDatas);
}

TEST(SongJsonTest, BadChartsAreErrorsNamingWhatIsWrong) {
  // Numbers fail in two ways: 18E662 is too large even for a double and fails in parsing, with no
  // member named, while 1e39 fits a double but not a float (at most about 3.4e38) and is reported
  // with its path. 4294967296 is 2^32, past a 32-bit int.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"noteDatas":[{"timeAppear":1.0},)", "malformed JSON"},
      {R"({noteDatas:[]})", "malformed JSON"},
      {R"({"noteDatas":[]} trailing)", "malformed JSON"},
      {"", "malformed JSON"},
      {R"({"noteDatas":[{"timeAppear":18E662}]})", "malformed JSON: number overflow"},
      {R"([{"timeAppear":1.0}])", "document: expected an object, found an array"},
      {R"({"noteDatas":{"timeAppear":1}})", "noteDatas: expected an array, found an object"},
      {R"({"noteDatas":[{"timeAppear":1},{"timeAppear":"2.5"}]})", "noteDatas[1].timeAppear: expected a number"},
      {R"({"noteDatas":[{"timeAppear":1,"isSlash":1}]})", "noteDatas[0].isSlash: expected true/false"},
      {R"({"noteDatas":[{"nodeID":1.5}]})", "noteDatas[0].nodeID: expected an integer"},
      {R"({"noteDatas":[{"nodeID":4294967296}]})", "noteDatas[0].nodeID: integer out of range"},
      {R"({"noteDatas":[{"timeAppear":1e39}]})", "noteDatas[0].timeAppear: number out of range"},
      {R"({"noteDatas":[{"timeAppear":null}]})", "noteDatas[0].timeAppear: expected a number, found null"},
      {R"({"noteDatas":[7]})", "noteDatas[0]: expected an object, found a number"},
  };
  for (const auto& [text, error] : cases) {
    auto chart = SongJson::FromText(text);
    ASSERT_FALSE(chart) << text;
    EXPECT_NE(chart.error().find(error), std::string::npos) << text << " gave: " << chart.error();
  }
}

TEST(SongJsonTest, AFailedReadLeavesTheRecordAsItWas) {
  SongJson chart;
  chart.noteDatas.push_back({5, 1, 0, 0, 0, false, false, 0});
  // The first note is good, the second is not. That the record keeps its one old note shows that
  // nothing is handed over until the whole text has been read.
  const Status read = Json::ReadInto(R"({"noteDatas":[{"timeAppear":1},{"timeAppear":true}]})", chart);
  EXPECT_FALSE(read);
  ASSERT_EQ(chart.noteDatas.size(), 1u);
  EXPECT_EQ(chart.noteDatas[0].timeAppear, 5);
}

TEST(SongJsonTest, NumbersThatJsonCannotHoldAreNotWritten) {
  SongJson chart;
  // A good note comes first, so the index 1 in the message proves that the faulty note is the one
  // named.
  chart.noteDatas.push_back({});
  chart.noteDatas.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, false, false, 0});
  auto text = chart.ToText();
  ASSERT_FALSE(text);
  EXPECT_NE(text.error().find("noteDatas[1].timeAppear"), std::string::npos) << text.error();
  // JSON has no literal for infinity either.
  chart.noteDatas[1].timeAppear = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(chart.ToText());
}

using SongJsonFileTest = CoreFixture;

TEST_F(SongJsonFileTest, ReadsAChartFileAndNamesTheFileOnError) {
  // Starts with a UTF-8 byte order mark, which the reader has to skip.
  const std::string good = folder.Write("Song/x.json", "\xEF\xBB\xBF{\"noteDatas\":[{\"timeAppear\":2.5}]}");
  auto chart = SongJson::ReadFile(good);
  ASSERT_TRUE(chart) << chart.error();
  EXPECT_EQ(chart.value().noteDatas.at(0).timeAppear, 2.5f);

  const std::string bad = folder.Write("Song/bad.json", "{\"noteDatas\":[");
  auto broken = SongJson::ReadFile(bad);
  ASSERT_FALSE(broken);
  // The parser's message is kept, with the path of the file put in front of it.
  EXPECT_NE(broken.error().find("chart " + bad + ": malformed JSON"), std::string::npos) << broken.error();

  auto missing = SongJson::ReadFile(folder / "Song/none.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find(folder / "Song/none.json"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace trilane
