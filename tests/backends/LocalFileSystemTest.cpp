/*
 * Checks LocalFileSystem against real folders, links, pipes and devices, and the path check
 * IsInside on plain text. Each test that writes does so in its own temporary folder. Two rules run
 * through the cases: a write either replaces the whole file or leaves everything as it was, with
 * no temporary file behind, and a read takes plain files only. Failures come back as values,
 * several of them checked for naming the path, so a test reads the message instead of catching
 * anything.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/desktop/LocalFileSystem.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
using test_support::TempFolder;

// Keeps only the last part of each path and sorts, because a folder is listed in no fixed order.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& p : paths) names.push_back(fs::path(p).filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LocalFileSystemTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempFolder folder;
  LocalFileSystem files;
  const std::string path = folder / "Data/localsong.json";
  ASSERT_TRUE(files.CreateDirectory(folder / "Data/"));
  ASSERT_TRUE(files.WriteFile(path, std::string(100000, 'a')));
  // Nine bytes over a hundred thousand: a write in place would leave the old tail behind. The zero
  // byte shows that content is not cut like a C string.
  ASSERT_TRUE(files.WriteFile(path, std::string("short\0bin", 9)));
  EXPECT_EQ(ReadWhole(path), std::string("short\0bin", 9));
  auto read = files.ReadFile(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), std::string("short\0bin", 9));
  auto listed = files.ListFiles(folder / "Data");
  ASSERT_TRUE(listed);
  EXPECT_EQ(Names(listed.value()), std::vector<std::string>{"localsong.json"});
}

TEST(LocalFileSystemTest, AFailedWriteKeepsWhatWasThereAndSaysWhere) {
  TempFolder folder;
  LocalFileSystem files;
  const Status noFolder = files.WriteFile(folder / "Song/x.mp3", "data");
  ASSERT_FALSE(noFolder);
  EXPECT_NE(noFolder.error().find(folder / "Song/x.mp3"), std::string::npos) << noFolder.error();
  // A write does not create the folder it lacks; the caller has to do that first.
  EXPECT_FALSE(fs::exists(folder / "Song"));

  folder.Write("busy/keep.txt", "kept");
  const Status overFolder = files.WriteFile(folder / "busy", "data");  // a folder is in the way
  ASSERT_FALSE(overFolder);
  EXPECT_EQ(ReadWhole(folder / "busy/keep.txt"), "kept");
  auto listed = files.ListFiles(folder.path());
  ASSERT_TRUE(listed);
  // The folder "busy" is not listed as a file, so anything found here is a leftover. The message
  // calls front() only when the check fails, that is, when the list has an entry.
  EXPECT_TRUE(listed.value().empty()) << "temporary file left: " << listed.value().front();
}

// What a killed writer left is cleared by the next write of the same file; what a writer
// that may still run, or another file's writer, left stays.
TEST(LocalFileSystemTest, AWriteRemovesTheTemporaryFilesOfDeadWritersOfItsFile) {
  const pid_t child = ::fork();
  // Leaves by _exit so that the child does not run the test program's exit handlers or flush its
  // copied output buffers.
  if (child == 0) ::_exit(0);
  // Collected by waitpid below, since a child that has ended but was not waited for still holds
  // its process id and could pass for a living writer.
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string self = std::to_string(::getpid());
  const std::string parent = std::to_string(::getppid());

  TempFolder folder;
  LocalFileSystem files;
  // The names carry the writer's process id and a number. Only the two with the dead id and this
  // file's name may go; this process and its parent are alive, "x" is no process id, and the last
  // two belong to something else.
  for (const std::string& name : std::vector<std::string>{"UserData.data.tmp-" + dead + "-0", "UserData.data.tmp-" + dead + "-7",
                                  "UserData.data.tmp-" + self + "-99", "UserData.data.tmp-" + parent + "-0",
                                  "UserData.data.tmp-x-0", "Other.data.tmp-" + dead + "-0", "UserData.data.bak"})
    folder.Write(name, "leftover");
  ASSERT_TRUE(files.WriteFile(folder / "UserData.data", "record"));
  auto listed = files.ListFiles(folder.path());
  ASSERT_TRUE(listed);
  std::vector<std::string> kept{"Other.data.tmp-" + dead + "-0", "UserData.data", "UserData.data.bak",
                                 "UserData.data.tmp-" + parent + "-0", "UserData.data.tmp-" + self + "-99",
                                 "UserData.data.tmp-x-0"};
  std::sort(kept.begin(), kept.end());  // listed by name, and the process ids order either way
  EXPECT_EQ(Names(listed.value()), kept);
}

TEST(LocalFileSystemTest, ListsSubfoldersAndFilesSeparately) {
  TempFolder folder;
  folder.Write("music/a.mp3", "");
  folder.Write("music/b.MP3", "");
  folder.Write("music/Album/c.mp3", "");
  folder.Write("music/.hidden/d.mp3", "");
  // A link to a folder is listed with the folders, not with the files.
  fs::create_symlink(folder / "music/Album", folder / "music/Link");
  LocalFileSystem files;
  auto dirs = files.ListDirectories(folder / "music");
  auto found = files.ListFiles(folder / "music");
  ASSERT_TRUE(dirs && found);
  EXPECT_EQ(Names(dirs.value()), (std::vector<std::string>{".hidden", "Album", "Link"}));
  // The song inside Album is absent, as listing does not go down into subfolders. Hidden folders
  // are not left out of the list above.
  EXPECT_EQ(Names(found.value()), (std::vector<std::string>{"a.mp3", "b.MP3"}));
  EXPECT_EQ(fs::path(found.value().front()).parent_path(), fs::path(folder / "music")) << "full paths";

  // A missing folder, or a file given as one, is an error and not an empty list.
  EXPECT_FALSE(files.ListDirectories(folder / "none"));
  EXPECT_FALSE(files.ListFiles(folder / "music/a.mp3"));
}

TEST(LocalFileSystemTest, FoldersFilesAndDeletes) {
  TempFolder folder;
  LocalFileSystem files;
  EXPECT_TRUE(files.CreateDirectory(folder / "a/b/c"));
  // Creating a folder that exists succeeds, so callers need not check first. Where a file has the
  // name, as further down, it fails.
  EXPECT_TRUE(files.CreateDirectory(folder / "a/b/c"));
  EXPECT_TRUE(files.DirectoryExists(folder / "a/b/c"));
  EXPECT_FALSE(files.FileExists(folder / "a/b/c"));
  const std::string file = folder.Write("a/f.json", "{}");
  EXPECT_TRUE(files.FileExists(file));
  EXPECT_FALSE(files.CreateDirectory(file));
  EXPECT_FALSE(files.ReadFile(folder / "a/b"));
  // Deleting is for files only; a folder is refused and stays.
  EXPECT_FALSE(files.DeleteFile(folder / "a/b"));
  EXPECT_TRUE(files.DeleteFile(file));
  EXPECT_FALSE(files.FileExists(file));
  EXPECT_TRUE(files.DeleteFile(file)) << "deleting what is gone succeeds";
  auto missing = files.ReadFile(file);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find(file), std::string::npos);
}

// Only a plain file is read: a device reads for ever (or, as /dev/null, as nothing), a pipe
// waits for a writer, a folder has no content. Each is refused at once, naming what it is.
TEST(LocalFileSystemTest, ReadsPlainFilesOnlyAndSaysWhatElseItWasGiven) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  // Named like a file, so the refusal has to come from what it is and not from its name.
  fs::create_directories(folder / "folder.json");
  LocalFileSystem files;
  const std::pair<std::string, const char*> refused[] = {{"/dev/null", "it is a device, not a file"},
                                                         {folder / "pipe", "it is a pipe, not a file"},
                                                         {folder / "folder.json", "it is a folder"}};
  for (const auto& [path, says] : refused) {
    const Result<std::string> read = files.ReadFile(path);
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.error(), "cannot read " + path + ": " + says);
    const Result<FileSystem::FileStart> start = files.ReadFileStart(path, 16);
    ASSERT_FALSE(start) << path;
    // Both ways of reading refuse with the same words, so a caller can show either message.
    EXPECT_EQ(start.error(), read.error());
  }
  EXPECT_EQ(files.ReadFile(folder.Write("plain.json", "{}")).value(), "{}");
}

// A song is checked by its start: the bytes asked for come back with the whole length,
// across the reader's blocks and for a file shorter than asked.
TEST(LocalFileSystemTest, AFilesStartComesWithItsWholeLength) {
  TempFolder folder;
  std::string bytes(3 * 65536 + 123, '\0');
  // The first term alone repeats every 256 bytes, which would make all blocks of 65536 alike. The
  // second shifts them: byte 0 is 0 and byte 65536 is 5, so a block read twice or skipped shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  const std::string path = folder.Write("song.mp3", bytes);
  LocalFileSystem files;
  // Nothing, a few bytes, exactly one block, one byte into the next, the whole file, and two
  // limits beyond its end. The reported size is 196731 each time, even when no bytes are asked
  // for.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{10}, std::size_t{65536}, std::size_t{65537}, bytes.size(),
                                  bytes.size() + 1, std::size_t{1} << 20}) {
    const Result<FileSystem::FileStart> start = files.ReadFileStart(path, limit);
    ASSERT_TRUE(start) << start.error();
    EXPECT_EQ(start.value().size, bytes.size()) << limit;
    // substr stops at the end of the string, so limits past the file's length expect the whole
    // file.
    EXPECT_EQ(start.value().head, bytes.substr(0, limit)) << limit;
  }
  EXPECT_EQ(files.ReadFile(path).value(), bytes);
}

// The read goes by the size the file gives at its start, and on past it to the file's end:
// a file that grew since (or that, as the system's own status files, always says 0) is read
// whole.
TEST(LocalFileSystemTest, AFileHoldingMoreThanItsSizeSaysIsReadWhole) {
  std::ifstream stream("/proc/self/cmdline", std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // Confirms the ground the test stands on: the size says 0 while the content is not empty. A
  // reader that trusted the size would return nothing.
  ASSERT_EQ(fs::file_size("/proc/self/cmdline"), 0u);
  ASSERT_FALSE(expected.empty());
  const Result<std::string> read = LocalFileSystem().ReadFile("/proc/self/cmdline");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), expected);
}

TEST(LocalFileSystemTest, AWriteDoesNotReplaceAPipeInItsPlace) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  LocalFileSystem files;
  const Status written = files.WriteFile(folder / "pipe", "record");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("not a plain file"), std::string::npos) << written.error();
  // Renaming a finished temporary file over the pipe would have succeeded and removed it, so the
  // type has to be checked before that.
  EXPECT_EQ(fs::status(folder / "pipe").type(), fs::file_type::fifo);
  auto listed = files.ListFiles(folder.path());
  ASSERT_TRUE(listed);
  // The pipe itself is not listed as a file, so the list is empty unless a temporary file was
  // left.
  EXPECT_TRUE(listed.value().empty()) << "temporary file left: " << listed.value().front();
}

TEST(FileSystemTest, IsInsideResolvesDotsLexically) {
  // The dots are worked out on the text alone, without looking at the disk:
  // "/p/Song/sub/../x.json" becomes "/p/Song/x.json" and is inside, while
  // "/p/Song/../Data/localsong.json" becomes "/p/Data/localsong.json" and is not. "/p/Songs" shows
  // that sharing the first letters is not enough, and the folder does not count as inside itself.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"/p/Song/", "/p/Song/x.mp3", true},
      {"/p/Song", "/p/Song/sub/../x.json", true},
      {"/p/Song/", "/p/Song/../Data/localsong.json", false},
      {"/p/Song/", "/p/Song/../../etc/passwd", false},
      {"/p/Song/", "/p/Songs/x.mp3", false},
      {"/p/Song/", "/p/Song/", false},
      {"/p/Song/", "/p/Song/.", false},
      {"/p/Song/", "/elsewhere/x.mp3", false},
  };
  for (const auto& [folder, path, inside] : cases) EXPECT_EQ(FileSystem::IsInside(folder, path), inside) << path;
}

}  // namespace
}  // namespace trilane
