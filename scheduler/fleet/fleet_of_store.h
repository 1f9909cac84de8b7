// The tiles of a group's sites at a moment, from a site store and the message files in msg/: each site's name, what
// it plays, its dim level and the dots of the first message due, every file read once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/result.h"
#include "model/settings.h"
#include "scheduler/transmit/site_plan.h"
#include "ui/fleet_tiles.h"

// The first rows of message files at one sign size, each file read once however many sites or cells show it.
class MessagePreviews {
 public:
  using Preview = Result<std::shared_ptr<const PreviewPlanes>>;

  // The files lie in programFolder/msg; settings give the sign size and language.
  MessagePreviews(std::filesystem::path programFolder, const Settings& settings);

  // The dots of a file by its UTF-8 name, or why it shows none.
  const Preview& Of(const std::string& file);
  const Settings& SignSettings() const { return settings_; }

 private:
  std::filesystem::path programFolder_;
  Settings settings_;
  std::map<std::string, Preview> previews_;
};

// The sign size and language of setup.ini in the program folder, as Panel Writer keeps them.
Settings SignSettingsOf(const std::filesystem::path& programFolder);

// A tile per play, in order; a due message that shows no dots leaves its tile a problem that says why.
std::vector<FleetTile> FleetTilesOf(const SiteStore& store, std::span<const SitePlay> plays, MessagePreviews& previews);
