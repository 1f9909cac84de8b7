// Where the command file lives and how it is written safely.
#include "protocol/command_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/runtime_dir.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(CommandFile, LivesInAPrivateFolderUnderTheRuntimeDir) {
  TempFolder runtime;
  RuntimeDir scope(runtime.Path());
  const auto path = CommandFilePath();
  ASSERT_TRUE(path.Ok()) << path.Reason();
  EXPECT_EQ(*path, runtime / "panelsign" / "templog.dat");
  struct stat info {};
  ASSERT_EQ(::stat((runtime / "panelsign").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(CommandFile, RefusesAFolderThatIsASymbolicLink) {
  TempFolder runtime;
  std::filesystem::create_directory(runtime / "elsewhere");
  std::filesystem::create_directory_symlink(runtime / "elsewhere", runtime / "panelsign");
  RuntimeDir scope(runtime.Path());
  const auto path = CommandFilePath();
  ASSERT_FALSE(path.Ok());
  EXPECT_NE(path.Reason().find("not a private folder"), std::string::npos);
}

TEST(CommandFile, NeverWritesThroughAPlantedLink) {
  TempFolder folder;
  WriteBytes(folder / "victim", Bytes("precious"));
  std::filesystem::create_symlink(folder / "victim", folder / "templog.dat");
  ASSERT_TRUE(WriteCommandFile(folder / "templog.dat", Bytes("]!Z00")).Ok());
  EXPECT_EQ(ReadBytes(folder / "victim"), Bytes("precious"));
  const auto back = ReadCommandFile(folder / "templog.dat");
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(*back, Bytes("]!Z00"));
}

}  // namespace
