// Where the command file lives and how it is written safely.
#include "protocol/command_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/runtime_dir.h"
#include "tests/support/temp_folder.h"

namespace {

// While scope lives, the runtime directory points at the temporary folder. CommandFolder creates
// "panelsign" beneath it with mode 0700, so only the owner can use it.
TEST(CommandFile, LivesInAPrivateFolderUnderTheRuntimeDir) {
  TempFolder runtime;
  RuntimeDir scope(runtime.Path());
  const auto folder = CommandFolder();
  ASSERT_TRUE(folder.Ok()) << folder.Reason();
  EXPECT_EQ(*folder, runtime / "panelsign");
  struct stat info {};
  ASSERT_EQ(::stat((runtime / "panelsign").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// The link leads to a real folder, yet it is still refused, so a link put in the folder's place
// cannot redirect the command files elsewhere.
TEST(CommandFile, RefusesAFolderThatIsASymbolicLink) {
  TempFolder runtime;
  std::filesystem::create_directory(runtime / "elsewhere");
  std::filesystem::create_directory_symlink(runtime / "elsewhere", runtime / "panelsign");
  RuntimeDir scope(runtime.Path());
  const auto folder = CommandFolder();
  ASSERT_FALSE(folder.Ok());
  EXPECT_NE(folder.Reason().find("not a private folder"), std::string::npos);
}

// Each Create makes a distinct templog-*.dat file in the given folder with mode 0600. Both files
// are gone once their objects leave the inner block. A folder that does not exist makes Create
// fail rather than be created.
TEST(CommandFile, EachSendHasItsOwnPrivateFileThatGoesWithIt) {
  TempFolder folder;
  std::filesystem::path first, second;
  {
    auto a = CommandFile::Create(folder.Path());
    auto b = CommandFile::Create(folder.Path());
    ASSERT_TRUE(a.Ok() && b.Ok());
    first = a->Path();
    second = b->Path();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), folder.Path());
    // rfind with a start position of 0 tests for a prefix.
    EXPECT_EQ(first.filename().string().rfind("templog-", 0), 0u) << first;
    EXPECT_EQ(first.extension(), ".dat");
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_FALSE(CommandFile::Create(folder / "missing").Ok());
}

TEST(CommandFile, WhatIsReadBackIsWhatThisSendWroteWhateverHappensToTheName) {
  TempFolder folder;
  auto file = CommandFile::Create(folder.Path());
  ASSERT_TRUE(file.Ok());
  // The longer text is written first, so that the next Replace would leave a visible tail if it
  // did not cut the file short.
  ASSERT_TRUE(file->Replace(Bytes("]!Z00 a longer first text")).Ok());
  ASSERT_TRUE(file->Replace(Bytes("]!Z00 ours")).Ok());  // a shorter replacement leaves no tail
  // Another program puts its own file under the name.
  WriteBytes(folder / "theirs", Bytes("]!Z00 theirs"));
  // The rename puts another file under the same name, yet ReadBack still returns this send's
  // bytes, so its result does not depend on what the path names now.
  std::filesystem::rename(folder / "theirs", file->Path());
  const auto back = file->ReadBack();
  ASSERT_TRUE(back.Ok()) << back.Reason();
  EXPECT_EQ(*back, Bytes("]!Z00 ours"));
}

}  // namespace
