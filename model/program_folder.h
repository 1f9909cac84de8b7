// Where every program finds its files: all beside itself in a build tree; installed system-wide,
// its pictures in the shared data folder and the user's files in the user's data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct ProgramFolders {
  std::filesystem::path programs;   // the running program's folder; the other programs lie beside it
  std::filesystem::path resources;  // holds system/: code markers, lamps, toolbar icons, splash and About pictures
  std::filesystem::path home;       // the user's files: setup.ini, item0.dat, item1.dat, comports.ini, group.dat, msg/
  bool installed = false;           // installed system-wide, with home in the user's data folder

  // Everything in one folder, as in a build tree.
  static ProgramFolders Beside(const std::filesystem::path& folder) { return {folder, folder, folder, false}; }
};

// What the decision reads from the environment.
struct UserPlaces {
  std::optional<std::string> dataHome;  // $XDG_DATA_HOME
  std::optional<std::string> home;      // $HOME, else the home folder of the user's password entry
};

// The folders of a program that lies in `programs`. A folder holding system/ keeps everything
// (a build tree, or a copy of one). A program whose ../share/panel-sign holds system/ is installed:
// its home is $XDG_DATA_HOME/panel-sign when that is an absolute path, else ~/.local/share/panel-sign.
// Anything else keeps everything beside the program, as a build tree does before system/ is drawn.
ProgramFolders DecideProgramFolders(const std::filesystem::path& programs, const UserPlaces& places);

// The folders of the running program (/proc/self/exe, the environment), the one place every program
// asks. An installed program's home folder is created when missing.
ProgramFolders RunningProgramFolders();

// The environment of this process: $XDG_DATA_HOME, and $HOME or the password entry's home.
UserPlaces CurrentUserPlaces();
// A folder as its user reads it: one inside the home folder as "~/...", any other whole.
std::string ReadableFolder(const std::filesystem::path& folder, const UserPlaces& places);
