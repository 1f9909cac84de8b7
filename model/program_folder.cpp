// Deciding the folders of the running program: a build tree, or an installation.
#include "model/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "model/build_info.h"

namespace {

bool HoldsSystemFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "system", error);
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// $HOME as the shell sets it; the password entry when it is unset or empty.
std::optional<std::string> UserHome() {
  if (auto home = Environment("HOME"); home && !home->empty()) return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

// The user's data folder as the XDG base directories define it; a relative $XDG_DATA_HOME is ignored.
std::filesystem::path UserDataFolder(const UserPlaces& places) {
  if (places.dataHome && std::filesystem::path(*places.dataHome).is_absolute()) return *places.dataHome;
  return std::filesystem::path(places.home.value_or("/")) / ".local" / "share";
}

// The folder holding the running executable, or the current folder when that cannot be read.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}

}  // namespace

ProgramFolders DecideProgramFolders(const std::filesystem::path& programs, const UserPlaces& places) {
  const std::filesystem::path shared = (programs / kSharedDataFromPrograms).lexically_normal();
  if (HoldsSystemFolder(programs) || !HoldsSystemFolder(shared)) return ProgramFolders::Beside(programs);
  return {programs, shared, UserDataFolder(places) / kDataFolderName, true};
}

UserPlaces CurrentUserPlaces() { return {Environment("XDG_DATA_HOME"), UserHome()}; }

std::string ReadableFolder(const std::filesystem::path& folder, const UserPlaces& places) {
  if (!places.home || places.home->empty() || *places.home == "/") return folder.string();
  const std::filesystem::path inside = folder.lexically_relative(*places.home);
  if (inside.empty() || *inside.begin() == "..") return folder.string();
  return inside == "." ? "~" : "~/" + inside.string();
}

ProgramFolders RunningProgramFolders() {
  ProgramFolders folders = DecideProgramFolders(ExecutableFolder(), CurrentUserPlaces());
  if (folders.installed) {
    // A folder that cannot be made shows later, in the message of the first save into it.
    std::error_code ignored;
    std::filesystem::create_directories(folders.home, ignored);
  }
  return folders;
}
