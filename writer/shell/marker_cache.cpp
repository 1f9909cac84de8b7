// Decoded code markers and the line-break mark, loaded once per path for the run.
#include "writer/shell/marker_cache.h"

#include <QString>

const QPixmap* MarkerCache::Find(const std::filesystem::path& path) {
  auto found = pictures_.find(path);
  if (found == pictures_.end()) {
    found = pictures_.emplace(path, QPixmap(QString::fromStdString(path.string()))).first;
  }
  return found->second.isNull() ? nullptr : &found->second;
}
