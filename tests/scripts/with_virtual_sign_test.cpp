// scripts/with-virtual-sign.sh with stand-in programs: a sign that plays, refuses, or stays silent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// The script is found two folders above the test data folder, under scripts.
const std::filesystem::path kScript =
    std::filesystem::path(PANEL_TEST_DATA).parent_path().parent_path() / "scripts" / "with-virtual-sign.sh";

void WriteScript(const std::filesystem::path& path, const std::string& body) {
  // The body follows a bash shebang, and mode 0755 lets the script under test run it by name.
  std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
  ::chmod(path.c_str(), 0755);
}

// Reads the whole file; a missing file gives an empty string.
std::string Text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ScriptCase {
  const char* name;
  std::string sign;  // the stand-in sign's body, after it wrote its pid
  std::string out;   // what the script and the program print
  std::string err;
  std::string portChosen;  // what signctl was asked, empty when not
};

TEST(WithVirtualSign, RunsTheProgramBesideASignOrSaysWhyNot) {
  const std::string qtWarning = "qt.qpa.xcb: could not connect to display :9\n";
  const ScriptCase cases[] = {
      {"a sign that plays", "echo /dev/pts/9; echo COM3; exec sleep 600\n",
       "run: a virtual sign plays on COM3 (/dev/pts/9) until Program ends\nprogram ran: --a b\n", "",
       "use-port 3 --home BIN\n"},
      {"a sign that refuses, with Qt's warnings apart",
       "echo '" + qtWarning.substr(0, qtWarning.size() - 1) +
           "' >&2; echo 'virtualsign: every port is named in comports.ini' >&2; exit 1\n",
       "program ran: --a b\n",
       "run: starting Program without a virtual sign:\n  every port is named in comports.ini\n"
       "run: the virtual sign's other messages:\n  | " +
           qtWarning,
       ""},
      {"a sign that stays silent", "exec sleep 600\n", "program ran: --a b\n",
       "run: starting Program without a virtual sign:\n"
       "  the virtual sign printed no port within 1 s and was ended\n",
       ""},
      {"a sign that prints its device but no port", "echo /dev/pts/9; exec sleep 600\n", "program ran: --a b\n",
       "run: starting Program without a virtual sign:\n"
       "  the virtual sign printed no port within 1 s and was ended\n",
       ""},
      {"a sign that ends without a word", "exit 3\n", "program ran: --a b\n",
       "run: starting Program without a virtual sign:\n  the virtual sign ended without saying why\n", ""},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directory(bin);
    WriteScript(bin / "virtualsign", "echo $$ > \"" + (folder / "sign.pid").string() + "\"\n" + c.sign);
    WriteScript(bin / "signctl",
                "echo \"${*/$(dirname \"$0\")/BIN}\" > \"" + (folder / "signctl.args").string() + "\"\n");
    WriteScript(bin / "Program", "echo \"program ran: $*\"\nexit 7\n");
    // SIGN_WAIT_SECONDS=1 shortens the script's wait for a port to one second, matching the
    // "within 1 s" text of the silent cases.
    const std::string command = "SIGN_WAIT_SECONDS=1 " + kScript.string() + " " + bin.string() + " Program -- --a b >" +
                                (folder / "out").string() + " 2>" + (folder / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Program always exits 7, so status 7 shows the script passes the program's status through,
    // whether the sign started or not.
    EXPECT_EQ(WEXITSTATUS(status), 7);  // the program's own
    EXPECT_EQ(Text(folder / "out"), c.out);
    EXPECT_EQ(Text(folder / "err"), c.err);
    EXPECT_EQ(std::filesystem::exists(folder / "signctl.args") ? Text(folder / "signctl.args") : "", c.portChosen);
    // The sign the script started is gone once it returns.
    const pid_t sign = std::stoi(Text(folder / "sign.pid"));
    // kill with signal 0 only probes; -1 with ESRCH means the pid is gone, including the signs
    // told to sleep for 600 seconds.
    EXPECT_EQ(::kill(sign, 0), -1);
    EXPECT_EQ(errno, ESRCH);
  }
}

}  // namespace
