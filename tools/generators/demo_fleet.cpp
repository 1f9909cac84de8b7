// A program folder with a realistic fleet for looking at the Week Plan and the Fleet View: demo_fleet FOLDER writes
// group.dat, setup.ini and msg/ there: a dozen sites with day and night messages, dimmed at night, one with a gap.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/message_entry.h"
#include "model/message_file.h"
#include "model/settings.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"

namespace {

constexpr int At(int hour, int minute = 0) { return hour * 6 + minute / 10; }
constexpr int kWeekdays = 0x3E;
constexpr int kWeekend = 0x41;

struct DemoMessage {
  const char* file;
  int colour;  // 3000 red, 3001 green, 3002 amber
  const char* text;
};

const DemoMessage kMessages[] = {
    {"welcome.msg", 3001, "WELCOME"},  {"news.msg", 3002, "NEWS AT SIX"},  {"sale.msg", 3000, "SALE -20%"},
    {"night.msg", 3002, "GOOD NIGHT"}, {"market.msg", 3001, "MARKET SAT"}, {"match.msg", 3000, "MATCH 19:30"},
};

struct DemoSchedule {
  const char* file;
  int days, start, stop;
};

struct DemoSite {
  const char* name;
  bool dimmed;
  std::vector<DemoSchedule> messages;
};

// Day messages from 06:00 to 22:00, a night message from 22:00 past midnight to 06:00.
const DemoSchedule kDay{"welcome.msg", kEveryDay, At(6), At(22)};
const DemoSchedule kNews{"news.msg", kEveryDay, At(7), At(20)};
const DemoSchedule kNight{"night.msg", kEveryDay, At(22), At(6)};

std::vector<DemoSite> Sites() {
  return {
      {"Harbour", true, {kDay, kNews, kNight}},
      {"Station", true, {kDay, {"sale.msg", kWeekdays, At(9), At(18)}, kNight}},
      // Nights only on weekdays: dark on weekend nights, and every day from 23:50, the latest stop there is.
      {"Ridge",
       true,
       {{"welcome.msg", kEveryDay, At(6), At(23, 50)},
        {"sale.msg", kWeekdays, At(9), At(18)},
        {"night.msg", kWeekdays, At(0), At(6)}}},
      {"Market", true, {kDay, {"market.msg", kWeekend, At(6), At(14)}, kNight}},
      {"Airport", false, {{"welcome.msg", kEveryDay, kAllday, At(23, 50)}, kNews}},
      {"Museum", true, {kDay, kNews, kNight}},
      {"Stadium", true, {kDay, {"match.msg", kWeekend, At(17), At(22)}, kNight}},
      {"Library", true, {kDay, kNight}},
      {"Hospital", false, {{"welcome.msg", kEveryDay, kAllday, At(23, 50)}}},
      {"Bridge", true, {kDay, {"sale.msg", kEveryDay, At(10), At(16)}, kNight}},
      {"Park", true, {kDay, kNight}},
      {"Depot", true, {kNews, {"night.msg", kEveryDay, At(20), At(7)}}},
  };
}

bool WriteMessage(const DemoMessage& message, const std::filesystem::path& folder) {
  auto model = std::make_unique<VXM48_SIGN>();
  model->AppendEntry(MakeCodeEntry(message.colour));
  for (const char* c = message.text; *c != '\0'; ++c) {
    model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(*c)));
  }
  return SaveMessageFile(*model, folder / message.file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_fleet FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(MessageFolder(folder));
  for (const DemoMessage& message : kMessages) {
    if (!WriteMessage(message, MessageFolder(folder))) {
      std::fprintf(stderr, "demo_fleet: cannot write %s\n", message.file);
      return 1;
    }
  }
  Settings settings;
  settings.SignHeight = 16;
  settings.SignWidth = 96;
  if (!SaveSettings(settings, folder)) return 1;

  SiteStore store;
  (void)store.ValidateStore();
  std::vector<int> city;
  for (const DemoSite& demo : Sites()) {
    const int site = store.SiteCount();
    if (!store.AddSite(demo.name, 0).Ok()) return 1;
    const int dimOn = demo.dimmed ? At(22) : kDimNotSet, dimOff = demo.dimmed ? At(6) : kDimNotSet;
    // Each sign its own address on the one line: A01, A02, ...
    char address[4];
    std::snprintf(address, sizeof address, "A%02X", site + 1);
    (void)store.SetSite(site, {demo.name, address, 2, dimOn, dimOff, 0});
    for (const DemoSchedule& message : demo.messages) {
      (void)store.AddMessage(site, message.file);
      (void)store.SetSchedule(site, store.MessageCount(site) - 1, message.days, message.start, message.stop);
    }
    city.push_back(site);
  }
  (void)store.AddGroup("City");
  (void)store.SetGroup(1, "City", city);
  if (const Status saved = store.SaveStore(folder); !saved) {
    std::fprintf(stderr, "demo_fleet: %s\n", saved.Reason().c_str());
    return 1;
  }
  return 0;
}
