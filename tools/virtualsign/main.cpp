// virtualsign: an LED sign on a pseudo-terminal or a TCP port, for tests and for trying programs without hardware.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "model/program_folder.h"
#include "model/project_version.h"
#include "model/settings.h"
#include "tools/virtualsign/options.h"
#ifdef VIRTUALSIGN_FACE
#include "tools/virtualsign/face/face_app.h"
#endif
#include "tools/virtualsign/sign_loop.h"

int main(int argc, char** argv) {
  const pid_t parent = ::getppid();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = ParseVirtualSignOptions(args);
  if (!options) {
    std::cerr << "virtualsign: " << options.Reason() << "\n" << kVirtualSignUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kVirtualSignUsage;
    return 0;
  }
  if (options->version) {
    std::cout << VersionLine("virtualsign");
    return 0;
  }
  // Installed, the user's home folder is made at the first start of any program, this one too, so that
  // a sign can be registered there before Panel Writer has ever run.
  RunningProgramFolders();
  if (options->show) {
#ifdef VIRTUALSIGN_FACE
    // The face reads texts in setup.ini's language unless told; the sign frames them in the same code page.
    VirtualSignOptions shown = *options;
    if (!shown.faceLanguage) {
      Settings settings;
      LoadSettings(settings, RunningProgramFolders().home);
      shown.behaviour.doubleByteText = IsChineseLanguage(settings.Language);
    }
    // Before any thread starts, so that every thread inherits the mask and only the sign's descriptor hears them.
    BlockStopSignals();
    return RunFace(shown, argc, argv,
                   [&](const SignWatcher& watcher) { return RunVirtualSign(shown, parent, watcher); });
#else
    std::cerr << "virtualsign: this build has no window (--show needs the Qt programs)\n";
    return 2;
#endif
  }
  return RunVirtualSign(*options, parent);
}
