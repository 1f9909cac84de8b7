// Decoded code markers and the line-break mark, loaded once per path for the run.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <map>

class MarkerCache {
 public:
  // The picture at path, or none when the file is missing or unreadable (drawn as nothing).
  const QPixmap* Find(const std::filesystem::path& path);

 private:
  std::map<std::filesystem::path, QPixmap> pictures_;  // a null pixmap remembers a missing file
};
