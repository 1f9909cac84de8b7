// The folder msg beside the program, which holds the message files the sites name, and copying into it.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/result.h"

inline constexpr const char* kMessageFolderName = "msg";

std::filesystem::path MessageFolder(const std::filesystem::path& homeFolder);

// A message name is a file name inside msg, never a path: not empty, not "." or "..", without '/' or a zero byte.
bool IsPlainFileName(std::string_view name);
Status CheckMessageFileName(std::string_view name);
// msg/name in the home folder, for a name that is a plain file name.
Result<std::filesystem::path> MessagePath(const std::filesystem::path& homeFolder, std::string_view name);

// The file msg/name leads to: msg/name itself when it is no symbolic link (or nothing yet), else the file
// its links lead to, which must lie inside msg: a link to a file elsewhere is refused with the reason.
Result<std::filesystem::path> MessageFileInside(const std::filesystem::path& homeFolder, std::string_view name);

// Copies source into msg (created when missing) under name, through a temporary file in msg and a rename.
// Refuses a name that is not a plain file name, a destination that leads outside msg or is not a regular
// file, a source that is the destination itself, a destination that is not writable, and a source too
// long to be a message file; a refusal leaves msg as it was.
Status CopyIntoMessageFolder(const std::filesystem::path& source, const std::filesystem::path& homeFolder,
                             std::string_view name);
