// Panel Writer's persisted settings: ten integers in setup.ini beside the program.
#pragma once

#include <cstdint>
#include <filesystem>

struct Settings {
  std::int32_t PortIndex = 0;
  std::int32_t PictureLines = 0;
  std::int32_t PictureCols = 0;
  std::int32_t PictureLinesIndex = 0;
  std::int32_t PictureColsIndex = 0;
  std::int32_t SignHeight = 0;
  std::int32_t SignWidth = 0;
  std::int32_t SignHeightIndex = 0;
  std::int32_t SignWidthIndex = 0;
  std::int32_t Language = 0;

  friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr std::size_t kSettingsFields = 10;
inline constexpr std::size_t kSettingsBytes = 4 * kSettingsFields;
inline constexpr const char* kSettingsFileName = "setup.ini";

// The picture frame of a first start: the first items of the picture dialog's Lines and Cols lists.
inline constexpr int kFirstPictureLines = 8;
inline constexpr int kFirstPictureCols = 32;

// The signs there are, in dots.
inline constexpr int kMinSignHeight = 7;
inline constexpr int kMaxSignHeight = 60;
inline constexpr int kMinSignWidth = 32;
inline constexpr int kMaxSignWidth = 256;
// What a width below the least becomes (not the least itself).
inline constexpr int kNarrowSignWidth = 60;

struct SignSize {
  int height;
  int width;
  friend bool operator==(const SignSize&, const SignSize&) = default;
};

// The one sign-size rule of every reader: a height below 7 becomes 7 and a width
// below 32 becomes 60, as setup.ini has always been read; above the largest sign,
// 60 and 256.
SignSize ClampSignSize(int height, int width);

// A language above 3 is one of the Chinese languages.
inline bool IsChineseLanguage(std::int32_t language) { return language > 3; }

// Fills settings from folder/setup.ini when it exists; fields past the end of a
// short file keep their values. The clamps (the sign size rule and a language
// above 7 becoming 0) apply in memory, with or without the file; the file keeps its bytes.
void LoadSettings(Settings& settings, const std::filesystem::path& folder);
// Replaces folder/setup.ini with all ten fields; false when it could not be written.
bool SaveSettings(const Settings& settings, const std::filesystem::path& folder);
