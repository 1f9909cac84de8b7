// The .msg file: an image of the message's entries and its pictures in use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/result.h"
#include "model/vxm48_sign.h"

inline constexpr char kMessageMagic[5] = {'V', 'X', 'M', '4', '8'};
inline constexpr std::uint8_t kMessageSeparator = 0x50;
// Magic, count, separator and the 26 flags.
inline constexpr std::size_t kMessageFixedBytes = 5 + 4 + 1 + 4 * kPictureSlots;
inline constexpr std::size_t kMessageMaxBytes =
    kMessageFixedBytes + kEntryBytes * VXM48_SIGN::kCapacity + kPictureRecordBytes * kPictureSlots;

std::vector<std::uint8_t> SerializeMessage(const VXM48_SIGN& model);

// Reads a whole file image into model. Either the whole layout is read and
// stored, or the model is left exactly as it was and the reason is returned.
Status ParseMessage(std::span<const std::uint8_t> bytes, VXM48_SIGN& model);

Status TrySaveMessageFile(const VXM48_SIGN& model, const std::filesystem::path& path);
Status TryLoadMessageFile(VXM48_SIGN& model, const std::filesystem::path& path);

bool SaveMessageFile(const VXM48_SIGN& model, const std::filesystem::path& path);
bool LoadMessageFile(VXM48_SIGN& model, const std::filesystem::path& path);
