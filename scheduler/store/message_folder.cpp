// Message names and copies into the msg folder.
#include "scheduler/store/message_folder.h"

#include <string>

#include "model/file_io.h"
#include "model/message_file.h"

std::filesystem::path MessageFolder(const std::filesystem::path& homeFolder) { return homeFolder / kMessageFolderName; }

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

Status CheckMessageFileName(std::string_view name) {
  if (IsPlainFileName(name)) return {};
  return Failure{"\"" + std::string(name) + "\" is not a file name: a message name can't be empty, \".\" or \"..\", " +
                 "or hold \"/\"."};
}

Result<std::filesystem::path> MessagePath(const std::filesystem::path& homeFolder, std::string_view name) {
  if (Status plain = CheckMessageFileName(name); !plain) return Failure{plain.Reason()};
  return MessageFolder(homeFolder) / std::string(name);
}

Status CopyIntoMessageFolder(const std::filesystem::path& source, const std::filesystem::path& homeFolder,
                             std::string_view name) {
  Result<std::filesystem::path> destination = MessagePath(homeFolder, name);
  if (!destination) return Failure{destination.Reason()};
  std::error_code error;
  std::filesystem::create_directories(destination->parent_path(), error);
  if (error) return Failure{destination->parent_path().string() + ": " + error.message()};
  if (std::filesystem::exists(*destination, error)) {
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
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(source, kMessageMaxBytes);
  if (!bytes) return Failure{bytes.Reason()};
  return WriteFileAtomically(*destination, *bytes);
}
