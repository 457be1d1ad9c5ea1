// trilane-save from the command line: dump and from-json, and their refusals.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "backends/nrbf/NrbfSerializer.h"
#include "tests/support/Command.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::RunCommand;

// The two literals are joined by the compiler, so TRILANE_BIN_DIR must be defined as a quoted
// string.
const std::string kTool = TRILANE_BIN_DIR "/trilane-save";

// The tool runs as a separate process, so files in the temporary folder are the sole link with it.
// The serializer makes its input and decodes its output without going through JSON.
class SaveToolTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  NrbfSerializer serializer;
};

TEST_F(SaveToolTest, DumpThenFromJsonGivesBackTheSameFile) {
  SongsNotes songs;
  // The notes hold the values a text format loses most easily: the integer extremes, minus zero,
  // NaN, both infinities, and the smallest and largest floats. The key adds a non-ASCII letter and
  // quotes that JSON must escape.
  songs["/storage/emulated/0/Music/Café \"live\".mp3"] = {
      NoteData{0.1f, INT_MIN, -0.0f, 1, 2, true, false, INT_MAX},
      NoteData{std::numeric_limits<float>::quiet_NaN(), 3, std::numeric_limits<float>::infinity(), 4, 5, false, true, 6},
      NoteData{std::numeric_limits<float>::denorm_min(), 7, -std::numeric_limits<float>::infinity(), 8, 9, true, true, 10},
      NoteData{std::numeric_limits<float>::max(), 11, std::numeric_limits<float>::lowest(), 12, 13, false, false, 14}};
  // A song without notes must come back as an empty list and not disappear.
  songs["/b.mp3"] = {};
  const std::string original = folder.Write("UserData.data", serializer.Serialize(songs).value());

  // Paths are wrapped in single quotes for the shell, which copes with spaces but not with a
  // single quote inside the path.
  const auto dump = RunCommand("'" + kTool + "' dump '" + original + "'");
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // The comma is part of the search: it shows that the float is printed as 0.1 and not with the
  // further digits of its exact value, such as 0.100000001.
  EXPECT_NE(dump.out.find("\"timeAppear\": 0.1,"), std::string::npos) << dump.out;
  // JSON has no number for NaN, so it travels as a string that from-json must turn back into the
  // float.
  EXPECT_NE(dump.out.find("\"timeAppear\": \"NaN\""), std::string::npos);
  EXPECT_NE(dump.out.find("\"nodeID\": -2147483648"), std::string::npos);
  EXPECT_NE(dump.out.find("Café \\\"live\\\".mp3"), std::string::npos);

  const std::string json = folder.Write("record.json", dump.out);
  const auto made = RunCommand("'" + kTool + "' from-json '" + json + "' '" + (folder / "again.data") + "'");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // Compares bytes, not values: minus zero equals zero and NaN differs from itself, so comparing
  // floats would miss one loss and report another that did not happen.
  EXPECT_EQ(test_support::ReadWhole(folder / "again.data"), test_support::ReadWhole(original));
}

// Every text that rounds to a finite float is that float, rounded once from the text.
TEST_F(SaveToolTest, EveryNumberThatRoundsToAFiniteFloatIsRead) {
  const float max = std::numeric_limits<float>::max();
  // Each row sits on an edge of rounding. 16777217 is 2^24 + 1, halfway between two floats, and
  // goes to the even one, 16777216; 1e-50 is under half the smallest float and becomes 0 without
  // being refused.
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {"3.4028235e+38", max},
      {"-3.4028235e+38", -max},
      {"3.40282356e38", max},  // just below the midpoint to the next power of two
      {"340282346638528859811704183484516925440", max},  // too long for a 64-bit integer
      {"1e-45", std::numeric_limits<float>::denorm_min()},
      {"1e-50", 0.0f},
      {"16777217", 16777216.0f},
      {"9007199254740993", 9007199254740992.0f},  // one rounding from the integer, not two
      {"0.1", 0.1f},
  };
  for (const auto& c : cases) {
    // The note gives timeAppear and nothing else, so this also relies on the tool accepting notes
    // whose other members are left out.
    const std::string json =
        folder.Write("one.json", std::string(R"({"songsNotes": {"/a.mp3": [{"timeAppear": )") + c.text + "}]}}");
    const auto made = RunCommand("'" + kTool + "' from-json '" + json + "' '" + (folder / "one.data") + "'");
    ASSERT_EQ(made.exitCode, 0) << c.text << " -> " << made.err;
    Result<StoredSongsNotes> record = serializer.Deserialize(test_support::ReadWhole(folder / "one.data"));
    ASSERT_TRUE(record) << c.text;
    // An exact comparison on purpose: a result one float away would mean the text was rounded
    // twice.
    EXPECT_EQ(record.value()->at("/a.mp3").at(0).timeAppear, c.expected) << c.text;
  }
}

TEST_F(SaveToolTest, ANullDictionaryRoundTrips) {
  const std::string json = folder.Write("null.json", R"({"songsNotes": null})");
  ASSERT_EQ(RunCommand("'" + kTool + "' from-json '" + json + "' '" + (folder / "null.data") + "'").exitCode, 0);
  const auto dump = RunCommand("'" + kTool + "' dump '" + (folder / "null.data") + "'");
  // The whole output is compared, which fixes the one-space indent and the final line break as
  // well as the null.
  EXPECT_EQ(dump.out, "{\n \"songsNotes\": null\n}\n");
}

TEST_F(SaveToolTest, BadFilesAreRefusedWithAMessageAndNothingWritten) {
  // The space after \x02 is needed: a hex escape takes in all hex digits that follow, and "def"
  // would otherwise become part of it.
  const std::string garbage = folder.Write("garbage.data", "\x01\x02 definitely not a save");
  const auto dump = RunCommand("'" + kTool + "' dump '" + garbage + "'");
  EXPECT_NE(dump.exitCode, 0);
  EXPECT_TRUE(dump.out.empty());
  EXPECT_NE(dump.err.find("garbage.data: the save data is malformed"), std::string::npos) << dump.err;

  EXPECT_NE(RunCommand("'" + kTool + "' dump '" + (folder / "missing.data") + "'").exitCode, 0);

  // The target exists beforehand, so a refusal that had already opened or emptied it would show as
  // changed content.
  const std::string out = folder.Write("keep.data", "previous save");
  // The limits are hit closely: 2147483648 is one more than the largest int, and -3.4028236e38
  // lies just past the point where rounding gives infinity, while 3.40282356e38 is still accepted
  // above. The nodeID row also fixes the path that leads to the faulty value.
  const struct {
    const char* json;
    const char* message;
  } bad[] = {
      {"{\"songsNotes\": ", "not valid JSON"},
      {"[]", "expected an object"},
      {"{}", "it has no songsNotes"},
      {R"({"songsNotes": {"/a.mp3": [{"nodeID": 1.5}]}})", "songsNotes[\"/a.mp3\"][0].nodeID: expected a whole number"},
      {R"({"songsNotes": {"/a.mp3": [{"nodeID": 2147483648}]}})", "out of range"},
      {R"({"songsNotes": {"/a.mp3": [{"timeAppear": 1e39}]}})", "out of range"},
      {R"({"songsNotes": {"/a.mp3": [{"duration": -3.4028236e38}]}})", "out of range"},
      {R"({"songsNotes": {"/a.mp3": [{"isSlash": 1}]}})", "expected true or false"},
      {R"({"songsNotes": {"/a.mp3": {}}})", "expected an array of notes"},
  };
  for (const auto& c : bad) {
    const std::string json = folder.Write("bad.json", c.json);
    const auto made = RunCommand("'" + kTool + "' from-json '" + json + "' '" + out + "'");
    EXPECT_NE(made.exitCode, 0) << c.json;
    EXPECT_NE(made.err.find(c.message), std::string::npos) << c.json << " -> " << made.err;
    EXPECT_EQ(test_support::ReadWhole(out), "previous save") << c.json;
  }
}

}  // namespace
}  // namespace trilane
