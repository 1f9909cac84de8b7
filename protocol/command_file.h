// The command file: the encoded stream of one send, private to that send.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/result.h"
#include "model/unique_fd.h"

inline constexpr std::uint8_t kCheckpointByte = 0x1F;
// Far above the largest message (65,536 entries of up to 12 bytes and 26 pictures).
inline constexpr std::size_t kMaxCommandFileBytes = 64u << 20;

// $XDG_RUNTIME_DIR/panelsign, else /tmp/panelsign-<uid>: created with mode 0700
// when missing, refused when it is a symbolic link or belongs to someone else.
// Looked up afresh for every send, so that a folder cleaned away meanwhile comes back.
Result<std::filesystem::path> CommandFolder();

// One send's own command file, templog-XXXXXX.dat in a command folder. It is
// created new (never an existing file or link) and written, rewritten and read
// back through its own descriptor, so that no other program's bytes can reach
// the sign; it is removed when it goes.
class CommandFile {
 public:
  static Result<CommandFile> Create(const std::filesystem::path& folder);
  ~CommandFile();
  CommandFile(CommandFile&& other) noexcept = default;
  CommandFile& operator=(CommandFile&&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Makes bytes the whole content of the file.
  Status Replace(std::span<const std::uint8_t> bytes);
  Result<std::vector<std::uint8_t>> ReadBack() const;

 private:
  CommandFile(UniqueFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}

  UniqueFd fd_;
  std::filesystem::path path_;
};
