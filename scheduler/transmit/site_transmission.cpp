// The steps of Panel Scheduler's Send over the shared encoder, command file and run.
#include "scheduler/transmit/site_transmission.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/code_page.h"
#include "protocol/command_stream.h"
#include "protocol/encoder.h"
#include "protocol/sign_address.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/command_writer.h"
#include "scheduler/transmit/sign_commands.h"
#include "scheduler/transmit/transmit_check.h"

namespace {

constexpr std::array<std::string_view, 4> kTableNames{"sequence table", "day schedule table", "time schedule table",
                                                      "dimming table"};

// The character rewrite of Panel Scheduler: the single-byte table for English, nothing otherwise.
int RewriteLanguage(const SiteStore& store) { return store.Language() == 0 ? 0 : kUnconvertedLanguage; }

// Store texts (bytes of the store's code page) as the UTF-8 of every line and message shown.
std::string Shown(const SiteStore& store, std::string_view bytes) { return StoreTextToUtf8(bytes, store.Language()); }

class SiteTransmission {
 public:
  SiteTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer,
                   const RunTiming& timing)
      : port_(port), store_(store), request_(request), observer_(observer), timing_(timing) {}

  // Sends the site's messages and then its tables.
  SiteResult Transmit(int site);

 private:
  SiteResult SendMessage(int site, int record, int portNumber);
  SiteResult SendTables(int site, int portNumber);
  // The run stops between two steps when the user asked; the monitor says before what.
  bool StopBefore(const std::string& what) {
    if (!observer_.StopRequested()) return false;
    observer_.MonitorLine(std::string(kMonitorStopped) + "before " + what + ".");
    return true;
  }

  SerialPort& port_;
  const SiteStore& store_;
  const TransmitRequest& request_;
  TransmitObserver& observer_;
  const RunTiming& timing_;
  FileLabels labels_;
  std::vector<ScheduledFile> sent_;
  bool allAccepted_ = true;
};

SiteResult SiteTransmission::Transmit(int site) {
  const int records = store_.MessageCount(site);
  // Without records there is no port to send tables on, and none left from an earlier site may be used.
  if (records == 0) {
    observer_.MonitorLine(kMonitorNoMessages);
    return SiteResult::NotEverything;
  }
  // Whoever runs the transmission, a record the sign would misread is never sent.
  if (const std::vector<std::string> problems = SiteRecordProblems(store_, site); !problems.empty()) {
    observer_.ShowMessage(problems.front() + " Nothing was sent to it.");
    return SiteResult::NotEverything;
  }
  const int portNumber = *SitePortNumber(store_, site);
  for (int record = 0; record < records; ++record) {
    const std::string name = Shown(store_, store_.FileName(site, record));
    if (record > 0 && StopBefore(name)) return SiteResult::Stopped;
    if (const SiteResult sent = SendMessage(site, record, portNumber); sent != SiteResult::TookEverything) return sent;
  }
  if (StopBefore("the config tables")) return SiteResult::Stopped;
  const SiteResult tables = SendTables(site, portNumber);
  return tables == SiteResult::TookEverything && !allAccepted_ ? SiteResult::NotEverything : tables;
}

SiteResult SiteTransmission::SendMessage(int site, int record, int portNumber) {
  // Files lie in msg under the UTF-8 of the name the store holds in its code page.
  const std::string name = Shown(store_, store_.FileName(site, record));
  // A link in msg is followed only to a file inside msg.
  const auto source = MessageFileInside(request_.homeFolder, name);
  if (!source) {
    observer_.ShowMessage(source.Reason() + ": the site is not sent.");
    return SiteResult::NotEverything;
  }
  const std::filesystem::path path = MessageFolder(request_.homeFolder) / name;
  std::error_code error;
  if (!std::filesystem::exists(*source, error)) {
    observer_.ShowMessage("File \"" + path.string() + "\" not found! ");
    return SiteResult::NotEverything;
  }
  const MessageRecord& message = store_.Message(site, record);
  observer_.FileName(name);
  // A fresh model for every file, so that nothing of the previous message can be sent under this label.
  // The file is read once, whole, here: what is encoded and sent is what was read, and a file rewritten
  // while it was read is refused.
  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, *source); !loaded) {
    observer_.ShowMessage("File \"" + path.string() + "\" is not a message file: the site is not sent.\n" +
                          loaded.Reason());
    return SiteResult::NotEverything;
  }
  if (Status sendable = CheckSendable(*model); !sendable) {
    observer_.ShowMessage("File \"" + path.string() + "\" cannot be sent: the site is not sent.\n" + sendable.Reason());
    return SiteResult::NotEverything;
  }
  const std::uint8_t label = labels_.FileLabel();
  const EncodeTarget target = SchedulerTarget(std::string(store_.AddressList(site)), label,
                                              [this](int slot) { return labels_.PictureLabel(slot); });
  const auto file = PrepareCommandFile(*model, target, RewriteLanguage(store_), request_.commandFolder);
  if (!file) {
    observer_.ShowMessage(WithReason(kMessageTempFileFailed, file.Reason()));
    return SiteResult::NotEverything;
  }
  sent_.push_back({static_cast<char>(label), message.dayMask, message.startTime, message.stopTime});
  if (!labels_.FileWritten()) {
    observer_.ShowMessage(kMessageLabelsUsedUp);
    return SiteResult::NotEverything;
  }
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(std::string(kMonitorComPort) + std::to_string(portNumber));
  observer_.MonitorLine(std::string(kMonitorSignId) + Shown(store_, store_.AddressList(site)));
  observer_.MonitorLine(std::string(kMonitorSendingMessage) + name);
  const RunResult result =
      StreamCommandFile(port_, *file, {portNumber, kBaud9600}, RunVariant::Scheduler, observer_, timing_);
  if (result.outcome == RunOutcome::Stopped) {
    observer_.MonitorLine(std::string(kMonitorStopped) + "after block " + std::to_string(result.checkpoints) + " of " +
                          name + ".");
    return SiteResult::Stopped;
  }
  if (!result.AllAccepted()) allAccepted_ = false;
  return result.outcome == RunOutcome::Completed ? SiteResult::TookEverything : SiteResult::NotEverything;
}

SiteResult SiteTransmission::SendTables(int site, int portNumber) {
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(kMonitorSendTables);
  const SiteRecord& record = store_.Site(site);
  const auto tables =
      ConfigTables(store_.AddressList(site), sent_, {record.dimOnTime, record.dimOffTime, record.dimLevel});
  for (std::size_t index = 0; index < tables.size(); ++index) {
    if (index > 0 && StopBefore("the " + std::string(kTableNames[index]))) return SiteResult::Stopped;
    const std::string& table = tables[index];
    const CommandResult result =
        SendCommandForAnswer(port_, {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()},
                             {portNumber, kBaud9600}, observer_, timing_);
    // A table that could not be sent ends the tables; its message has been shown.
    if (result.outcome != RunOutcome::Completed) return SiteResult::NotEverything;
    // 'O' accepts and 'N' rejects, as at every checkpoint.
    switch (result.answer) {
      case SignAnswer::Accepted:
        observer_.MonitorLine(kMonitorTableOk);
        break;
      case SignAnswer::Rejected:
        observer_.MonitorLine(kMonitorTableError);
        allAccepted_ = false;
        break;
      case SignAnswer::Silence:
      case SignAnswer::PortError:
        observer_.MonitorLine(kMonitorTableNoAnswer);
        allAccepted_ = false;
        break;
    }
  }
  return SiteResult::TookEverything;
}

// What the summary says of a site that was not sent at all.
std::string_view WhyNotSent(SiteResult result) {
  switch (result) {
    case SiteResult::Skipped:
      return " (skipped by the check)";
    case SiteResult::Stopped:
      return " (stopped)";
    case SiteResult::NotReached:
      return " (not reached)";
    case SiteResult::TookEverything:
    case SiteResult::NotEverything:
      break;
  }
  return {};
}

bool IsSkipped(const TransmitRequest& request, int site) {
  return std::find(request.skippedSites.begin(), request.skippedSites.end(), site) != request.skippedSites.end();
}

// The places the ports of the sites that are sent lead to, in the order the sites first use them, each
// with its first port; without any site in the run, the selected site's or the default port.
std::vector<std::pair<std::string, int>> TimeDestinations(const SiteStore& store, const TransmitRequest& request,
                                                          const std::vector<int>& sites) {
  std::vector<int> ports;
  for (const int site : sites) {
    if (IsSkipped(request, site)) continue;
    if (const std::optional<int> port = SitePortNumber(store, site)) ports.push_back(*port);
  }
  if (sites.empty()) {
    if (const std::optional<int> port = SitePortNumber(store, SelectedSite(store, request))) ports.push_back(*port);
  }
  std::vector<std::pair<std::string, int>> destinations;
  for (const int port : ports) {
    const std::string place = request.destinations ? request.destinations(port) : "COM" + std::to_string(port);
    const bool known = std::any_of(destinations.begin(), destinations.end(),
                                   [&](const auto& destination) { return destination.first == place; });
    if (!known) destinations.emplace_back(place, port);
  }
  return destinations;
}

}  // namespace

std::vector<int> RunSites(const SiteStore& store, const TransmitRequest& request) {
  std::vector<int> sites;
  if (request.scope == TransmitRequest::Scope::CurrentSite) {
    if (const int site = SelectedSite(store, request); site >= 0) sites.push_back(site);
    return sites;
  }
  for (int position = 0; position < store.MemberCount(request.group); ++position) {
    const int site = store.SiteOfMember(request.group, position);
    if (site >= 0 && store.MessageCount(site) > 0) sites.push_back(site);
  }
  return sites;
}

std::optional<int> SitePortNumber(const SiteStore& store, int site) {
  const std::int32_t own = site >= 0 ? store.Site(site).port : 0;
  if (own >= 1 && own <= kComPortCount) return own;
  if (own != 0) return std::nullopt;
  const std::int32_t fallback = store.DefaultPort();
  if (fallback < 0 || fallback >= kComPortCount) return std::nullopt;
  return fallback + 1;
}

bool SendTimeToAll(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                   const std::vector<int>& sites, TransmitObserver& observer) {
  observer.MonitorLine(kTransmitRule);
  observer.MonitorLine(kMonitorSendTime);
  const auto destinations = TimeDestinations(store, request, sites);
  if (destinations.empty()) {
    // Every site is kept back by the check, or the only port to use is damaged.
    if (!sites.empty()) {
      observer.MonitorLine(std::string(kMonitorTimeNotSent) + "no site of the run is sent");
      return true;
    }
    observer.ShowMessage(WithReason(kMessagePortCannotOpen, "the port is damaged in group.dat"));
    return false;
  }
  bool everywhere = true;
  bool written = false;
  for (const auto& [place, portNumber] : destinations) {
    if (observer.StopRequested()) {
      observer.MonitorLine(std::string(kMonitorStopped) + "before the time was sent everywhere.");
      return false;
    }
    const std::string shown =
        "COM" + std::to_string(portNumber) + (request.destinations ? " (" + place + ")" : std::string());
    const WriteResult result = WriteCommands(port, portNumber, ClockCommands(kBroadcastAddress, request.time));
    if (result.outcome != RunOutcome::Completed) {
      observer.MonitorLine(std::string(kMonitorTimeNotSent) + shown);
      observer.ShowMessage(result.Message());
      everywhere = false;
      continue;
    }
    observer.MonitorLine(std::string(kMonitorTimeSent) + shown);
    written = true;
  }
  if (written) observer.Pause(kTimePauseMs);
  return everywhere;
}

SiteResult SendRunSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                       TransmitObserver& observer, const RunTiming& timing, bool alreadyStopped) {
  if (alreadyStopped) return SiteResult::NotReached;
  const std::string name = Shown(store, store.SiteName(site));
  if (observer.StopRequested()) {
    observer.MonitorLine(std::string(kMonitorStopped) + "before site " + name + ".");
    return SiteResult::NotReached;
  }
  observer.MonitorLine(kTransmitRule);
  observer.MonitorLine(std::string(kMonitorSiteName) + name);
  if (IsSkipped(request, site)) {
    observer.MonitorLine(kMonitorSkipped);
    return SiteResult::Skipped;
  }
  return SiteTransmission(port, store, request, observer, timing).Transmit(site);
}

int SelectedSite(const SiteStore& store, const TransmitRequest& request) {
  return request.site >= 0 && request.site < store.SiteCount() ? request.site : -1;
}

void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer) {
  observer.MonitorLine(std::string(kMonitorGroupName) + Shown(store, store.GroupName(request.group)));
}

void RecordSite(TransmitOutcome& outcome, int site, SiteResult result) {
  outcome.sites.push_back({site, result});
  if (result == SiteResult::TookEverything) {
    ++outcome.sitesSent;
  } else {
    outcome.everythingAccepted = false;
  }
  if (result == SiteResult::Stopped || result == SiteResult::NotReached) outcome.stopped = true;
}

std::string TransmitSummary(const SiteStore& store, const TransmitOutcome& outcome) {
  const std::size_t sites = outcome.sites.size();
  if (sites == 0) return "Transmit over: no site was sent.";
  std::string text = "Transmit over: " + std::to_string(outcome.sitesSent) + " of " + std::to_string(sites) +
                     (sites == 1 ? " site" : " sites") + " took every message and table.";
  std::string notSo;
  for (const SiteOutcome& site : outcome.sites) {
    if (site.result == SiteResult::TookEverything) continue;
    notSo +=
        (notSo.empty() ? "" : ", ") + Shown(store, store.SiteName(site.site)) + std::string(WhyNotSent(site.result));
  }
  if (!notSo.empty()) text += "\nNot so: " + notSo + ".";
  return text;
}

void EndTransmission(const SiteStore& store, const TransmitOutcome& outcome, TransmitObserver& observer) {
  observer.MonitorLine(kMonitorTransmitOver);
  observer.MonitorLine(kTransmitRule);
  std::string summary = TransmitSummary(store, outcome);
  std::string line = summary;
  std::replace(line.begin(), line.end(), '\n', ' ');
  observer.MonitorLine(line);
  observer.ShowMessage(summary);
}

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing) {
  TransmitOutcome outcome;
  const std::vector<int> sites = RunSites(store, request);
  if (request.sendTime && !SendTimeToAll(port, store, request, sites, observer)) outcome.everythingAccepted = false;
  bool stopped = false;
  const auto send = [&](int site) {
    const SiteResult result = SendRunSite(port, store, request, site, observer, timing, stopped);
    RecordSite(outcome, site, result);
    stopped = outcome.stopped;
  };
  if (request.scope == TransmitRequest::Scope::CurrentGroup) {
    BeginGroup(store, request, observer);
    for (int position = 0; position < store.MemberCount(request.group); ++position) {
      const int site = store.SiteOfMember(request.group, position);
      if (!stopped) observer.SiteReached(position);
      if (site < 0 || store.MessageCount(site) == 0) continue;
      send(site);
    }
  } else if (sites.empty()) {
    observer.ShowMessage(kMessageNoSite);
    outcome.everythingAccepted = false;
  } else {
    send(sites.front());
  }
  EndTransmission(store, outcome, observer);
  return outcome;
}
