// signctl sites: Panel Scheduler's store of a folder, after its start-up corrections, as text or JSON.
#include <memory>
#include <string>

#include "model/json_text.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/home_store.h"

namespace {

// Language names, indexed by the store's language number.
constexpr const char* kLanguageNames[] = {"English", "Simplified Chinese", "Traditional Chinese"};
// Dim level texts, indexed by the stored dim level 0 to 7, in steps of 12.5 percent.
constexpr const char* kDimLevelTexts[] = {"12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"};

// A stored value as the window shows it, or the number itself when it lies outside the list.
std::string ListText(std::int32_t value, std::span<const char* const> items) {
  // Example: value 3 gives "50" from the dim list, and value 9 gives "9?".
  if (value >= 0 && value < static_cast<std::int32_t>(items.size())) return items[static_cast<std::size_t>(value)];
  return std::to_string(value) + "?";
}

std::string PortText(std::int32_t port) {
  // A stored 0 is shown as Default and 1..4 as COM N; any other value is shown with '?', so 7
  // gives "7?".
  if (port == 0) return "Default";
  return port >= 1 && port <= 4 ? "COM " + std::to_string(port) : std::to_string(port) + "?";
}

// kDimNotSet is shown as "-"; every other time goes through DimTimeText.
std::string DimText(std::int32_t time) { return time == kDimNotSet ? "-" : DimTimeText(time); }

// Lists the whole store. The text form shows values the way the window does, while the JSON form
// writes the raw stored numbers next to UTF-8 names.
class StoreListing {
 public:
  explicit StoreListing(const SiteStore& store) : store_(store) {}

  void Text(const std::filesystem::path& folder, std::ostream& out) const {
    const std::int32_t defaultPort = store_.DefaultPort();
    out << (folder / kStoreFileName).string() << ": language " << store_.Language() << " ("
        << kLanguageNames[store_.Language()] << "), default port "
        << (defaultPort >= 0 && defaultPort <= 3 ? PortText(defaultPort + 1) : std::to_string(defaultPort) + "?")
        << "\n\ngroups:\n";
    for (int group = 0; group < store_.GroupCount(); ++group) {
      out << "  " << Utf8(store_.GroupName(group)) << ":";
      for (int position = 0; position < store_.MemberCount(group); ++position) {
        // SiteOfMember gives a negative value when the member number names no site, and the raw
        // member number is printed instead.
        const int site = store_.SiteOfMember(group, position);
        out << (position == 0 ? " " : ", ")
            << (site >= 0 ? Utf8(store_.SiteName(site))
                          : "(no site " + std::to_string(store_.Group(group).members[position]) + ")");
      }
      out << "\n";
    }
    out << "\nsites:\n";
    for (int site = 0; site < store_.SiteCount(); ++site) {
      const SiteRecord& record = store_.Site(site);
      out << "  " << site << " " << Utf8(store_.SiteName(site)) << "\n"
          << "     address " << Utf8(store_.AddressList(site)) << "\n"
          << "     dim " << ListText(record.dimLevel, kDimLevelTexts) << " %, on " << DimText(record.dimOnTime)
          << ", off " << DimText(record.dimOffTime) << ", port " << PortText(record.port) << "\n";
      for (int index = 0; index < store_.MessageCount(site); ++index) {
        // The file name is padded to 32 characters so the schedule lines line up.
        out << "     " << Padded(Utf8(store_.FileName(site, index)), 32) << ScheduleLine(store_.Message(site, index))
            << "\n";
      }
    }
  }

  void Json(std::ostream& out) const {
    out << "{\"language\": " << store_.Language() << ", \"default_port\": " << store_.DefaultPort()
        << ", \"groups\": [";
    for (int group = 0; group < store_.GroupCount(); ++group) {
      out << (group == 0 ? "" : ", ") << "{\"name\": " << JsonUtf8String(Utf8(store_.GroupName(group)))
          << ", \"members\": [";
      for (int position = 0; position < store_.MemberCount(group); ++position) {
        // JSON lists the raw stored member numbers, including ones that name no site.
        out << (position == 0 ? "" : ", ") << store_.Group(group).members[position];
      }
      out << "]}";
    }
    out << "], \"sites\": [";
    for (int site = 0; site < store_.SiteCount(); ++site) {
      const SiteRecord& record = store_.Site(site);
      out << (site == 0 ? "" : ", ") << "{\"name\": " << JsonUtf8String(Utf8(store_.SiteName(site)))
          << ", \"address\": " << JsonUtf8String(Utf8(store_.AddressList(site)))
          << ", \"dim_level\": " << record.dimLevel << ", \"dim_on\": " << record.dimOnTime
          << ", \"dim_off\": " << record.dimOffTime << ", \"port\": " << record.port << ", \"messages\": [";
      for (int index = 0; index < store_.MessageCount(site); ++index) {
        const MessageRecord& message = store_.Message(site, index);
        out << (index == 0 ? "" : ", ") << "{\"file\": " << JsonUtf8String(Utf8(store_.FileName(site, index)))
            << ", \"days\": " << message.dayMask << ", \"start\": " << message.startTime
            << ", \"stop\": " << message.stopTime << ", \"line\": " << JsonUtf8String(ScheduleLine(message)) << "}";
      }
      out << "]}";
    }
    out << "]}\n";
  }

 private:
  std::string Utf8(std::string_view bytes) const { return StoreTextToUtf8(bytes, store_.Language()); }
  // Pads to width but always leaves at least one space. For example, a 5-character name becomes 32
  // characters, while a 40-character name becomes 41.
  static std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
  }

  // A reference to the store; the store must outlive the listing.
  const SiteStore& store_;
};

int RunSites(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.positional.empty()) {
    err << "signctl sites: unexpected '" << args.positional.front() << "'\nusage: signctl " << kSitesCommand.usage
        << "\n";
    return kExitUsage;
  }
  const std::filesystem::path folder = HomeFolder(args);
  // LoadHomeStore reports its own failure on err, so this only sets the exit status.
  const auto store = LoadHomeStore("sites", folder, err);
  if (!store) return kExitFailure;
  const StoreListing listing(*store);
  // Both forms only read the store and write nothing back to the folder.
  if (args.Flag("--json")) {
    listing.Json(out);
  } else {
    listing.Text(folder, out);
  }
  return kExitOk;
}

}  // namespace

const SubCommand kSitesCommand{
    "sites",
    "sites [--home DIR] [--json]",
    "Lists Panel Scheduler's group.dat in DIR (default: the home folder) as the program\n"
    "sees it after its start-up corrections, and writes nothing: the groups with their\n"
    "sites, each site with its address list, dimming, port and messages with their schedule\n"
    "lines. Damage found in the file is named on standard error. --json prints one object;\n"
    "its numbers are the stored values and its texts UTF-8 from the store's code page.\n",
    {"--home"},
    {"--json"},
    RunSites,
};
