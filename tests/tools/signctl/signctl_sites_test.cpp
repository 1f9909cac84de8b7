// signctl sites: the store of a folder as text and JSON, damage on standard error, nothing written.
#include <gtest/gtest.h>

#include "scheduler/store/site_store.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"

namespace {

class SignctlSitesTest : public ::testing::Test {
 protected:
  // Sites "North" and "Café" (Windows-1252), group "East \"1\"" holding Café; North has two messages.
  void SaveSample(int language = 0) {
    // The store is validated first and then edited in memory. weekdays.msg gets Monday to Friday
    // from 08:00 to 17:30. Café gets dim level 7, dim on at 144, no dim off and port 3, and the
    // store's default port is 2.
    SiteStore store;
    store.ValidateStore();
    ASSERT_TRUE(store.AddSite("North", 0).Ok());
    ASSERT_TRUE(store.AddSite("Caf\xE9", 0).Ok());
    ASSERT_TRUE(store.AddGroup("East \"1\"").Ok());
    ASSERT_TRUE(store.SetGroup(1, "East \"1\"", std::vector<int>{1}).Ok());
    ASSERT_TRUE(store.AddMessage(0, "a.msg").Ok());
    ASSERT_TRUE(store.AddMessage(0, "weekdays.msg").Ok());
    ASSERT_TRUE(store.SetSchedule(0, 1, 0x3E, 48, 105).Ok());
    ASSERT_TRUE(store.SetSite(1, {"Caf\xE9", "Z00,A01", 7, 144, -1, 3}).Ok());
    ASSERT_TRUE(store.SetDefaultPort(2).Ok());
    ASSERT_TRUE(store.SetLanguage(language).Ok());
    ASSERT_TRUE(store.SaveStore(folder_.Path()).Ok());
  }
  Outcome Sites(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"sites", "--home", folder_.Path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return Signctl(args);
  }

  TempFolder folder_;
};

// Café's 0xE9 byte becomes UTF-8 "é" here because the store's language is 0. The quotes in the
// group name are escaped. "[All Sites]" lists every site, and a.msg keeps the all-day schedule
// (127, 144, 143) it had when added.
TEST_F(SignctlSitesTest, JsonHoldsTheStoredValuesAndUtf8Texts) {
  SaveSample();
  const Outcome run = Sites({"--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "{\"language\": 0, \"default_port\": 2, \"groups\": [{\"name\": \"[All Sites]\", \"members\": [0, 1]}, "
            "{\"name\": \"East \\\"1\\\"\", \"members\": [1]}], \"sites\": [{\"name\": \"North\", \"address\": "
            "\"Z00\", \"dim_level\": 4, \"dim_on\": -1, \"dim_off\": -1, \"port\": 0, \"messages\": [{\"file\": "
            "\"a.msg\", \"days\": 127, \"start\": 144, \"stop\": 143, \"line\": \" S123456   Allday  23:50\"}, "
            "{\"file\": \"weekdays.msg\", \"days\": 62, \"start\": 48, \"stop\": 105, \"line\": \" -12345-   08:00 "
            "  17:30\"}]}, {\"name\": \"Café\", \"address\": \"Z00,A01\", \"dim_level\": 7, \"dim_on\": 144, "
            "\"dim_off\": -1, \"port\": 3, \"messages\": []}]}\n");
}

TEST_F(SignctlSitesTest, TextShowsGroupsWithTheirSitesAndSitesAsTheWindowDoes) {
  SaveSample();
  const Outcome run = Sites();
  ASSERT_EQ(run.status, 0) << run.err;
  // In text, the default port 2 reads "COM 3", while a site's port 3 reads "COM 3" and port 0
  // reads "Default". Dim level 4 shows as 62.5 % and level 7 as 100 %. A dim on of 144 shows as
  // "Never" and -1 as "-".
  EXPECT_EQ(run.out, (folder_ / "group.dat").string() +
                         ": language 0 (English), default port COM 3\n"
                         "\n"
                         "groups:\n"
                         "  [All Sites]: North, Café\n"
                         "  East \"1\": Café\n"
                         "\n"
                         "sites:\n"
                         "  0 North\n"
                         "     address Z00\n"
                         "     dim 62.5 %, on -, off -, port Default\n"
                         "     a.msg                            S123456   Allday  23:50\n"
                         "     weekdays.msg                     -12345-   08:00   17:30\n"
                         "  1 Café\n"
                         "     address Z00,A01\n"
                         "     dim 100 %, on Never, off -, port COM 3\n");
}

TEST_F(SignctlSitesTest, NamesKeepTheirBytesAndDecodeInTheStoresLanguage) {
  SaveSample(1);  // 0xE9 alone is no GB2312 character
  const Outcome run = Sites({"--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Under language 1, the lone 0xE9 byte decodes to the replacement character U+FFFD, whose UTF-8
  // bytes are EF BF BD.
  EXPECT_NE(run.out.find("\"name\": \"Caf\xEF\xBF\xBD\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(0, 14), "{\"language\": 1");
}

TEST_F(SignctlSitesTest, DamageIsNamedOnStandardErrorAndTheFileIsNotWritten) {
  // The damaged store is read as it is. Its problem goes to standard error and its members still
  // appear in the output, even 77. The file's bytes stay the same, and unlike use-port, no
  // .damaged copy is made.
  std::filesystem::copy_file(std::filesystem::path(PANEL_TEST_DATA) / "group_damaged.dat", folder_ / "group.dat");
  const auto before = ReadBytes(folder_ / "group.dat");
  const Outcome run = Sites({"--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("signctl sites: Group \"East\": the member 77 is outside the sites in use.\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("\"members\": [2, 77]"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(folder_ / "group.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "group.dat.damaged"));
}

TEST_F(SignctlSitesTest, AStoreThatCannotBeReadFails) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::vector<std::string> more;
    int status;
    std::string errorStart;
  };
  // The cases share one folder and run in order: nothing exists for "missing", and then group.dat
  // becomes a folder. The stray argument case still sees that folder, so its status 2 shows that
  // arguments are checked before the store is read.
  const Case cases[] = {
      {"missing", [] {}, {}, 1, "signctl sites: " + (folder_ / "group.dat").string() + ": no such file"},
      {"a folder",
       [this] { std::filesystem::create_directory(folder_ / "group.dat"); },
       {},
       1,
       "signctl sites: " + (folder_ / "group.dat").string() + ": group.dat could not be read"},
      {"stray argument", [] {}, {"extra"}, 2, "signctl sites: unexpected 'extra'"},
  };
  for (const Case& c : cases) {
    c.prepare();
    const Outcome run = Sites(c.more);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

}  // namespace
