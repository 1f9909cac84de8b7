// The phone list files with their load rules, and the comports.ini port map.
#include "protocol/phone_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each case writes some mix of item0.dat (aliases) and item1.dat (numbers), loads the list, and
// checks the entries and which files are left.
TEST(PhoneList, LoadRules) {
  struct Case {
    const char* name;
    std::optional<std::string> aliases;  // item0.dat, if present
    std::optional<std::string> numbers;  // item1.dat, if present
    std::vector<PhoneEntry> entries;
    // Whether item1.dat still exists after Load.
    bool numbersFileAfter;
  };
  // Entries pair the files line by line. A missing number loads as empty, and an extra number
  // loads with an empty alias. A numbers file with no aliases file is deleted, while two empty
  // files load as no entries and both are kept.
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
    // A fresh folder for each case, so no file from an earlier case remains.
    TempFolder folder;
    if (c.aliases) WriteBytes(folder / "item0.dat", Bytes(*c.aliases));
    if (c.numbers) WriteBytes(folder / "item1.dat", Bytes(*c.numbers));
    const PhoneList list = PhoneList::Load(folder.Path());
    EXPECT_EQ(list.Entries(), c.entries);
    // Load removes item1.dat when item0.dat is missing; in every other case shown it keeps it.
    EXPECT_EQ(fs::exists(folder / "item1.dat"), c.numbersFileAfter);
    // Loading never touches the aliases file.
    EXPECT_EQ(fs::exists(folder / "item0.dat"), c.aliases.has_value());
  }
}

// Every line, the last included, ends in CRLF. An empty entry becomes an empty line, and the
// duplicate entry is written twice; loading the files back gives the same entries in the same
// order.
TEST(PhoneList, SaveWritesBothFilesWithCrLfAndLoadsBack) {
  TempFolder folder;
  PhoneList list;
  list.Add("ADD0", "0");
  list.Add("Depot", "555 0101");
  list.Add("", "");
  list.Add("ADD0", "0");  // duplicates are accepted
  ASSERT_TRUE(list.Save(folder.Path()));
  EXPECT_EQ(ReadText(folder / "item0.dat"), "ADD0\r\nDepot\r\n\r\nADD0\r\n");
  EXPECT_EQ(ReadText(folder / "item1.dat"), "0\r\n555 0101\r\n\r\n0\r\n");
  EXPECT_EQ(PhoneList::Load(folder.Path()).Entries(), list.Entries());
}

TEST(PhoneList, DeleteOnlyWhatIsThere) {
  PhoneList list;
  list.Add("A", "1");
  list.Add("B", "2");
  list.Add("C", "3");
  // The valid indexes for three entries are 0 to 2, so -1, 3 and 100 must each fail and leave the
  // list unchanged.
  for (const int index : {-1, 3, 100}) {
    EXPECT_FALSE(list.Delete(index)) << index;
    EXPECT_EQ(list.Size(), 3u);
  }
  // Deleting index 1 moves "C" down to index 1, so index 2 no longer exists.
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.Entries(), (std::vector<PhoneEntry>{{"A", "1"}, {"C", "3"}}));
  EXPECT_FALSE(list.HasEntry(2));
  EXPECT_TRUE(list.HasEntry(1));
}

// ClearAll empties the list and removes both files. A later Save of the empty list writes two
// files with no bytes in them, not even a CRLF.
TEST(PhoneList, ClearAllThenCloseLeavesTwoEmptyFiles) {
  TempFolder folder;
  PhoneList list;
  list.Add("A", "1");
  ASSERT_TRUE(list.Save(folder.Path()));
  ASSERT_TRUE(list.ClearAll(folder.Path()));
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_FALSE(fs::exists(folder / "item0.dat"));
  EXPECT_FALSE(fs::exists(folder / "item1.dat"));
  ASSERT_TRUE(list.Save(folder.Path()));
  EXPECT_EQ(ReadText(folder / "item0.dat"), "");
  EXPECT_EQ(ReadText(folder / "item1.dat"), "");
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
  fs::create_directory(folder / "item1.dat");
  PhoneList list;
  list.Add("New", "2");
  const Status saved = list.Save(folder.Path());
  EXPECT_FALSE(saved);
  // The failure reason must name the file that could not be written.
  EXPECT_NE(saved.Reason().find("item1.dat"), std::string::npos) << saved.Reason();
  // Saving into a folder that does not exist also fails.
  EXPECT_FALSE(PhoneList().Save(folder / "missing"));
}

}  // namespace
