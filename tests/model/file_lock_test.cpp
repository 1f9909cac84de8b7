// The lock beside a shared file: one holder at a time, a bounded wait, and nothing that can block.
#include "model/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>

#include "tests/support/temp_folder.h"

namespace {

TEST(FileLock, OneHolderAtATimeAndTheOtherIsToldWhoHoldsIt) {
  TempFolder folder;
  const auto file = folder / "group.dat";
  // The first lock is held in an optional so that reset() further down can release it partway
  // through the test, which shows that the lock lasts exactly as long as its holder.
  std::optional<Result<FileLock>> first(FileLock::Beside(file));
  ASSERT_TRUE(first->Ok()) << first->Reason();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "group.dat.lock"));
  EXPECT_FALSE(std::filesystem::exists(file)) << "locking creates only the lock file";

  // This second attempt waits at most 50 ms. While the first lock is held it must fail, and its
  // reason must name both the data file and the full path of the lock file.
  const auto second = FileLock::Beside(file, std::chrono::milliseconds(50));
  ASSERT_FALSE(second.Ok());
  EXPECT_EQ(second.Reason(),
            "another program is changing group.dat (it holds " + (folder / "group.dat.lock").string() + "); try again");
  first.reset();
  // A zero wait succeeds here only because the first holder is gone, so a released lock is free at
  // once.
  EXPECT_TRUE(FileLock::Beside(file, std::chrono::milliseconds(0)).Ok()) << "let go with its holder";
}

TEST(FileLock, ALockFileThatIsNoRegularFileIsRefusedAtOnce) {
  TempFolder folder;
  // A FIFO and a directory take the two lock names. With a zero wait, each lock must be refused at
  // once rather than hanging on the FIFO, and its reason must mention the lock file.
  ASSERT_EQ(::mkfifo((folder / "comports.ini.lock").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "group.dat.lock");
  for (const char* name : {"comports.ini", "group.dat"}) {
    const auto lock = FileLock::Beside(folder / name, std::chrono::milliseconds(0));
    ASSERT_FALSE(lock.Ok()) << name;
    EXPECT_NE(lock.Reason().find(".lock"), std::string::npos) << lock.Reason();
  }
}

}  // namespace
