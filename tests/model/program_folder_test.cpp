// The one decision on where the programs keep their files: a build tree or an installation.
#include "model/program_folder.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and share/panel-sign/system, as an installation lays them out, and a build tree's bin/.
class ProgramFoldersTest : public ::testing::Test {
 protected:
  // Both layouts are laid out in one temporary folder. One is an installation prefix, usr, with
  // bin/ and share/panel-sign/system. The other is a build tree, build/bin, with its own system
  // folder.
  ProgramFoldersTest() {
    fs::create_directories(installed_ / "share" / "panel-sign" / "system");
    fs::create_directories(installed_ / "bin");
    fs::create_directories(build_ / "system");
  }

  TempFolder root_;
  const fs::path installed_ = root_ / "usr";
  const fs::path build_ = root_ / "build" / "bin";
};

TEST_F(ProgramFoldersTest, WhereEachProgramKeepsItsFiles) {
  struct Case {
    const char* name;
    fs::path programs;
    UserPlaces places;
    fs::path resources, home;
    bool installed;
  };
  // Installed programs read their resources from the shared folder under the prefix, not from
  // beside bin/.
  const fs::path shared = installed_ / "share" / "panel-sign";
  // The places are given as the data home, then the home folder. The data home is used only when
  // it is absolute and not empty; otherwise home/.local/share/panel-sign is used. A folder that
  // matches neither layout falls back to keeping everything beside the programs.
  const Case cases[] = {
      {"a build tree keeps everything beside the programs", build_, {"/data", "/home/ann"}, build_, build_, false},
      {"installed: XDG_DATA_HOME", installed_ / "bin", {"/data", "/home/ann"}, shared, "/data/panel-sign", true},
      {"installed: without XDG_DATA_HOME",
       installed_ / "bin",
       {{}, "/home/ann"},
       shared,
       "/home/ann/.local/share/panel-sign",
       true},
      {"installed: an empty XDG_DATA_HOME counts as unset",
       installed_ / "bin",
       {"", "/home/ann"},
       shared,
       "/home/ann/.local/share/panel-sign",
       true},
      {"installed: a relative XDG_DATA_HOME is ignored",
       installed_ / "bin",
       {"data", "/home/ann"},
       shared,
       "/home/ann/.local/share/panel-sign",
       true},
      {"a folder with neither layout keeps everything beside",
       root_.Path(),
       {"/data", "/home/ann"},
       root_.Path(),
       root_.Path(),
       false},
  };
  for (const Case& c : cases) {
    const ProgramFolders folders = DecideProgramFolders(c.programs, c.places);
    EXPECT_EQ(folders.programs, c.programs) << c.name;
    EXPECT_EQ(folders.resources, c.resources) << c.name;
    EXPECT_EQ(folders.home, c.home) << c.name;
    EXPECT_EQ(folders.installed, c.installed) << c.name;
  }
}

// Both layouts match here. The system folder beside the programs wins over the prefix, so nothing
// is taken from share/panel-sign.
TEST_F(ProgramFoldersTest, AProgramBesideItsOwnSystemFolderStaysABuildTreeEvenUnderAPrefix) {
  // A build copied into a prefix that also holds an installation keeps its own files.
  fs::create_directories(installed_ / "bin" / "system");
  const ProgramFolders folders = DecideProgramFolders(installed_ / "bin", {"/data", "/home/ann"});
  EXPECT_FALSE(folders.installed);
  EXPECT_EQ(folders.home, installed_ / "bin");
  EXPECT_EQ(folders.resources, installed_ / "bin");
}

TEST(ReadableFolder, AFolderInsideHomeIsShownFromTilde) {
  struct Case {
    const char* name;
    fs::path folder;
    std::optional<std::string> home;
    std::string shown;
  };
  // Home is replaced by a tilde only at a whole path component, so /home/anna is not inside
  // /home/ann. A trailing slash on home makes no difference. A home of / is never shortened, and
  // an unknown home leaves the path unchanged.
  const Case cases[] = {
      {"inside home", "/home/ann/.local/share/panel-sign", "/home/ann", "~/.local/share/panel-sign"},
      {"home with a trailing slash", "/home/ann/.local/share/panel-sign", "/home/ann/", "~/.local/share/panel-sign"},
      {"home itself", "/home/ann", "/home/ann", "~"},
      {"outside home", "/data/panel-sign", "/home/ann", "/data/panel-sign"},
      {"a sibling whose name starts alike", "/home/anna/x", "/home/ann", "/home/anna/x"},
      {"no home known", "/home/ann/x", std::nullopt, "/home/ann/x"},
      {"home is the root", "/srv/x", "/", "/srv/x"},
  };
  // Only the home folder takes part here, so the data home is passed as nullopt.
  for (const Case& c : cases) EXPECT_EQ(ReadableFolder(c.folder, {std::nullopt, c.home}), c.shown) << c.name;
}

}  // namespace
