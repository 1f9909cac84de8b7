// The fleet at a moment as tiles, painted offscreen.
#include "tools/signctl/fleet_picture.h"

#include <QGuiApplication>
#include <map>
#include <memory>
#include <vector>

#include "model/settings.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/file_labels.h"
#include "tools/signctl/command_line.h"
#include "tools/signctl/png_output.h"
#include "ui/fleet_tiles.h"

namespace {

// The names on the tiles need Qt's fonts, so a picture is painted under an offscreen application unless the
// process runs one already.
class OffscreenApplication {
 public:
  OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[8] = "signctl";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

// Each message file read once, however many sites play it.
class TilePreviews {
 public:
  TilePreviews(const std::filesystem::path& home, const Settings& settings) : home_(home), settings_(settings) {}

  // The tile's dots of file; false when the file cannot be shown, and the tile says why.
  bool Fill(FleetTile& tile, const std::string& file) {
    auto found = previews_.find(file);
    if (found == previews_.end()) found = previews_.emplace(file, Read(file)).first;
    if (!found->second) {
      tile.problem = file + ": " + found->second.Reason();
      return false;
    }
    tile.preview = *found->second;
    return true;
  }

 private:
  Result<std::shared_ptr<const PreviewPlanes>> Read(const std::string& file) const {
    const auto path = MessageFileInside(home_, file);
    if (!path) return Failure{path.Reason()};
    return TilePreviewOf(*path, settings_);
  }

  std::filesystem::path home_;
  Settings settings_;
  std::map<std::string, Result<std::shared_ptr<const PreviewPlanes>>> previews_;
};

}  // namespace

void WarnOfUnsentTables(const SiteStore& store, int site, std::ostream& err) {
  if (store.MessageCount(site) <= kMostFilesPerSite) return;
  err << "signctl plan: site \"" << StoreTextToUtf8(store.SiteName(site), store.Language()) << "\" has "
      << store.MessageCount(site) << " messages, more than the " << kMostFilesPerSite
      << " file labels of a transmission: its tables are never sent, and its sign keeps the ones it had\n";
}

int WriteFleetPicture(const SiteStore& store, std::span<const SitePlay> plays, const std::filesystem::path& home,
                      std::string_view output, std::ostream& out, std::ostream& err) {
  Settings settings;
  LoadSettings(settings, home);
  TilePreviews previews(home, settings);
  std::vector<FleetTile> tiles;
  bool everyPreview = true;
  for (const SitePlay& play : plays) {
    FleetTile& tile = tiles.emplace_back();
    tile.name = StoreTextToUtf8(store.SiteName(play.site), store.Language());
    for (const int record : play.moment.due) {
      tile.playing.push_back(StoreTextToUtf8(store.FileName(play.site, record), store.Language()));
    }
    if (tile.Blank()) continue;
    tile.dimLevel = play.moment.dim.level;
    if (!previews.Fill(tile, tile.playing.front())) {
      err << "signctl plan: the tile of \"" << tile.name << "\" shows no dots: " << tile.problem << "\n";
      everyPreview = false;
    }
  }
  const OffscreenApplication application;
  const int written = WritePng(PaintFleetPicture(tiles, LayoutFleetTile(settings.SignHeight, settings.SignWidth)),
                               output, "plan", out, err);
  return written == kExitOk && !everyPreview ? kExitFailure : written;
}
