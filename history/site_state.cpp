// The four states of a site and their texts.
#include "history/site_state.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_transmission.h"

namespace {

// What differs between the record and now, for "changed since".
std::string WhatChanged(const SiteReport& last, const SiteNow& now) {
  // Without current fingerprints nothing can be compared, so the first line of the failure's
  // reason stands for what changed.
  if (!now.fingerprints) return now.fingerprints.Reason().substr(0, now.fingerprints.Reason().find('\n'));
  std::vector<std::string> changes;
  if (last.addressList != now.addressList) changes.push_back("the address list");
  if (now.port != last.port) {
    changes.push_back("the port (COM" + std::to_string(last.port) + " then, " +
                      (now.port ? "COM" + std::to_string(*now.port) : std::string("none")) + " now)");
  }
  const auto& messages = now.fingerprints->messages;
  // The size test comes first: it keeps last.messages[index] in range and stops the loop before
  // any file is compared when the counts differ.
  bool listChanged = messages.size() != last.messages.size();
  for (std::size_t index = 0; !listChanged && index < messages.size(); ++index) {
    listChanged = messages[index].first != last.messages[index].file;
  }
  // The address list is in every command: with it, every message and table differs too.
  const bool addressChanged = last.addressList != now.addressList;
  // Single messages are named only when the file list is the same and the address list did not
  // change; otherwise every message's fingerprint would differ and naming each would add nothing.
  if (listChanged) {
    changes.push_back("the message list");
  } else if (!addressChanged) {
    for (std::size_t index = 0; index < messages.size(); ++index) {
      if (FingerprintText(messages[index].second) != last.messages[index].fingerprint) {
        changes.push_back("message " + messages[index].first);
      }
    }
  }
  if (!addressChanged && FingerprintText(now.fingerprints->tables) != last.tablesFingerprint) {
    changes.push_back("the schedule");
  }
  // When no compared part differs but SentAsNow still failed, the whole-site fingerprint differed,
  // so a general phrase keeps the text from being empty.
  if (changes.empty()) changes.push_back("what it is sent");
  std::string text;
  // Joins with ", ", e.g. "the address list, the port (COM1 then, none now)".
  for (const std::string& change : changes) text += (text.empty() ? "" : ", ") + change;
  return text;
}

// A record that took everything, of the bytes the site would be sent now on the port it would be sent on.
bool SentAsNow(const SiteReport& last, const SiteNow& now) {
  // now.port is optional while last.port is an int, so an empty port now never equals a stored
  // one, not even a stored 0.
  return last.result == SiteResult::TookEverything && now.fingerprints &&
         FingerprintText(now.fingerprints->site) == last.fingerprint && now.port == last.port;
}

std::string UnreadableNotice(const std::filesystem::path& folder, const std::string& reason) {
  return "The transmission history " + (folder / kHistoryFileName).string() + " cannot be read (" + reason + ").";
}

}  // namespace

SiteState StateOf(const std::optional<SiteRunRow>& last, const SiteNow& now) {
  SiteState state;
  // No record keeps the defaults: NeverSent, since 0, no messages and no detail.
  if (!last) return state;
  const SiteReport& report = last->report;
  state.since = last->recorded;
  state.messages = last->messagesSent;
  if (report.result != SiteResult::TookEverything) {
    state.kind = SiteStateKind::Failed;
    // A known place gives "at message b.msg: why"; StateLine tests for this "at " prefix to choose
    // its separator.
    state.detail = report.failedAt.empty() ? report.reason : "at " + report.failedAt + ": " + report.reason;
    return state;
  }
  const bool same = SentAsNow(report, now);
  state.kind = same ? SiteStateKind::UpToDate : SiteStateKind::ChangedSince;
  if (!same) state.detail = WhatChanged(report, now);
  return state;
}

std::string HistoryTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  // When the time cannot be broken down, its seconds are shown as digits.
  if (localtime_r(&time, &local) == nullptr) return std::to_string(seconds);
  char text[32];
  // strftime returns the number of characters it wrote, 16 for this format, so the string holds
  // exactly those; a result that does not fit returns 0 and gives an empty string.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

std::string_view StateName(SiteStateKind kind) {
  switch (kind) {
    case SiteStateKind::UpToDate:
      return "up to date";
    case SiteStateKind::ChangedSince:
      return "changed since";
    case SiteStateKind::Failed:
      return "failed";
    case SiteStateKind::NeverSent:
      break;
  }
  // NeverSent, and any value outside the enum, reads "never sent".
  return "never sent";
}

std::string StateLine(const SiteState& state) {
  const std::string when = HistoryTime(state.since);
  switch (state.kind) {
    case SiteStateKind::UpToDate:
      return "up to date since " + when + ", " + std::to_string(state.messages) +
             (state.messages == 1 ? " message" : " messages");
    case SiteStateKind::ChangedSince:
      return "changed since " + when + ": " + state.detail;
    case SiteStateKind::Failed:
      // A detail that starts with "at " follows after a space ("failed on … at message b.msg:
      // why"); any other follows after ": ".
      return "failed on " + when + (state.detail.rfind("at ", 0) == 0 ? " " : ": ") + state.detail;
    case SiteStateKind::NeverSent:
      break;
  }
  return "never sent";
}

StoreStates SiteStates(const SiteStore& store, const std::filesystem::path& folder, FingerprintCache& cache,
                       const std::optional<std::vector<int>>& only) {
  StoreStates states;
  states.sites.resize(static_cast<std::size_t>(store.SiteCount()));
  // A folder without a history has sent nothing; it is not created for being looked at.
  std::error_code missing;
  // Testing for the file first keeps opening from creating an empty history; an error while
  // testing counts as no file.
  if (!std::filesystem::exists(folder / kHistoryFileName, missing)) return states;
  OpenedHistory opened = HistoryDatabase::Open(folder);
  states.notice = opened.notice;
  // The notice is kept even when the database opened, so a damaged file that was set aside is
  // still reported.
  states.read = opened.database.has_value();
  if (!opened.database) return states;
  std::vector<int> sites;
  if (only) {
    // Listed indices outside the store are dropped, so states.sites is never indexed out of range.
    std::copy_if(only->begin(), only->end(), std::back_inserter(sites),
                 [&store](int site) { return site >= 0 && site < store.SiteCount(); });
  } else {
    for (int site = 0; site < store.SiteCount(); ++site) sites.push_back(site);
  }
  std::vector<std::string> names;
  // Names are converted to UTF-8 and serve as keys into LastReached's result; names[index] belongs
  // to sites[index].
  for (const int site : sites) names.push_back(StoreTextToUtf8(store.SiteName(site), store.Language()));
  auto last = opened.database->LastReached(names);
  if (!last) {
    states.read = false;
    states.notice = UnreadableNotice(folder, last.Reason());
    return states;
  }
  // Only a site whose last run took everything is compared with what it would be sent now.
  std::vector<int> compared;
  for (std::size_t index = 0; index < sites.size(); ++index) {
    const auto found = last->find(names[index]);
    if (found != last->end() && found->second.report.result == SiteResult::TookEverything) {
      compared.push_back(sites[index]);
    }
  }
  // The second loop takes one result per site that took everything, in the order this loop listed
  // them, so both loops must apply the same test.
  std::vector<Result<SiteFingerprints>> fingerprints = FingerprintSites(store, compared, folder, cache);
  auto nextCompared = fingerprints.begin();
  for (std::size_t index = 0; index < sites.size(); ++index) {
    const int site = sites[index];
    const auto found = last->find(names[index]);
    if (found == last->end()) continue;
    SiteRunRow& row = found->second;
    const bool tookEverything = row.report.result == SiteResult::TookEverything;
    // A site that did not take everything gets a "not compared" failure in place of fingerprints;
    // StateOf returns Failed for it before looking at them.
    const SiteNow now{tookEverything ? std::move(*nextCompared++) : Result<SiteFingerprints>(Failure{"not compared"}),
                      StoreTextToUtf8(store.AddressList(site), store.Language()), SitePortNumber(store, site)};
    // What it was sent is read only to say what changed.
    if (tookEverything && !SentAsNow(row.report, now)) {
      // The records of what was sent are read only for a site that changed; a failure stops here,
      // and the sites not yet reached keep the NeverSent state.
      if (Status read = opened.database->ReadSends(row); !read) {
        states.read = false;
        states.notice = UnreadableNotice(folder, read.Reason());
        return states;
      }
    }
    // Indexed by store position, so store sites that were not listed or have no record stay
    // NeverSent.
    states.sites[static_cast<std::size_t>(site)] = StateOf(row, now);
  }
  return states;
}

std::vector<int> UpToDateMembers(const SiteStore& store, int group, const std::filesystem::path& folder,
                                 FingerprintCache& cache, std::string& notice) {
  std::vector<int> members;
  // A member whose site index is negative is skipped.
  for (int position = 0; position < store.MemberCount(group); ++position) {
    if (const int site = store.SiteOfMember(group, position); site >= 0) members.push_back(site);
  }
  const StoreStates states = SiteStates(store, folder, cache, members);
  notice = states.notice;
  std::vector<int> upToDate;
  for (const int site : members) {
    // A site that is a member twice is returned once, at its first place.
    const bool listed = std::find(upToDate.begin(), upToDate.end(), site) != upToDate.end();
    // Only the UpToDate state counts; a site whose state SiteStates did not fill stays NeverSent
    // and is left out.
    if (!listed && states.sites[static_cast<std::size_t>(site)].kind == SiteStateKind::UpToDate) {
      upToDate.push_back(site);
    }
  }
  return upToDate;
}
