// Saving never replaces what it should not: devices, FIFOs, links, folders, permissions.
#include "model/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "model/unique_fd.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// lstat does not follow a link, so a link reports itself as a link.
mode_t TypeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & S_IFMT;
}

// stat follows links; 07777 keeps the permission bits along with setuid, setgid and sticky.
mode_t PermissionsOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Everything in the folder but the names given: no temporary may stay behind.
std::vector<std::string> Leftovers(const fs::path& folder, std::vector<std::string> expected) {
  // Lists every name in the folder that is not in expected, so a leftover temporary shows up by
  // name.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) names.push_back(name);
  }
  return names;
}

TEST(WriteFileAtomically, ReplacesARegularFileKeepingItsPermissions) {
  TempFolder folder;
  WriteBytes(folder / "a.msg", Bytes("old"));
  fs::permissions(folder / "a.msg", fs::perms(0640));
  ASSERT_TRUE(WriteFileAtomically(folder / "a.msg", Bytes("new")).Ok());
  EXPECT_EQ(ReadBytes(folder / "a.msg"), Bytes("new"));
  EXPECT_EQ(PermissionsOf(folder / "a.msg"), 0640u);
  EXPECT_EQ(Leftovers(folder.Path(), {"a.msg"}), std::vector<std::string>{});
}

TEST(WriteFileAtomically, ANewFileFollowsTheUmask) {
  TempFolder folder;
  // A new file made with 0666 under umask 027 comes out as 0640.
  const mode_t old = ::umask(027);
  const Status written = WriteFileAtomically(folder / "new.ini", Bytes("x"));
  ::umask(old);
  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(PermissionsOf(folder / "new.ini"), 0640u);
}

TEST(WriteFileAtomically, ALinkStaysALinkAndItsTargetIsReplaced) {
  TempFolder folder;
  fs::create_directory(folder / "real");
  WriteBytes(folder / "real" / "setup.ini", Bytes("old"));
  fs::permissions(folder / "real" / "setup.ini", fs::perms(0600));
  // link2 names link1, which names the real file through a path relative to its own folder.
  fs::create_symlink("real/setup.ini", folder / "link1");  // relative to the link's folder
  fs::create_symlink(folder / "link1", folder / "link2");  // a chain of two
  ASSERT_TRUE(WriteFileAtomically(folder / "link2", Bytes("new")).Ok());
  EXPECT_EQ(TypeOf(folder / "link2"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(TypeOf(folder / "link1"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(ReadBytes(folder / "real" / "setup.ini"), Bytes("new"));
  EXPECT_EQ(PermissionsOf(folder / "real" / "setup.ini"), 0600u);
  // The temporary lies beside the target, and is gone.
  EXPECT_EQ(Leftovers(folder / "real", {"setup.ini"}), std::vector<std::string>{});

  // A dangling link is kept too: the file it names is created.
  fs::create_symlink("later.msg", folder / "dangling");
  ASSERT_TRUE(WriteFileAtomically(folder / "dangling", Bytes("made")).Ok());
  EXPECT_EQ(TypeOf(folder / "dangling"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(ReadBytes(folder / "later.msg"), Bytes("made"));

  // A link naming itself cannot be resolved, so the write fails.
  fs::create_symlink("loop", folder / "loop");
  EXPECT_FALSE(WriteFileAtomically(folder / "loop", Bytes("x")).Ok());
}

TEST(WriteFileAtomically, ACharacterDeviceIsWrittenInPlace) {
  int master = -1, slave = -1;
  char name[256] = {};
  // openpty gives a terminal pair; raw mode on the slave lets the five bytes pass through
  // unchanged.
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  UniqueFd masterFd(master), slaveFd(slave);
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  ::fcntl(master, F_SETFL, O_NONBLOCK);  // a write that went elsewhere fails the test, not hangs it
  // Through a link, as "-o /dev/stdout" would be.
  TempFolder folder;
  // name is the slave's device path, reached here through a link.
  fs::create_symlink(name, folder / "out");
  ASSERT_TRUE(WriteFileAtomically(folder / "out", Bytes("]!Z00")).Ok());
  EXPECT_EQ(TypeOf(name), static_cast<mode_t>(S_IFCHR));
  EXPECT_EQ(TypeOf(folder / "out"), static_cast<mode_t>(S_IFLNK));
  char got[16] = {};
  // The bytes arrive at the master, so they went to the device itself and not to a file put in its
  // place.
  EXPECT_EQ(::read(master, got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "]!Z00");
}

TEST(WriteFileAtomically, AFifoIsWrittenInPlace) {
  TempFolder folder;
  const auto fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is opened first, without blocking, so the FIFO has a reader when the write opens
  // it.
  UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.Valid());
  ASSERT_TRUE(WriteFileAtomically(fifo, Bytes("bytes")).Ok());
  EXPECT_EQ(TypeOf(fifo), static_cast<mode_t>(S_IFIFO));
  char got[16] = {};
  EXPECT_EQ(::read(reader.Get(), got, sizeof got), 5);
}

// With no reader the write is refused at once, both directly and through a link.
TEST(WriteFileAtomically, AFifoThatNobodyReadsIsRefusedWithoutWaiting) {
  TempFolder folder;
  const auto fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("pipe", folder / "link");
  for (const fs::path& path : {fifo, folder / "link"}) {
    const Status written = WriteFileAtomically(path, Bytes("bytes"));
    ASSERT_FALSE(written.Ok()) << path;
    // The reason names the FIFO itself, even when it was reached through the link.
    EXPECT_EQ(written.Reason(), fifo.string() + ": a FIFO that no program reads");
  }
  EXPECT_EQ(TypeOf(fifo), static_cast<mode_t>(S_IFIFO));
}

TEST(WriteFileAtomically, RefusesAFolderAndKeepsIt) {
  TempFolder folder;
  fs::create_directory(folder / "setup.ini");
  const Status written = WriteFileAtomically(folder / "setup.ini", Bytes("x"));
  ASSERT_FALSE(written.Ok());
  EXPECT_NE(written.Reason().find("is a folder"), std::string::npos) << written.Reason();
  EXPECT_EQ(TypeOf(folder / "setup.ini"), static_cast<mode_t>(S_IFDIR));
}

TEST(WriteFileAtomically, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder folder;
  WriteBytes(folder / "keep.msg", Bytes("old"));
  Status written = Status{};
  {
    // The size limit lasts only for this block, so the checks after it run without it.
    FileSizeLimit limit(16);
    written = WriteFileAtomically(folder / "keep.msg", std::vector<std::uint8_t>(1000, 'x'));
  }
  EXPECT_FALSE(written.Ok());
  EXPECT_EQ(ReadBytes(folder / "keep.msg"), Bytes("old"));
  EXPECT_EQ(Leftovers(folder.Path(), {"keep.msg"}), std::vector<std::string>{});
}

TEST(ReadWholeFile, RefusesAFifoWithoutWaitingForAWriter) {
  TempFolder folder;
  const auto fifo = folder / "message.msg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  const auto bytes = ReadWholeFile(fifo, 1024);
  ASSERT_FALSE(bytes.Ok());
  EXPECT_NE(bytes.Reason().find("not a regular file"), std::string::npos) << bytes.Reason();
  // Far under the per-test timeout: an open that waited for a writer would never return.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A file whose length is not what it said when opened (here one of /proc, which says 0) is a file that
// changed while it was read: a message rewritten in place during a send would reach the sign torn.
TEST(ReadWholeFile, RefusesAFileThatChangedWhileItWasRead) {
  // /proc/self/status reports a size of 0 yet yields bytes when read.
  const auto bytes = ReadWholeFile("/proc/self/status", 1 << 20);
  ASSERT_FALSE(bytes.Ok());
  EXPECT_NE(bytes.Reason().find("/proc/self/status: the file changed while it was read (0 bytes when opened, "),
            std::string::npos)
      << bytes.Reason();

  // A file that does not change while it is read is returned whole.
  TempFolder folder;
  WriteBytes(folder / "a.msg", Bytes("steady"));
  const auto steady = ReadWholeFile(folder / "a.msg", 1024);
  ASSERT_TRUE(steady.Ok()) << steady.Reason();
  EXPECT_EQ(*steady, Bytes("steady"));
}

}  // namespace
