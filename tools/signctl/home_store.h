// The site store of a folder for signctl's Panel Scheduler commands, after the start-up corrections.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "scheduler/store/site_store.h"
#include "tools/signctl/command_line.h"

// --home DIR, else the home folder of the programs.
std::filesystem::path HomeFolder(const ParsedArgs& args);
// What a command makes of a folder without group.dat: nothing to act on, or the empty
// store that Panel Scheduler starts with before its first save.
enum class MissingStore { Refuse, StartEmpty };

// The store of folder, damage named on err; none (after saying why) when there is no store to read.
std::unique_ptr<SiteStore> LoadHomeStore(std::string_view command, const std::filesystem::path& folder,
                                         std::ostream& err, MissingStore missing = MissingStore::Refuse);
// Reads folder's store, changes it and writes it back under the store's lock, so that no other program's
// save falls in between (a missing store starts empty); false, after saying why on err, when any step fails.
bool UpdateHomeStore(std::string_view command, const std::filesystem::path& folder, std::ostream& err,
                     const std::function<Status(SiteStore&)>& change);
// A name typed in UTF-8 as bytes of the store's code page; none when the code page cannot hold it.
std::optional<std::string> StoreBytesOfArgument(const SiteStore& store, std::string_view utf8);
