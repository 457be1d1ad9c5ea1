#include <gtest/gtest.h>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"
#include "tests/support/TempFolder.h"

namespace trilane {

namespace {

namespace fs = std::filesystem;
namespace folders = content_folders;
using test_support::ReadWhole;
using test_support::TempFolder;

std::string Generator() { return (folders::Bin() / "trilane-content").string(); }

}  // namespace

// The build generated its content with the default seed; a second run must give the same
// files byte for byte, charts, catalogue and audio alike, or the packaged catalogue and the
// served songs could drift apart.
TEST(ContentGenerator, SameSeedGivesTheSameFilesAsTheBuild) {
  TempFolder out;
  const auto run = ChildProcess::Run({Generator(), out.path(), "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const auto& [mine, built] : {std::pair{fs::path(out / "content"), folders::Served()},
                                    std::pair{fs::path(out / "assets"), folders::Assets()}}) {
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(mine)) {
      SCOPED_TRACE(entry.path().filename());
      ++files;
      const fs::path other = built / entry.path().filename();
      ASSERT_TRUE(fs::exists(other)) << "a file the build does not have (a temporary one left behind?)";
      EXPECT_TRUE(ReadWhole(entry.path()) == ReadWhole(other)) << "differs from the build's copy";
    }
    EXPECT_GT(files, 10u);
  }
}

TEST(ContentGenerator, RefusesAnOutputPathItCannotWriteWithAClearError) {
  TempFolder out;
  const std::string blocker = out.Write("not-a-folder", "x");
  const auto run = ChildProcess::Run({Generator(), blocker});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("trilane-content: cannot create the output folders"), std::string::npos) << run.err;
  EXPECT_EQ(ReadWhole(blocker), "x") << "the file in the way was touched";
}

}  // namespace trilane
