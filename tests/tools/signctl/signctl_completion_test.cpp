// signctl's bash completion, written from the command table and run by bash as the shell completes a line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/shell_run.h"
#include "tests/support/temp_folder.h"
#include "tools/signctl/bash_completion.h"
#include "tools/signctl/commands.h"

namespace {

class SignctlCompletion : public ::testing::Test {
 protected:
  // The completion script is written into the test folder. The messages folder and hello.msg give
  // folder and file completion something to offer.
  SignctlCompletion() {
    std::ofstream script(folder_ / "signctl");
    WriteBashCompletion(script);
    std::filesystem::create_directory(folder_ / "messages");
    std::ofstream(folder_ / "hello.msg") << "VXM48";
  }

  // What bash offers for the words typed so far; the last word is the one being completed.
  std::string Offered(const std::string& words) const {
    // The command sources the script, fills COMP_WORDS from words and sets COMP_CWORD to the last
    // index. It then calls _signctl and prints COMPREPLY sorted in the C locale, joined by spaces.
    // For "signctl s", COMP_CWORD is 1 and the word being completed is "s".
    const ShellRun run =
        RunInFolder(folder_.Path(), "source ./signctl; COMP_WORDS=(" + words +
                                        "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _signctl; "
                                        "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd ' '");
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the first line is kept; an empty COMPREPLY leaves an empty line, which reads as "".
    return run.out.substr(0, run.out.find('\n'));
  }

  TempFolder folder_;
};

TEST_F(SignctlCompletion, OffersCommandsOptionsFilesAndFolders) {
  struct Case {
    const char* name;
    std::string words, offered;
  };
  // A trailing '' stands for an empty word being completed, so every candidate at that position is
  // offered.
  const Case cases[] = {
      {"commands", "signctl s", "send set-address set-time sites status"},
      {"the program's own options", "signctl --", "--help --version"},
      {"a command's options", "signctl send --t", "--timeout"},
      {"flags too", "signctl dump --", "--help --json"},
      {"files after a command", "signctl dump h", "hello.msg"},
      {"a file after -o", "signctl encode hello.msg -o h", "hello.msg"},
      {"folders after --home", "signctl sites --home ''", "messages"},
      {"nothing for a number", "signctl send hello.msg --timeout ''", ""},
      {"nothing after an unknown command", "signctl frobnicate --", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Offered(c.words), c.offered) << c.name;
}

TEST_F(SignctlCompletion, KnowsEveryCommandAndEachOfItsOptions) {
  for (const SubCommand* command : AllSubCommands()) {
    const std::string name(command->name);
    // Padding both sides with spaces makes the match whole-word, so "send" is not found inside
    // "set-time" or a longer name.
    EXPECT_NE((" " + Offered("signctl ''") + " ").find(" " + name + " "), std::string::npos) << name;
    // Options that take values and flags are checked alike; each must be offered when typed in
    // full.
    std::vector<std::string_view> options = command->valueOptions;
    options.insert(options.end(), command->flagOptions.begin(), command->flagOptions.end());
    for (const std::string_view option : options) {
      const std::string offered = " " + Offered("signctl " + name + " " + std::string(option)) + " ";
      EXPECT_NE(offered.find(" " + std::string(option) + " "), std::string::npos) << name << " " << option;
    }
  }
}

}  // namespace
