// Message names and copies into the msg folder.
#include "scheduler/store/message_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {

// The accepted and refused names show the rule: a name is refused if it is empty, "." or "..", or
// holds a '/' or a zero byte. Leading dots, "..." and a backslash are all allowed.
TEST(MessageFolderTest, OnlyPlainFileNamesAreMessageNames) {
  for (const char* name : {"a.msg", "two words.msg", "...", "a\\b", ".hidden"})
    EXPECT_TRUE(IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "../setup.ini", "msg/a.msg", "/etc/passwd", "a/"}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  }
  // The length argument keeps the zero byte inside the string; built from a plain char pointer,
  // the string would end at "a".
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

class MessageFolderCopyTest : public ::testing::Test {
 protected:
  // Every test starts with a source file, a.msg, in a folder outside msg.
  MessageFolderCopyTest() {
    std::filesystem::create_directory(folder_ / "elsewhere");
    WriteBytes(Source(), Bytes("new message"));
  }
  std::filesystem::path Source() const { return folder_ / "elsewhere" / "a.msg"; }
  std::filesystem::path Stored(const char* name) const { return folder_ / "msg" / name; }

  TempFolder folder_;
};

TEST_F(MessageFolderCopyTest, CopyCreatesTheFolderAndReplacesAnEarlierFile) {
  ASSERT_TRUE(CopyIntoMessageFolder(Source(), folder_.Path(), "b.msg").Ok());
  EXPECT_EQ(ReadBytes(Stored("b.msg")), Bytes("new message"));
  WriteBytes(Source(), Bytes("newer"));
  ASSERT_TRUE(CopyIntoMessageFolder(Source(), folder_.Path(), "b.msg").Ok());
  EXPECT_EQ(ReadBytes(Stored("b.msg")), Bytes("newer"));
  // No temporary stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Stored("b.msg").parent_path()), {}), 1);
}

TEST_F(MessageFolderCopyTest, RefusalsLeaveTheFolderAsItWas) {
  std::filesystem::create_directory(folder_ / "msg");
  WriteBytes(Stored("same.msg"), Bytes("stored"));
  WriteBytes(Stored("locked.msg"), Bytes("locked"));
  ::chmod(Stored("locked.msg").c_str(), 0444);
  // A 600000-byte source, refused as too long for a message.
  WriteBytes(folder_ / "big.msg", std::vector<std::uint8_t>(600000, 1));
  struct Case {
    const char* name;
    std::filesystem::path source;
    const char* target;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"a path", Source(), "../setup.ini", "\"../setup.ini\" is not a file name"},
      {"empty", Source(), "", "\"\" is not a file name"},
      {"the file itself", Stored("same.msg"), "same.msg", Stored("same.msg").string() + " is the file being added"},
      {"read-only", Source(), "locked.msg", Stored("locked.msg").string() + " is read-only"},
      {"too long for a message", folder_ / "big.msg", "big.msg", (folder_ / "big.msg").string() + ": file is too long"},
      {"missing source", folder_ / "gone.msg", "gone.msg", (folder_ / "gone.msg").string() + ": No such file"},
  };
  // Each refusal is checked by the start of its reason. For the missing source, the rest of the
  // reason comes from the system.
  for (const Case& c : cases) {
    const Status copied = CopyIntoMessageFolder(c.source, folder_.Path(), c.target);
    ASSERT_FALSE(copied.Ok()) << c.name;
    EXPECT_EQ(copied.Reason().substr(0, c.reasonStart.size()), c.reasonStart) << c.name << ": " << copied.Reason();
  }
  // After every refusal, the stored files keep their bytes and no file is written outside msg.
  EXPECT_EQ(ReadBytes(Stored("same.msg")), Bytes("stored"));
  EXPECT_EQ(ReadBytes(Stored("locked.msg")), Bytes("locked"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "setup.ini"));
  EXPECT_FALSE(std::filesystem::exists(Stored("big.msg")));
}

}  // namespace
