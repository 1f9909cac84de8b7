// signctl status: the state of each site from the transmission history, as Panel Scheduler shows it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "history/site_state.h"
#include "model/json_text.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/home_store.h"

namespace {

// The sites of the group named, in its order, or every site; none after saying why.
std::optional<std::vector<int>> ChosenSites(const ParsedArgs& args, const SiteStore& store,
                                            const std::filesystem::path& home, std::ostream& err) {
  // Without --group the list is every site index from 0 to SiteCount() - 1, in store order.
  std::vector<int> sites;
  const auto groupName = args.Option("--group");
  if (!groupName) {
    for (int site = 0; site < store.SiteCount(); ++site) sites.push_back(site);
    return sites;
  }
  // The argument is first turned into the store's bytes; when that fails, group becomes -1, so a
  // name the store cannot hold gets the same message as a name it does not have.
  const auto bytes = StoreBytesOfArgument(store, *groupName);
  const int group = bytes ? store.FindGroupByName(*bytes) : -1;
  if (group < 0) {
    err << "signctl status: no group named \"" << *groupName << "\" in " << (home / kStoreFileName).string() << "\n";
    return std::nullopt;
  }
  // Members whose SiteOfMember is negative are skipped: a group of three members whose second
  // yields -1 gives two sites. An empty group gives an empty list, not an error.
  for (int position = 0; position < store.MemberCount(group); ++position) {
    if (const int site = store.SiteOfMember(group, position); site >= 0) sites.push_back(site);
  }
  return sites;
}

// Refuses positional arguments with the usage exit, then loads the store, chooses the sites, works
// out their states and prints them as JSON or as aligned text.
int RunStatus(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.positional.empty()) {
    err << "signctl status: unexpected '" << args.positional.front() << "'\nusage: signctl " << kStatusCommand.usage
        << "\n";
    return kExitUsage;
  }
  const std::filesystem::path home = HomeFolder(args);
  const auto store = LoadHomeStore("status", home, err);
  if (!store) return kExitFailure;
  const auto sites = ChosenSites(args, *store, home, err);
  if (!sites) return kExitFailure;
  FingerprintCache cache;
  // States are worked out for the chosen sites only, but states.sites is indexed by store site
  // number, which is why the loops below index it by site rather than by position.
  const StoreStates states = SiteStates(*store, home, cache, *sites);
  // A notice is only printed; the exit status comes from states.read at the end.
  if (!states.notice.empty()) err << "signctl status: " << states.notice << "\n";
  const auto name = [&](int site) { return StoreTextToUtf8(store->SiteName(site), store->Language()); };
  if (args.Flag("--json")) {
    out << "{\"sites\": [";
    for (std::size_t index = 0; index < sites->size(); ++index) {
      const int site = (*sites)[index];
      const SiteState& state = states.sites[static_cast<std::size_t>(site)];
      // For a site never sent, since and since_epoch are JSON null instead of a time.
      const bool sent = state.kind != SiteStateKind::NeverSent;
      // A comma goes before every object but the first, so the array stays valid; an empty site
      // list prints {"sites": []}.
      out << (index == 0 ? "" : ", ") << "{\"name\": " << JsonUtf8String(name(site))
          << ", \"state\": " << JsonUtf8String(StateName(state.kind))
          << ", \"since\": " << (sent ? JsonUtf8String(HistoryTime(state.since)) : "null")
          << ", \"since_epoch\": " << (sent ? std::to_string(state.since) : "null")
          << ", \"messages\": " << state.messages << ", \"detail\": " << JsonUtf8String(state.detail)
          << ", \"line\": " << JsonUtf8String(StateLine(state)) << "}";
    }
    out << "]}\n";
  } else {
    // The width is the longest name's size in bytes; each name is padded to width + 2, so with
    // names "A" and "North" the width is 5 and "A" becomes seven characters before its state line.
    std::size_t width = 0;
    for (const int site : *sites) width = std::max(width, name(site).size());
    for (const int site : *sites) {
      std::string shown = name(site);
      shown.resize(width + 2, ' ');
      out << shown << StateLine(states.sites[static_cast<std::size_t>(site)]) << "\n";
    }
  }
  // Failed or changed sites still exit 0; only a history that is there but unreadable gives 1.
  return states.read ? kExitOk : kExitFailure;
}

}  // namespace

// Name, usage, help text, the options that take a value, the flags, and the function that runs the
// command.
const SubCommand kStatusCommand{
    "status",
    "status [--group NAME] [--home DIR] [--json]",
    "Prints the state of each site of the store in DIR (default: the program folder), or of\n"
    "the sites of the group NAME in its order, from the transmission history DIR/history.db:\n"
    "never sent; up to date (its last transmission took everything, and it would be sent the\n"
    "same bytes on the same port now); changed since (its address list, port, a message\n"
    "file, the message list or the schedule changed after it); or failed (its last\n"
    "transmission did not take everything; where and why). Message files come from DIR/msg.\n"
    "--json prints one object. Exits 1 when the history is there but cannot be read.\n",
    {"--group", "--home"},
    {"--json"},
    RunStatus,
};
