// Marker file paths from the code catalogue's folders.
#include "writer/engine/code_marker_path.h"

#include <string>

#include "model/code_catalogue.h"

// A code that MarkerFolderOf places in no range gives none rather than a path.
std::optional<std::filesystem::path> CodeMarkerPath(const std::filesystem::path& resourceFolder, int code) {
  const std::optional<std::string_view> folder = MarkerFolderOf(code);
  if (!folder) return std::nullopt;
  return resourceFolder / "system" / std::string(*folder) / (std::to_string(code) + ".bmp");
}

// A fixed path that depends on no code; this function does not check that the file exists.
std::filesystem::path LineBreakMarkPath(const std::filesystem::path& resourceFolder) {
  return resourceFolder / "system" / "comm" / "enter.bmp";
}
