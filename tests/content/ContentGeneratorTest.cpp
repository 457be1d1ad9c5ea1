#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"

namespace trilane {

namespace {

namespace fs = std::filesystem;
namespace folders = content_folders;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class TemporaryFolder {
 public:
  TemporaryFolder() : path_(fs::temp_directory_path() / ("trilane-content-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string Generator() { return (folders::Bin() / "trilane-content").string(); }

}  // namespace

// The build generated its content with the default seed; a second run must give the same
// files byte for byte, charts, catalogue and audio alike, or the packaged catalogue and the
// served songs could drift apart.
TEST(ContentGenerator, SameSeedGivesTheSameFilesAsTheBuild) {
  TemporaryFolder out;
  const auto run = ChildProcess::Run({Generator(), out.path().string(), "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const auto& [mine, built] : {std::pair{out.path() / "content", folders::Served()},
                                    std::pair{out.path() / "assets", folders::Assets()}}) {
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(mine)) {
      SCOPED_TRACE(entry.path().filename());
      ++files;
      const fs::path other = built / entry.path().filename();
      ASSERT_TRUE(fs::exists(other));
      EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(other)) << "differs from the build's copy";
      EXPECT_NE(entry.path().extension(), ".part") << "a temporary file was left behind";
    }
    EXPECT_GT(files, 10u);
  }
}

TEST(ContentGenerator, RefusesAnOutputPathItCannotWriteWithAClearError) {
  TemporaryFolder out;
  const fs::path blocker = out.path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  const auto run = ChildProcess::Run({Generator(), blocker.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("trilane-content: cannot create the output folders"), std::string::npos) << run.output;
  EXPECT_EQ(ReadBytes(blocker), "x") << "the file in the way was touched";
}

}  // namespace trilane
