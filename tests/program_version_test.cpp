// Every program prints the project's version, which CMakeLists.txt sets in one place.
#include <gtest/gtest.h>

#include "tests/support/shell_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ProgramVersion, EveryProgramPrintsTheVersionOfTheProject) {
  const TempFolder folder;
  for (const char* program : {"signctl", "virtualsign", "PanelWriter", "PanelScheduler"}) {
    // The windowed programs answer before they look for a display.
    const ShellRun run =
        RunInFolder(folder.Path(), "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " PANEL_BIN_DIR "/" +
                                       std::string(program) + " --version");
    EXPECT_EQ(run.status, 0) << program << ": " << run.err;
    EXPECT_EQ(run.out, std::string(program) + " (Panel Sign) " PANEL_PROJECT_VERSION "\n") << program;
  }
}

}  // namespace
