// The fleet at a moment as tiles, painted offscreen.
#include "tools/signctl/fleet_picture.h"

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "scheduler/fleet/fleet_of_store.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/file_labels.h"
#include "tools/signctl/command_line.h"
#include "tools/signctl/png_output.h"

namespace {

// The names on the tiles need Qt's fonts, so a picture is painted under an offscreen application unless the
// process runs one already.
class OffscreenApplication {
 public:
  // Does nothing when a Qt application already exists; otherwise the platform variable is set
  // before QGuiApplication is built, because Qt picks the platform when the application is
  // constructed.
  OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  // QGuiApplication keeps references to argc and argv for its whole life, so they are members
  // declared before application_, which makes them built first and destroyed last.
  int argc_ = 1;
  char name_[8] = "signctl";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace

void WarnOfUnsentTables(const SiteStore& store, int site, std::ostream& err) {
  // Warns only when a site's message count exceeds kMostFilesPerSite; a count equal to the limit
  // passes.
  if (store.MessageCount(site) <= kMostFilesPerSite) return;
  err << "signctl plan: site \"" << StoreTextToUtf8(store.SiteName(site), store.Language()) << "\" has "
      << store.MessageCount(site) << " messages, more than the " << kMostFilesPerSite
      << " file labels of a transmission: its tables are never sent, and its sign keeps the ones it had\n";
}

int WriteFleetPicture(const SiteStore& store, std::span<const SitePlay> plays, const std::filesystem::path& home,
                      std::string_view output, std::ostream& out, std::ostream& err) {
  // Previews read messages and sign settings from home; each tile whose preview failed is named on
  // err, but every tile is still painted.
  MessagePreviews previews(home, SignSettingsOf(home));
  const std::vector<FleetTile> tiles = FleetTilesOf(store, plays, previews);
  bool everyPreview = true;
  for (const FleetTile& tile : tiles) {
    if (tile.problem.empty()) continue;
    err << "signctl plan: the tile of \"" << tile.name << "\" shows no dots: " << tile.problem << "\n";
    everyPreview = false;
  }
  // The application is created after the tiles are built and lives until the return, covering the
  // painting and the PNG writing.
  const OffscreenApplication application;
  const Settings& sign = previews.SignSettings();
  const int written =
      WritePng(PaintFleetPicture(tiles, LayoutFleetTile(sign.SignHeight, sign.SignWidth)), output, "plan", out, err);
  // A successful write still ends with failure when some tile showed no dots; any failure of
  // WritePng passes through unchanged.
  return written == kExitOk && !everyPreview ? kExitFailure : written;
}
