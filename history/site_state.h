// The state of a site from the last run that reached its sign and from what a transmission would send it
// now: never sent, up to date, changed since, or failed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "history/history_database.h"
#include "scheduler/transmit/site_encoding.h"

class FingerprintCache;
class SiteStore;

enum class SiteStateKind { NeverSent, UpToDate, ChangedSince, Failed };

struct SiteState {
  SiteStateKind kind = SiteStateKind::NeverSent;
  std::int64_t since = 0;  // when the last run that reached the site recorded it
  int messages = 0;        // the messages it was sent then
  std::string detail;      // changed since: what changed; failed: where and why
};

// What a site would be sent now, beside its fingerprints: the record's own values that the fingerprints
// do not cover.
struct SiteNow {
  Result<SiteFingerprints> fingerprints;
  std::string addressList;  // UTF-8
  std::optional<int> port;  // the COM number its messages go to
};

// The rule: no record is never sent; a record that did not take everything is failed; one that did is up to
// date while the site would be sent the same bytes on the same port, else changed since.
SiteState StateOf(const std::optional<SiteRunRow>& last, const SiteNow& now);

// "never sent", "up to date since 2026-12-11 06:02, 3 messages", "changed since 2026-12-11 06:02: message
// a.msg", "failed on 2026-12-11 06:02 at message b.msg: the sign rejected one block 11 times".
std::string StateLine(const SiteState& state);
// A time of the history as the local clock shows it, "2026-12-11 06:02".
std::string HistoryTime(std::int64_t seconds);
// The state's name alone: "never sent", "up to date", "changed since", "failed".
std::string_view StateName(SiteStateKind kind);

struct StoreStates {
  std::vector<SiteState> sites;  // by store index; every site never sent when the history cannot be read
  std::string notice;            // a damaged history set aside, or why it could not be read
  bool read = true;              // false when a history is there but could not be read
};
// The state of every site of the store (or only of those listed) from the history beside group.dat in
// folder. Fingerprints are taken only for sites whose last run took everything, through the cache.
StoreStates SiteStates(const SiteStore& store, const std::filesystem::path& folder, FingerprintCache& cache,
                       const std::optional<std::vector<int>>& only = std::nullopt);

// The members of the group that are up to date, in its order: those a run of "only sites that failed, changed
// or were never sent" leaves out. Without a readable history none is (notice says why).
std::vector<int> UpToDateMembers(const SiteStore& store, int group, const std::filesystem::path& folder,
                                 FingerprintCache& cache, std::string& notice);
