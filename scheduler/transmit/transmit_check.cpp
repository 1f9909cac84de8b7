// The checks before a transmission, as one table of site checks and one of checks over the whole run:
// a further kind of problem is one more function in a table.
#include "scheduler/transmit/transmit_check.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

#include "model/message_file.h"
#include "plan/plan_text.h"
#include "protocol/encoder.h"
#include "protocol/sign_address.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_plan.h"

namespace {

// The three things every check reads, gathered so each table entry keeps one signature.
struct CheckContext {
  const SiteStore& store;
  const TransmitRequest& request;
  const ComPortsFile& comPorts;
};

std::string Quoted(const SiteStore& store, std::string_view bytes) { return QuotedStoreText(bytes, store.Language()); }

std::string SiteLabel(const SiteStore& store, int site) { return "Site " + Quoted(store, store.SiteName(site)); }

// Outside("the port", 7, "0..4") gives "the port 7 is outside 0..4.".
std::string Outside(std::string_view what, std::int32_t value, std::string_view range) {
  return std::string(what) + " " + std::to_string(value) + " is outside " + std::string(range) + ".";
}

// Blocking problems are the ones that keep a site back; warnings only inform.
void Block(std::vector<CheckProblem>& problems, int site, std::string text) {
  problems.push_back({CheckSeverity::Blocking, site, std::move(text)});
}

// The site's record itself.
void CheckSiteRecord(const CheckContext& context, int site, std::vector<CheckProblem>& problems) {
  for (std::string& problem : SiteRecordProblems(context.store, site)) Block(problems, site, std::move(problem));
}

// The port's line in comports.ini: well formed, and naming a device that exists (looked up, never opened).
// A port without a line keeps its default device, which is checked only when it is opened.
void CheckPortLine(const CheckContext& context, int site, std::vector<CheckProblem>& problems) {
  // A missing port is already a record problem, so it is not named twice.
  const std::optional<int> port = SitePortNumber(context.store, site);
  if (!port) return;  // the record check names it
  // The port's slot in comports.ini counts from kFirstComPort.
  const auto slot = static_cast<std::size_t>(*port - kFirstComPort);
  const ComPortTarget& target = context.comPorts.ports[slot];
  const std::string label = SiteLabel(context.store, site) + ": COM" + std::to_string(*port);
  if (!target.error.empty()) {
    Block(problems, site, label + " cannot be used: " + target.error + ".");
    return;
  }
  std::error_code error;
  // Only ports with a line naming a local device are looked up; with the error_code overload a
  // failed lookup returns false instead of throwing, so it blocks as well.
  if (context.comPorts.lined[slot] && !target.server && !std::filesystem::exists(target.device, error)) {
    Block(problems, site, label + " leads to " + target.device + ", which does not exist.");
  }
}

// Each message file: there, a message file, one the sign can take; and a file label for every one of
// them, counted as the transmission gives them out, pictures included.
void CheckMessages(const CheckContext& context, int site, std::vector<CheckProblem>& problems) {
  const SiteStore& store = context.store;
  FileLabels labels;
  // One model is reused for every message and cleared before each, so a failed load leaves nothing
  // behind for the next.
  auto model = std::make_unique<VXM48_SIGN>();
  for (int record = 0; record < store.MessageCount(site); ++record) {
    const std::string name = StoreTextToUtf8(store.FileName(site, record), store.Language());
    const std::string label = SiteLabel(store, site) + ", message \"" + name + "\": ";
    const auto path = MessageFileInside(context.request.homeFolder, name);
    std::error_code error;
    *model = VXM48_SIGN();
    // Problems are tried in order (bad name, missing file, unreadable file, unsendable content),
    // and only the first found for a message is named.
    if (!path) {
      Block(problems, site, label + path.Reason() + ".");
    } else if (!std::filesystem::exists(*path, error)) {
      Block(problems, site, label + "the file " + path->string() + " is missing.");
    } else if (Status loaded = TryLoadMessageFile(*model, *path); !loaded) {
      Block(problems, site, label + "not a message file (" + loaded.Reason() + ").");
      *model = VXM48_SIGN();
    } else if (Status sendable = CheckSendable(*model); !sendable) {
      Block(problems, site, label + sendable.Reason());
    }
    // The labels of the pictures the message calls, as the transmission numbers them.
    (void)EncodeForSend(*model, SchedulerTarget(std::string(store.AddressList(site)), labels.FileLabel(),
                                                [&labels](int slot) { return labels.PictureLabel(slot); }));
    // The message is encoded even when it failed a check, so labels are used up as the
    // transmission would use them; the first message that finds none left ends the check with one
    // problem.
    if (!labels.FileWritten()) {
      Block(problems, site,
            SiteLabel(store, site) + ": " + std::to_string(store.MessageCount(site)) +
                " messages are more than the file labels allow; they run out at message " + std::to_string(record + 1) +
                " (\"" + name + "\"). A site sends at most " + std::to_string(kMostFilesPerSite) +
                " messages, fewer when they use pictures.");
      return;
    }
  }
}

// Two sites sent on one line whose addresses reach the same signs: such a sign takes the messages and
// tables of both, the later ones over the earlier.
void CheckSharedAddresses(const CheckContext& context, const std::vector<int>& sites,
                          std::vector<CheckProblem>& problems) {
  const SiteStore& store = context.store;
  // Sites are on one line when their ports lead to the same place text, so two ports going to one
  // server count as one line.
  const auto place = [&](int site) -> std::optional<std::string> {
    const std::optional<int> port = SitePortNumber(store, site);
    if (!port) return std::nullopt;
    return context.request.destinations ? context.request.destinations(*port) : "COM" + std::to_string(*port);
  };
  for (std::size_t first = 0; first < sites.size(); ++first) {
    for (std::size_t second = first + 1; second < sites.size(); ++second) {
      const int one = sites[first], other = sites[second];
      // A site listed twice is not compared with itself.
      if (one == other) continue;
      const auto line = place(one);
      // A site without a valid port is already blocked and is passed over.
      if (!line || line != place(other)) continue;
      // The first overlap between the two address lists gives one warning for the pair, charged to
      // the earlier site.
      for (const std::string_view a : AddressesOf(store.AddressList(one))) {
        const auto addresses = AddressesOf(store.AddressList(other));
        const auto b = std::find_if(addresses.begin(), addresses.end(),
                                    [a](std::string_view address) { return AddressesOverlap(a, address); });
        if (b == addresses.end()) continue;
        problems.push_back({CheckSeverity::Warning, one,
                            SiteLabel(store, one) + " (" + std::string(a) + ") and site " +
                                Quoted(store, store.SiteName(other)) + " (" + std::string(*b) + ") reach the same " +
                                "signs on COM" + std::to_string(*SitePortNumber(store, one)) +
                                ": such a sign takes the messages and tables of both."});
        break;
      }
    }
  }
}

// A site whose sign would show nothing at some time of the week, named with the first such span. A site without
// messages is sent nothing and keeps what its sign plays now.
void CheckNeverBlank(const CheckContext& context, const std::vector<int>& sites, std::vector<CheckProblem>& problems) {
  for (const int site : sites) {
    // A site without messages is skipped, as its sign keeps what it plays now.
    if (context.store.MessageCount(site) == 0) continue;
    const std::vector<PlanSpan> blank = BlankSpans(SiteWeekPlan(context.store, site));
    if (blank.empty()) continue;
    // Only the first blank span is named.
    problems.push_back({CheckSeverity::Warning, site,
                        StoreTextToUtf8(context.store.SiteName(site), context.store.Language()) + " is blank " +
                            SpanText(blank.front())});
  }
}

using SiteCheck = void (*)(const CheckContext&, int site, std::vector<CheckProblem>&);
// Every site check runs for every site, even after one blocks it, so the user sees all the
// problems at once.
constexpr SiteCheck kSiteChecks[] = {CheckSiteRecord, CheckPortLine, CheckMessages};

// Checks over the sites that are sent (those no site check kept back).
using RunCheck = void (*)(const CheckContext&, const std::vector<int>& sites, std::vector<CheckProblem>&);
// Run checks see only the sites no site check kept back.
constexpr RunCheck kRunChecks[] = {CheckSharedAddresses, CheckNeverBlank};

}  // namespace

// Blocked sites keep the order of the run's sites, each once.
std::vector<int> TransmitCheck::BlockedSites() const {
  std::vector<int> blocked;
  for (const int site : sites) {
    const bool blocks = std::any_of(problems.begin(), problems.end(), [site](const CheckProblem& problem) {
      return problem.severity == CheckSeverity::Blocking && problem.site == site;
    });
    if (blocks) blocked.push_back(site);
  }
  return blocked;
}

void KeepBackBlocked(const TransmitCheck& check, TransmitRequest& request) {
  // The request's skipped sites are replaced, not added to, on each call.
  request.skippedSites = check.BlockedSites();
  for (const CheckProblem& problem : check.problems) {
    // try_emplace keeps the first blocking problem of each site as its reason; later ones leave it
    // as it is.
    if (problem.severity == CheckSeverity::Blocking) request.skipReasons.try_emplace(problem.site, problem.text);
  }
}

std::vector<std::string> TransmitCheck::Lines() const {
  std::vector<std::string> lines;
  for (const CheckProblem& problem : problems) {
    // Each problem becomes one line, its kind named in front.
    lines.push_back((problem.severity == CheckSeverity::Blocking ? "Not sent: " : "Warning: ") + problem.text);
  }
  return lines;
}

TransmitCheck CheckTransmission(const SiteStore& store, const TransmitRequest& request, const ComPortsFile& comPorts) {
  TransmitCheck check;
  // The same site list the transmission will use, so the checks cover exactly what would be sent.
  check.sites = RunSites(store, request);
  const CheckContext context{store, request, comPorts};
  for (const int site : check.sites) {
    for (const SiteCheck siteCheck : kSiteChecks) siteCheck(context, site, check.problems);
  }
  const std::vector<int> blocked = check.BlockedSites();
  std::vector<int> sent;
  std::copy_if(check.sites.begin(), check.sites.end(), std::back_inserter(sent),
               [&](int site) { return std::find(blocked.begin(), blocked.end(), site) == blocked.end(); });
  // Run checks are added after all site checks, so each site's own problems come before warnings
  // about it.
  for (const RunCheck runCheck : kRunChecks) runCheck(context, sent, check.problems);
  return check;
}

std::vector<std::string> SiteRecordProblems(const SiteStore& store, int site) {
  std::vector<std::string> problems;
  const SiteRecord& record = store.Site(site);
  const std::string label = SiteLabel(store, site) + ": ";
  if (Status address = CheckAddressList(store.AddressList(site)); !address)
    problems.push_back(label + address.Reason());
  // Dim times may be kDimNotSet through kNeverDim, which the message shows as -1..144.
  if (!InRange(record.dimOnTime, kDimNotSet, kNeverDim)) {
    problems.push_back(label + Outside("the dim on time", record.dimOnTime, "-1..144"));
  }
  if (!InRange(record.dimOffTime, kDimNotSet, kNeverDim)) {
    problems.push_back(label + Outside("the dim off time", record.dimOffTime, "-1..144"));
  }
  // A site on the default port is told to fix the communication setup; one with its own damaged
  // port, the site editor.
  if (!SitePortNumber(store, site)) {
    problems.push_back(
        label + (record.port == 0 ? Outside("the default port", store.DefaultPort(), "0..3") +
                                        " Choose it in the communication setup."
                                  : Outside("the port", record.port, "0..4") + " Choose it again in the site editor."));
  }
  // Each message's day mask and times are checked, and every value out of range adds its own
  // problem.
  for (int index = 0; index < store.MessageCount(site); ++index) {
    const MessageRecord& message = store.Message(site, index);
    const std::string file = label + "message " + Quoted(store, store.FileName(site, index)) + ": ";
    if (!InRange(message.dayMask, 0, kEveryDay)) {
      problems.push_back(file + Outside("the day mask", message.dayMask, "0..127"));
    }
    if (!InRange(message.startTime, 0, kNeverStart)) {
      problems.push_back(file + Outside("the start time", message.startTime, "0..145"));
    }
    if (!InRange(message.stopTime, 0, kTimesOfDay - 1)) {
      problems.push_back(file + Outside("the stop time", message.stopTime, "0..143"));
    }
  }
  return problems;
}
