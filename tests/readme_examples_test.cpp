// The README's command examples that need no display run as shown and print what it shows, by the rules
// of tests/tools/readme_examples.h; the rules themselves first.
#include "tests/readme_examples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "tests/support/runtime_dir.h"
#include "tests/support/shell_run.h"
#include "tests/support/temp_folder.h"
#include "tools/virtualsign/child_process.h"

namespace {

namespace fs = std::filesystem;

// Each case pairs shown lines with printed lines and says whether the rules let the shown ones
// stand for the printed ones. For example, in "an elision does not stand for a changed last line"
// the "..." may absorb "b", but the shown "z" must still match the last printed line, and "y" does
// not.
TEST(ReadmeRules, ShownLinesStandForPrintedLines) {
  struct Case {
    const char* name;
    std::vector<std::string> shown, printed;
    bool matches;
  };
  const Case cases[] = {
      {"the same lines", {"a", "b"}, {"a", "b"}, true},
      {"a line missing", {"a", "b"}, {"a"}, false},
      {"a line more", {"a"}, {"a", "b"}, false},
      {"trailing blanks do not count", {"a"}, {"a  "}, true},
      {"leading blanks count", {" a"}, {"a"}, false},
      {"an elision stands for several lines", {"a", "...", "z"}, {"a", "b", "c", "z"}, true},
      {"an elision stands for no line", {"a", "  ...", "z"}, {"a", "z"}, true},
      {"an elision does not stand for a changed last line", {"a", "...", "z"}, {"a", "b", "y"}, false},
      {"a trailing ... stands for the rest of a line", {"   ]   ! ..."}, {"   ]   !   Z   0"}, true},
      {"the text before a trailing ... must begin the line", {"   ]   ! ..."}, {"   ]   ?   Z   0"}, false},
      {"dots inside a line are dots", {"Send data..."}, {"Send dataXYZ"}, false},
      {"pseudo-terminal digits vary", {"/dev/pts/5"}, {"/dev/pts/17"}, true},
      {"only the digits vary", {"/dev/pts/5"}, {"/dev/tty/17"}, false},
      {"a TCP port varies", {"tcp://127.0.0.1:40417"}, {"tcp://127.0.0.1:35001"}, true},
      {"a TCP host does not", {"tcp://127.0.0.1:40417"}, {"tcp://127.0.0.2:35001"}, false},
  };
  for (const Case& c : cases) {
    // A fresh map for each case, so a port matched in one case cannot carry over into the next.
    Substitutions found;
    // MatchShownOutput returns no value on a match, so its negation is what is compared with the
    // expected result.
    EXPECT_EQ(!MatchShownOutput(c.shown, c.printed, found).has_value(), c.matches) << c.name;
  }
}

TEST(ReadmeRules, AVaryingValueIsReplacedInTheCommandsThatFollow) {
  Substitutions found;
  // The match records 40417 -> 35001 in found, and Substituted then rewrites that shown port
  // wherever a later command uses it.
  ASSERT_FALSE(MatchShownOutput({"tcp://127.0.0.1:40417"}, {"tcp://127.0.0.1:35001"}, found).has_value());
  EXPECT_EQ(Substituted("send hello.msg --port tcp://127.0.0.1:40417", found),
            "send hello.msg --port tcp://127.0.0.1:35001");
}

TEST(ReadmeRules, CommandsOfASectionUpToItsFirstSubsection) {
  const std::string readme =
      "## A first message\n\nText.\n\n```sh\n$ make x\n$ dump x\nline 1\n...\n```\n\n```sh\n$ sign &\n/dev/pts/5\n"
      "```\n\n### Later\n\n```sh\n$ not this\n```\n";
  const std::vector<ShownCommand> commands = SectionExamples(readme, "## A first message");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].text, "make x");
  // "make x" is followed directly by another command, so it is shown printing nothing.
  EXPECT_TRUE(commands[0].shown.empty());
  EXPECT_EQ(commands[1].shown, (std::vector<std::string>{"line 1", "..."}));
  EXPECT_EQ(commands[2].text, "sign");
  EXPECT_TRUE(commands[2].background);
  EXPECT_EQ(commands[2].line, 13);
  // A heading that is not in the text yields no commands.
  EXPECT_TRUE(SectionExamples(readme, "## A short session").empty());
}

// A folder laid out as the README's examples expect of the project's root: the programs under test in
// build/bin (copies, so that what they register stays here) and the tests' data in tests/.
class ReadmeExamples : public ::testing::Test {
 protected:
  // runtime_ may use root_ here only because root_ is declared before it, and members are built in
  // declaration order. Swapping the two fields would hand RuntimeDir an unbuilt folder.
  ReadmeExamples() : runtime_(root_ / "run") {
    fs::create_directories(root_ / "build" / "bin");
    fs::create_directory(root_ / "run");
    // With the default replace option, the run folder gets exactly owner read, write and enter,
    // and nothing for others.
    fs::permissions(root_ / "run", fs::perms::owner_all);
    for (const char* program : {"signctl", "virtualsign"}) {
      fs::copy_file(fs::path(PANEL_BIN_DIR) / program, root_ / "build" / "bin" / program);
    }
    // A link rather than a copy, so the commands' relative paths under tests/ reach the source
    // tree's data.
    fs::create_directory_symlink(SourceFolder() / "tests", root_ / "tests");
  }

  // Two levels up from PANEL_TEST_DATA is taken as the folder holding README.md and tests.
  static fs::path SourceFolder() { return fs::path(PANEL_TEST_DATA).parent_path().parent_path(); }

  static std::string Readme() {
    std::ifstream in(SourceFolder() / "README.md");
    // An unreadable README gives an empty string, which the size assertions of the test then
    // reject.
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Runs the commands in order, as a reader would, and checks each one's output.
  void RunAsShown(const std::vector<ShownCommand>& commands) {
    for (const ShownCommand& command : commands) {
      // Substituting before running lets a port or device printed by an earlier command replace
      // the one the README shows.
      const std::string text = Substituted(command.text, substitutions_);
      SCOPED_TRACE("README.md:" + std::to_string(command.line) + ": $ " + text);
      std::vector<std::string> printed;
      if (command.background) {
        // bash changes to the root, then exec replaces the shell with the command itself. Its one
        // printed line is taken from DevicePath() rather than read from its output.
        auto started =
            VirtualSignProcess::Start("/bin/bash", {"-c", "cd '" + root_.Path().string() + "' && exec " + text});
        ASSERT_TRUE(started.Ok()) << started.Reason();
        printed.push_back((*started)->DevicePath());
        // Held for the rest of the test so that later commands can reach the background program.
        background_.push_back(std::move(*started));
      } else {
        const ShellRun run = RunInFolder(root_.Path(), text);
        // ASSERT returns from this method, so a failing command leaves every later command unrun.
        ASSERT_EQ(run.status, 0) << run.err;
        printed = Lines(run.out);
      }
      const auto differs = MatchShownOutput(command.shown, printed, substitutions_);
      // gtest streams the message only on failure, so *differs is read only when it holds a value.
      EXPECT_FALSE(differs.has_value()) << *differs;
    }
  }

  TempFolder root_;
  RuntimeDir runtime_;
  Substitutions substitutions_;
  std::vector<std::unique_ptr<VirtualSignProcess>> background_;
};

TEST_F(ReadmeExamples, AFirstMessageAndTheSiteListPrintWhatTheReadmeShows) {
  const std::string readme = Readme();
  const std::vector<ShownCommand> firstMessage = SectionExamples(readme, "## A first message");
  const std::vector<ShownCommand> sites = BlocksWith(readme, "signctl sites");
  // Requiring six commands makes an emptied or renamed section fail here instead of passing with
  // nothing run.
  ASSERT_GE(firstMessage.size(), 6u) << "the section \"A first message\" lost its examples";
  ASSERT_FALSE(sites.empty()) << "the README shows no signctl sites";
  // Both runs share substitutions_, so values found in the first section are used in the site list
  // commands.
  RunAsShown(firstMessage);
  RunAsShown(sites);
}

}  // namespace
