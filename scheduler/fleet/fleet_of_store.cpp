// Tiles of the fleet from the store and msg/.
#include "scheduler/fleet/fleet_of_store.h"

#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"

MessagePreviews::MessagePreviews(std::filesystem::path programFolder, const Settings& settings)
    : programFolder_(std::move(programFolder)), settings_(settings) {}

// Looks up the cache first, so a file shown by many sites is read at most once. A failure is
// stored like a preview, so a missing file is not read again while this object lives.
const MessagePreviews::Preview& MessagePreviews::Of(const std::string& file) {
  auto found = previews_.find(file);
  if (found != previews_.end()) return found->second;
  // A link in msg is followed only to a file inside msg, as the transmission does.
  const auto path = MessageFileInside(programFolder_, file);
  // The iterator from emplace points into the std::map, whose references stay valid through later
  // inserts, so callers may keep the returned reference while the MessagePreviews lives.
  return previews_.emplace(file, path ? TilePreviewOf(*path, settings_) : Preview(Failure{path.Reason()}))
      .first->second;
}

Settings SignSettingsOf(const std::filesystem::path& programFolder) {
  Settings settings;
  LoadSettings(settings, programFolder);
  return settings;
}

std::vector<FleetTile> FleetTilesOf(const SiteStore& store, std::span<const SitePlay> plays,
                                    MessagePreviews& previews) {
  std::vector<FleetTile> tiles;
  // Every play gets a tile, blank or not, so tile N always belongs to play N.
  tiles.reserve(plays.size());
  for (const SitePlay& play : plays) {
    FleetTile& tile = tiles.emplace_back();
    tile.name = StoreTextToUtf8(store.SiteName(play.site), store.Language());
    for (const int record : play.moment.due) {
      tile.playing.push_back(StoreTextToUtf8(store.FileName(play.site, record), store.Language()));
    }
    // A blank tile keeps only its name and playing list: no dim level, preview or problem.
    if (tile.Blank()) continue;
    tile.dimLevel = play.moment.dim.level;
    // Only the first due file is previewed. If it shows no dots, the problem reads "file: reason".
    const MessagePreviews::Preview& preview = previews.Of(tile.playing.front());
    if (preview) {
      tile.preview = *preview;
    } else {
      tile.problem = tile.playing.front() + ": " + preview.Reason();
    }
  }
  return tiles;
}
