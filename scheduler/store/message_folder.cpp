// Message names and copies into the msg folder.
#include "scheduler/store/message_folder.h"

#include <string>

#include "model/file_io.h"
#include "model/message_file.h"

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

}  // namespace

std::filesystem::path MessageFolder(const std::filesystem::path& homeFolder) { return homeFolder / kMessageFolderName; }

bool IsPlainFileName(std::string_view name) {
  // Together these checks keep the name to a single component directly inside msg.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

Status CheckMessageFileName(std::string_view name) {
  if (IsPlainFileName(name)) return {};
  return Failure{"\"" + std::string(name) + "\" is not a file name: a message name can't be empty, \".\" or \"..\", " +
                 "or hold \"/\"."};
}

Result<std::filesystem::path> MessagePath(const std::filesystem::path& homeFolder, std::string_view name) {
  // A refused name passes its reason through.
  if (Status plain = CheckMessageFileName(name); !plain) return Failure{plain.Reason()};
  return MessageFolder(homeFolder) / std::string(name);
}

Result<std::filesystem::path> MessageFileInside(const std::filesystem::path& homeFolder, std::string_view name) {
  Result<std::filesystem::path> path = MessagePath(homeFolder, name);
  if (!path) return path;
  std::error_code error;
  std::filesystem::path target = *path;
  // symlink_status does not follow links, so each pass reads one link; a relative target is taken
  // from the link's own folder; once no link is left, or the status can't be read, the walk ends,
  // and after 40 hops the next link is refused.
  for (int hop = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)); ++hop) {
    if (hop == kMaxLinkHops) return Failure{path->string() + ": too many symbolic links"};
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return Failure{path->string() + ": " + error.message()};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  // Without a link the path is returned as it is, so a file that does not exist yet is accepted.
  if (target == *path) return path;
  // Links in the folders on the way count too: compare where both really are.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(MessageFolder(homeFolder), error);
  if (!error) target = std::filesystem::weakly_canonical(target, error);
  if (error) return Failure{path->string() + ": " + error.message()};
  const std::filesystem::path inside = target.lexically_relative(folder);
  // An empty result means no relative path exists, "." is msg itself, and a leading ".." lies
  // outside: msg at /h/msg and a target /h/other/x give "../other/x", refused.
  if (inside.empty() || inside == "." || *inside.begin() == "..") {
    return Failure{path->string() + " is a link to " + target.string() + ", outside the folder " + folder.string()};
  }
  // The resolved target is returned so that writing replaces the file the link leads to, not the
  // link.
  return target;
}

Status CopyIntoMessageFolder(const std::filesystem::path& source, const std::filesystem::path& homeFolder,
                             std::string_view name) {
  std::error_code error;
  // The folder must exist before the name is resolved and written into.
  std::filesystem::create_directories(MessageFolder(homeFolder), error);
  if (error) return Failure{MessageFolder(homeFolder).string() + ": " + error.message()};
  Result<std::filesystem::path> destination = MessageFileInside(homeFolder, name);
  if (!destination) return Failure{destination.Reason()};
  // A destination that does not exist yet needs none of these checks.
  if (std::filesystem::exists(*destination, error)) {
    // A FIFO would hold the copy until some program reads it.
    if (!std::filesystem::is_regular_file(*destination, error)) {
      return Failure{destination->string() + " is not a regular file"};
    }
    if (std::filesystem::equivalent(source, *destination, error)) {
      return Failure{destination->string() + " is the file being added"};
    }
    // A file marked read-only is not to be replaced, although a rename could replace it.
    const auto writeBits = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;
    if ((std::filesystem::status(*destination, error).permissions() & writeBits) == std::filesystem::perms::none) {
      return Failure{destination->string() + " is read-only"};
    }
  }
  // The read is capped at kMessageMaxBytes; a longer source fails here, before anything in msg is
  // written.
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(source, kMessageMaxBytes);
  if (!bytes) return Failure{bytes.Reason()};
  return WriteFileAtomically(*destination, *bytes);
}
