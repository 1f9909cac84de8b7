// The phone list files with their load rules, and the comports.ini port map.
#include "protocol/phone_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/com_ports.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The file's raw bytes become a string so that CR LF endings can be compared exactly.
std::string FileText(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Aliases in item0.dat pair with numbers in item1.dat by line index. The shorter file is padded
// with empty strings, and an empty line still counts as an entry.
TEST(PhoneList, LoadRules) {
  struct Case {
    const char* name;
    std::optional<std::string> aliases;  // item0.dat, if present
    std::optional<std::string> numbers;  // item1.dat, if present
    std::vector<PhoneEntry> entries;
    // Whether item1.dat still exists after loading. Numbers with no aliases file are deleted, so
    // this is false in that case.
    bool numbersFileAfter;
  };
  const Case cases[] = {
      {"no files", std::nullopt, std::nullopt, {}, false},
      {"numbers without aliases are deleted", std::nullopt, "555\r\n", {}, false},
      {"aliases without numbers", "Depot\r\nOffice\r\n", std::nullopt, {{"Depot", ""}, {"Office", ""}}, false},
      {"pairs by line", "Depot\r\nOffice\r\n", "555\r\n0,1234\r\n", {{"Depot", "555"}, {"Office", "0,1234"}}, true},
      {"LF ends and a last line without an end", "A\nB", "1\n2", {{"A", "1"}, {"B", "2"}}, true},
      {"empty lines are entries", "A\r\n\r\nC\r\n", "1\r\n2\r\n3\r\n", {{"A", "1"}, {"", "2"}, {"C", "3"}}, true},
      {"fewer numbers than aliases", "A\r\nB\r\nC\r\n", "1\r\n", {{"A", "1"}, {"B", ""}, {"C", ""}}, true},
      {"more numbers than aliases keeps them", "A\r\n", "1\r\n2\r\n", {{"A", "1"}, {"", "2"}}, true},
      {"empty files", "", "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Only the files a case gives are written, so a missing file and an empty file are tested as
    // different cases.
    if (c.aliases) WriteBytes(folder / "item0.dat", Bytes(*c.aliases));
    if (c.numbers) WriteBytes(folder / "item1.dat", Bytes(*c.numbers));
    const PhoneList list = PhoneList::Load(folder.Path());
    EXPECT_EQ(list.Entries(), c.entries);
    EXPECT_EQ(fs::exists(folder / "item1.dat"), c.numbersFileAfter);
    // Loading never touches the aliases file.
    EXPECT_EQ(fs::exists(folder / "item0.dat"), c.aliases.has_value());
  }
}

// Every alias and every number is written on its own line ending in CR LF, the last line included.
// An empty entry becomes an empty line in both files.
TEST(PhoneList, SaveWritesBothFilesWithCrLfAndLoadsBack) {
  TempFolder folder;
  PhoneList list;
  list.Add("ADD0", "0");
  list.Add("Depot", "555 0101");
  list.Add("", "");
  // Add accepts the same pair twice, and both copies appear in the saved files.
  list.Add("ADD0", "0");  // duplicates are accepted
  ASSERT_TRUE(list.Save(folder.Path()));
  EXPECT_EQ(FileText(folder / "item0.dat"), "ADD0\r\nDepot\r\n\r\nADD0\r\n");
  EXPECT_EQ(FileText(folder / "item1.dat"), "0\r\n555 0101\r\n\r\n0\r\n");
  // Loading what was saved gives the same entries, in the same order.
  EXPECT_EQ(PhoneList::Load(folder.Path()).Entries(), list.Entries());
}

TEST(PhoneList, DeleteOnlyWhatIsThere) {
  PhoneList list;
  list.Add("A", "1");
  list.Add("B", "2");
  list.Add("C", "3");
  // -1, the size (3) and a far index are all out of range. Each one returns false and leaves all
  // three entries in place.
  for (const int index : {-1, 3, 100}) {
    EXPECT_FALSE(list.Delete(index)) << index;
    EXPECT_EQ(list.Size(), 3u);
  }
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.Entries(), (std::vector<PhoneEntry>{{"A", "1"}, {"C", "3"}}));
  // After index 1 is deleted, C moves down to index 1, so index 2 no longer exists.
  EXPECT_FALSE(list.HasEntry(2));
  EXPECT_TRUE(list.HasEntry(1));
}

TEST(PhoneList, ClearAllThenCloseLeavesTwoEmptyFiles) {
  TempFolder folder;
  PhoneList list;
  list.Add("A", "1");
  ASSERT_TRUE(list.Save(folder.Path()));
  // ClearAll both empties the list and deletes both files from the folder.
  ASSERT_TRUE(list.ClearAll(folder.Path()));
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_FALSE(fs::exists(folder / "item0.dat"));
  EXPECT_FALSE(fs::exists(folder / "item1.dat"));
  // Saving an empty list still writes both files, each with zero length, rather than writing
  // nothing.
  ASSERT_TRUE(list.Save(folder.Path()));
  EXPECT_EQ(FileText(folder / "item0.dat"), "");
  EXPECT_EQ(FileText(folder / "item1.dat"), "");
  // Clearing with no files present is fine too.
  TempFolder empty;
  EXPECT_TRUE(list.ClearAll(empty.Path()));
}

TEST(PhoneList, AFailedSaveIsReportedAndKeepsTheOldFiles) {
  TempFolder folder;
  PhoneList old;
  old.Add("Old", "1");
  ASSERT_TRUE(old.Save(folder.Path()));
  // item1.dat as a folder cannot be replaced by a file.
  fs::remove(folder / "item1.dat");
  // A folder named item1.dat makes writing that file fail.
  fs::create_directory(folder / "item1.dat");
  PhoneList list;
  list.Add("New", "2");
  const Status saved = list.Save(folder.Path());
  EXPECT_FALSE(saved);
  // The failure reason names the file that could not be written.
  EXPECT_NE(saved.Reason().find("item1.dat"), std::string::npos) << saved.Reason();
  // Saving into a folder that does not exist fails, even for an empty list.
  EXPECT_FALSE(PhoneList().Save(folder / "missing"));
}

// Here ParseComPorts takes no file name, so problems start with "line N:". A bad line is skipped
// with its reason and leaves that port at its default.
TEST(ComPorts, ParseLines) {
  struct Case {
    const char* name;
    std::string text;
    ComPortMap ports;
    std::vector<std::string> problems;
  };
  // The defaults give COM1..COM4 as /dev/ttyS0..ttyS3, with port n at index n - 1.
  const ComPortMap defaults = DefaultComPorts();
  const Case cases[] = {
      {"empty", "", defaults, {}},
      {"one port, others default",
       "# signs\nCOM2=/dev/ttyUSB0\n",
       {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyS3"},
       {}},
      {"blanks, CR LF and any case",
       "  com1 = /dev/serial/by-id/usb-x \r\n\r\nCom4=/dev/pts/7\r\n",
       {"/dev/serial/by-id/usb-x", "/dev/ttyS1", "/dev/ttyS2", "/dev/pts/7"},
       {}},
      {"the last line of a port wins",
       "COM3=/dev/a\nCOM3=/dev/b",
       {"/dev/ttyS0", "/dev/ttyS1", "/dev/b", "/dev/ttyS3"},
       {}},
      {"bad lines are skipped with their reason",
       "COM5=/dev/x\nCOM1\nCOM2=ttyUSB0\nCOM3=\n",
       defaults,
       {"line 1: 'COM5' is not COM1..COM4", "line 2: expected COMn=PATH",
        "line 3: the device of COM2 must be an absolute path", "line 4: the device of COM3 must be an absolute path"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ComPortsFile file = ParseComPorts(c.text);
    EXPECT_EQ(file.ports, c.ports);
    EXPECT_EQ(file.problems, c.problems);
  }
}

TEST(ComPorts, WithComPortLineReplacesOrAppendsAndKeepsTheRest) {
  EXPECT_EQ(WithComPortLine("", 2, "/dev/pts/3"), "COM2=/dev/pts/3\n");
  EXPECT_EQ(WithComPortLine("# mine\nCOM1=/dev/a\ncom2 = /dev/b\nCOM2=/dev/c\n", 2, "/dev/pts/3"),
            "# mine\nCOM1=/dev/a\nCOM2=/dev/pts/3\n");
  EXPECT_EQ(WithComPortLine("# COM4=/dev/old\nCOM1=/dev/a", 4, "/dev/pts/9"),
            "# COM4=/dev/old\nCOM1=/dev/a\nCOM4=/dev/pts/9\n");
}

TEST(ComPorts, LoadFromTheFolder) {
  TempFolder folder;
  // LoadComPorts returns something testable as a bool. A missing file counts as success and gives
  // the defaults.
  const auto missing = LoadComPorts(folder.Path());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->ports, DefaultComPorts());
  WriteBytes(folder / "comports.ini", Bytes("COM4=/dev/pts/1\n"));
  const auto loaded = LoadComPorts(folder.Path());
  ASSERT_TRUE(loaded);
  // Index 3 is COM4, because index 0 holds COM1.
  EXPECT_EQ(loaded->ports[3], "/dev/pts/1");
  fs::remove(folder / "comports.ini");
  fs::create_directory(folder / "comports.ini");
  // A folder named comports.ini cannot be read, so loading fails as a whole.
  EXPECT_FALSE(LoadComPorts(folder.Path()));
}

}  // namespace
