// The steps of Panel Scheduler's Send over the shared encoder, command file and run.
#include "scheduler/transmit/site_transmission.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "protocol/code_page.h"
#include "protocol/command_stream.h"
#include "protocol/encoder.h"
#include "protocol/sign_address.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/command_writer.h"
#include "scheduler/transmit/sign_commands.h"
#include "scheduler/transmit/site_encoding.h"
#include "scheduler/transmit/transmit_check.h"

namespace {

// SendTables takes these by position, so the n-th table of the encoding gets the n-th name in the
// report, in the stop lines and in the step the report names.
constexpr std::array<std::string_view, 4> kTableNames{"sequence table", "day schedule table", "time schedule table",
                                                      "dimming table"};

// Store texts (bytes of the store's code page) as the UTF-8 of every line and message shown.
std::string Shown(const SiteStore& store, std::string_view bytes) { return StoreTextToUtf8(bytes, store.Language()); }

// Why a stream did not take everything, in a few words for the history.
std::string RunShortfall(const RunResult& result, const RunTiming& timing) {
  // Reached only for a run that did not take everything, so a Completed run here means some
  // checkpoints were met with silence: 2 of 10 unanswered reads "2 of 10 checkpoints got no
  // answer".
  switch (result.outcome) {
    case RunOutcome::Completed:
      return std::to_string(result.unanswered) + " of " + std::to_string(result.checkpoints) +
             " checkpoints got no answer";
    case RunOutcome::ResendLimit:
      // The first send plus every allowed resend was rejected: with maxResends at 3 the text says
      // 4 times.
      return "the sign rejected one block " + std::to_string(timing.maxResends + 1) + " times";
    case RunOutcome::OpenFailed:
      return "the port could not be opened (" + result.reason + ")";
    case RunOutcome::ReadBackFailed:
      return "the command file could not be read back (" + result.reason + ")";
    case RunOutcome::LineNoise:
      return result.reason;
    // These three share the generic port text after the switch; SendMessage handles Stopped itself
    // before it asks for a shortfall.
    case RunOutcome::PortFailed:
    case RunOutcome::CommandFileFailed:
    case RunOutcome::Stopped:
      break;
  }
  return "the serial port failed (" + result.reason + ")";
}

// Each resend followed a rejected block, and a run that gave up at the limit had one more
// rejection it did not resend: 3 resends ending at ResendLimit count 4 rejected.
MessageReport ReportOf(const EncodedMessage& message, const RunResult& result) {
  const int rejected = result.resends + (result.outcome == RunOutcome::ResendLimit ? 1 : 0);
  return {message.name,      static_cast<char>(message.label),
          message.byteCount, FingerprintText(message.fingerprint),
          result.accepted,   rejected,
          result.unanswered, result.resends};
}

// Passes everything on to the observer and keeps the site's lines, its messages among them, for its report.
class SiteCapture final : public TransmitObserver {
 public:
  // Both references are held, not copied, so the observer and the vector must outlive the capture;
  // SendRunSite passes its own report's lines.
  SiteCapture(TransmitObserver& observer, std::vector<std::string>& lines) : observer_(observer), lines_(lines) {}

  void MonitorLine(std::string_view line) override {
    lines_.emplace_back(line);
    observer_.MonitorLine(line);
  }
  // A message box becomes one report line per text line: "a\n\nb" gives "a", "" and "b", while a
  // trailing newline adds no empty line because the loop ends once the rest is empty.
  void ShowMessage(std::string_view text) override {
    for (std::string_view rest = text; !rest.empty();) {
      const auto end = rest.find('\n');
      lines_.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    observer_.ShowMessage(text);
  }
  // The remaining calls only pass through: progress, waits, pauses and stop requests are not kept
  // in the report.
  void Progress(std::size_t position, std::size_t maximum) override { observer_.Progress(position, maximum); }
  void Pump() override { observer_.Pump(); }
  void Waiting(int silentMs, int limitMs) override { observer_.Waiting(silentMs, limitMs); }
  bool StopRequested() override { return observer_.StopRequested(); }
  void FileName(std::string_view name) override { observer_.FileName(name); }
  void SiteReached(int position) override { observer_.SiteReached(position); }
  void Pause(int milliseconds) override { observer_.Pause(milliseconds); }
  void PortProgress(int port, std::size_t position, std::size_t maximum) override {
    observer_.PortProgress(port, position, maximum);
  }

 private:
  TransmitObserver& observer_;
  std::vector<std::string>& lines_;
};

// Made for one site by SendRunSite and used once; it writes the site's report as it goes, and
// allAccepted_ remembers a shortfall that did not end the site, so Transmit can still answer
// NotEverything after every step ran.
class SiteTransmission {
 public:
  SiteTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer,
                   const RunTiming& timing, int site, SiteReport& report)
      : port_(port),
        store_(store),
        request_(request),
        observer_(observer),
        timing_(timing),
        site_(site),
        report_(report),
        encoding_(store, site, request.homeFolder, request.fingerprints) {}

  // Sends the site's messages and then its tables.
  SiteResult Transmit();

 private:
  SiteResult SendMessage(const EncodedMessage& message, int portNumber);
  SiteResult SendTables(int portNumber);
  // The run stops between two steps when the user asked; the monitor says before what.
  bool StopBefore(const std::string& what) {
    // The line and the noted failure are written only when a stop was asked; otherwise nothing is
    // touched and the caller goes on.
    if (!observer_.StopRequested()) return false;
    observer_.MonitorLine(std::string(kMonitorStopped) + "before " + what + ".");
    Falls(what, "cancelled before it");
    return true;
  }
  // Notes the first step that did not take everything, and why.
  void Falls(std::string step, std::string reason) {
    // Only the first failure is kept, so the report names the earliest step; both fields are
    // tested because the no-messages case notes an empty step with a reason.
    if (!report_.failedAt.empty() || !report_.reason.empty()) return;
    report_.failedAt = std::move(step);
    report_.reason = std::move(reason);
  }
  // Shows a failure that stops the site and notes it.
  SiteResult Stop(const std::string& step, const std::string& message) {
    // The full message goes to the user, but the report keeps its first line only: "A\nB" is noted
    // as "A".
    observer_.ShowMessage(message);
    Falls(step, message.substr(0, message.find('\n')));
    return SiteResult::NotEverything;
  }

  SerialPort& port_;
  const SiteStore& store_;
  const TransmitRequest& request_;
  TransmitObserver& observer_;
  const RunTiming& timing_;
  int site_;
  SiteReport& report_;
  SiteEncoding encoding_;
  bool allAccepted_ = true;
};

SiteResult SiteTransmission::Transmit() {
  // Without records there is no port to send tables on, and none left from an earlier site may be used.
  if (store_.MessageCount(site_) == 0) {
    observer_.MonitorLine(kMonitorNoMessages);
    // The reason drops the monitor line's leading space.
    Falls("", std::string(kMonitorNoMessages.substr(1)));
    return SiteResult::NotEverything;
  }
  // Whoever runs the transmission, a record the sign would misread is never sent.
  if (const std::vector<std::string> problems = SiteRecordProblems(store_, site_); !problems.empty()) {
    // The user sees only the first problem; every one of them keeps the whole site from being
    // sent.
    return Stop("its record", problems.front() + " Nothing was sent to it.");
  }
  // SiteRecordProblems adds a problem whenever SitePortNumber has no value, so the optional holds
  // one by this point.
  const int portNumber = *SitePortNumber(store_, site_);
  report_.port = portNumber;
  // Without a destinations function the place is the port's own name, "COM3" for port 3.
  report_.destination = request_.destinations ? request_.destinations(portNumber) : "COM" + std::to_string(portNumber);
  // The record counter walks the store's file names in step with the encoding's messages; it only
  // names each one.
  for (int record = 0; encoding_.MessagesLeft(); ++record) {
    const std::string name = Shown(store_, store_.FileName(site_, record));
    // No check before the first message: a stop asked before the site begins is handled by
    // SendRunSite.
    if (record > 0 && StopBefore(name)) return SiteResult::Stopped;
    observer_.FileName(name);
    const Result<EncodedMessage> message = encoding_.NextMessage();
    if (!message) return Stop("message " + name, message.Reason());
    // A failed or stopped stream ends the site before later messages and the tables; a completed
    // stream with unanswered checkpoints carries on, marked through allAccepted_.
    if (const SiteResult sent = SendMessage(*message, portNumber); sent != SiteResult::TookEverything) return sent;
  }
  if (StopBefore("the config tables")) return SiteResult::Stopped;
  const SiteResult tables = SendTables(portNumber);
  // Tables that all went through still leave the site NotEverything when any message or table was
  // not answered 'O'.
  return tables == SiteResult::TookEverything && !allAccepted_ ? SiteResult::NotEverything : tables;
}

SiteResult SiteTransmission::SendMessage(const EncodedMessage& message, int portNumber) {
  const std::string step = "message " + message.name;
  // Each message gets its own command file in the request's command folder, or the default one
  // when none is set.
  const auto file = WriteCommandFile(message.bytes, request_.commandFolder);
  if (!file) return Stop(step, WithReason(kMessageTempFileFailed, file.Reason()));
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(std::string(kMonitorComPort) + std::to_string(portNumber));
  observer_.MonitorLine(std::string(kMonitorSignId) + Shown(store_, store_.AddressList(site_)));
  observer_.MonitorLine(std::string(kMonitorSendingMessage) + message.name);
  const RunResult result =
      StreamCommandFile(port_, *file, {portNumber, kBaud9600}, RunVariant::Scheduler, observer_, timing_);
  // The message is reported before the stop test, so a stopped message still shows how far its
  // checkpoints got.
  report_.messages.push_back(ReportOf(message, result));
  if (result.outcome == RunOutcome::Stopped) {
    observer_.MonitorLine(std::string(kMonitorStopped) + "after block " + std::to_string(result.checkpoints) + " of " +
                          message.name + ".");
    // The checkpoint count stands for the last block reached.
    Falls(step, "cancelled after block " + std::to_string(result.checkpoints));
    return SiteResult::Stopped;
  }
  if (!result.AllAccepted()) {
    allAccepted_ = false;
    Falls(step, RunShortfall(result, timing_));
  }
  // Only the run's outcome decides here; unanswered checkpoints of a completed run were already
  // noted above.
  return result.outcome == RunOutcome::Completed ? SiteResult::TookEverything : SiteResult::NotEverything;
}

SiteResult SiteTransmission::SendTables(int portNumber) {
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(kMonitorSendTables);
  const auto& tables = encoding_.Tables();
  // Every message and the tables are made: the fingerprints cover all the site is sent.
  report_.fingerprint = FingerprintText(encoding_.SiteFingerprint());
  report_.tablesFingerprint = FingerprintText(encoding_.TablesFingerprint());
  // No stop check before the first table, since Transmit asked just before calling.
  for (std::size_t index = 0; index < tables.size(); ++index) {
    const std::string name(kTableNames[index]);
    if (index > 0 && StopBefore("the " + name)) return SiteResult::Stopped;
    const std::string& table = tables[index];
    // Each table goes out as its raw bytes at 9600 baud and waits for one answer, not for block
    // checkpoints.
    const CommandResult result =
        SendCommandForAnswer(port_, {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()},
                             {portNumber, kBaud9600}, observer_, timing_);
    // A table that could not be sent ends the tables; its message has been shown.
    if (result.outcome != RunOutcome::Completed) {
      // A port that fails ends the tables, and the report lists only the tables answered before
      // it.
      Falls("the " + name, result.outcome == RunOutcome::OpenFailed
                               ? "the port could not be opened (" + result.reason + ")"
                               : "the serial port failed (" + result.reason + ")");
      return SiteResult::NotEverything;
    }
    // 'O' accepts and 'N' rejects, as at every checkpoint.
    std::string_view answer = kAnswerNone;
    // Silence and a port error keep these defaults: answer "none" and "the sign did not answer".
    std::string_view shortfall = "the sign did not answer";
    switch (result.answer) {
      case SignAnswer::Accepted:
        observer_.MonitorLine(kMonitorTableOk);
        answer = kAnswerOk;
        break;
      case SignAnswer::Rejected:
        observer_.MonitorLine(kMonitorTableError);
        answer = kAnswerError;
        shortfall = "the sign answered ERROR";
        break;
      case SignAnswer::Noise:
        observer_.MonitorLine(kMonitorTableNoise);
        shortfall = "its answer came among noise on the line";
        break;
      case SignAnswer::Silence:
      case SignAnswer::PortError:
        observer_.MonitorLine(kMonitorTableNoAnswer);
        break;
    }
    // Every answered table is recorded, whatever the answer, in the order sent.
    report_.tables.push_back({name, std::string(answer)});
    if (answer != kAnswerOk) {
      allAccepted_ = false;
      Falls("the " + name, std::string(shortfall));
    }
  }
  return SiteResult::TookEverything;
}

// What the summary says of a site that was not sent at all.
std::string_view WhyNotSent(SiteResult result) {
  // Sites that were sent, fully or not, get no note and are named bare in the summary.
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

// The places the ports of the sites that are sent lead to, in the order the sites first use them, each
// with its first port; without any site in the run, the selected site's or the default port.
std::vector<std::pair<std::string, int>> TimeDestinations(const SiteStore& store, const TransmitRequest& request,
                                                          const std::vector<int>& sites) {
  // Skipped sites and sites whose stored port is damaged add no port.
  std::vector<int> ports;
  for (const int site : sites) {
    if (IsSkipped(request, site)) continue;
    if (const std::optional<int> port = SitePortNumber(store, site)) ports.push_back(*port);
  }
  // Only a run with no sites falls back to the selected site; when every site is skipped the list
  // stays empty and no time is sent.
  if (sites.empty()) {
    if (const std::optional<int> port = SitePortNumber(store, SelectedSite(store, request))) ports.push_back(*port);
  }
  std::vector<std::pair<std::string, int>> destinations;
  // Ports are merged by the place they lead to, not by number: COM1 and COM3 both leading to
  // "server A" give one entry ("server A", 1).
  for (const int port : ports) {
    const std::string place = request.destinations ? request.destinations(port) : "COM" + std::to_string(port);
    const bool known = std::any_of(destinations.begin(), destinations.end(),
                                   [&](const auto& destination) { return destination.first == place; });
    if (!known) destinations.emplace_back(place, port);
  }
  return destinations;
}

}  // namespace

// A linear search through the request's skipped sites.
bool IsSkipped(const TransmitRequest& request, int site) {
  return std::find(request.skippedSites.begin(), request.skippedSites.end(), site) != request.skippedSites.end();
}

std::string SkipReason(const TransmitRequest& request, int site) {
  const auto found = request.skipReasons.find(site);
  // A skipped site with no reason stored gets this general one.
  return found != request.skipReasons.end() ? found->second : "the check before sending found it cannot be sent";
}

SiteReport ReportOfSite(const SiteStore& store, int site) {
  SiteReport report;
  // Names are stored in the store's code page and turned into UTF-8 for the report.
  report.site = Shown(store, store.SiteName(site));
  report.addressList = Shown(store, store.AddressList(site));
  return report;
}

// Members without a site, sites with no messages and sites already up to date are left out; so the
// no-messages branch of Transmit is reached only when one site is sent.
bool InGroupRun(const SiteStore& store, const TransmitRequest& request, int site) {
  return site >= 0 && store.MessageCount(site) > 0 &&
         std::find(request.upToDateSites.begin(), request.upToDateSites.end(), site) == request.upToDateSites.end();
}

std::vector<int> RunSites(const SiteStore& store, const TransmitRequest& request) {
  std::vector<int> sites;
  // One site is sent as selected, even without messages or when up to date; an invalid selection
  // gives an empty run.
  if (request.scope == TransmitRequest::Scope::CurrentSite) {
    if (const int site = SelectedSite(store, request); site >= 0) sites.push_back(site);
    return sites;
  }
  for (int position = 0; position < store.MemberCount(request.group); ++position) {
    const int site = store.SiteOfMember(request.group, position);
    if (InGroupRun(store, request, site)) sites.push_back(site);
  }
  return sites;
}

// A site's own value 1..kComPortCount is the COM number as it stands; 0 means the store's default,
// kept from 0, so default 2 gives COM3; any other value, or a default outside 0..kComPortCount-1,
// gives none.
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
  // An empty list means either every site was kept back, which is not a failure, or the only port
  // left is damaged.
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
  // The stop is asked before each place, the first included, and ends the time at once.
  for (const auto& [place, portNumber] : destinations) {
    if (observer.StopRequested()) {
      observer.MonitorLine(std::string(kMonitorStopped) + "before the time was sent everywhere.");
      return false;
    }
    // The place appears beside the COM name only when the request maps ports to places.
    const std::string shown =
        "COM" + std::to_string(portNumber) + (request.destinations ? " (" + place + ")" : std::string());
    // The clock commands go to the broadcast address, so every sign on that line sets its clock
    // from one write.
    const WriteResult result =
        WriteCommands(port, portNumber, ClockCommands(kBroadcastAddress, request.time), observer);
    // A place that failed does not keep the others from getting the time; it only makes the result
    // false.
    if (result.outcome != RunOutcome::Completed) {
      observer.MonitorLine(std::string(kMonitorTimeNotSent) + shown);
      observer.ShowMessage(result.Message());
      everywhere = false;
      continue;
    }
    observer.MonitorLine(std::string(kMonitorTimeSent) + shown);
    written = true;
  }
  // The pause runs only when at least one place took the time.
  if (written) observer.Pause(kTimePauseMs);
  return everywhere;
}

SiteResult SendRunSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                       TransmitObserver& observer, const RunTiming& timing, bool alreadyStopped) {
  SiteReport report = ReportOfSite(store, site);
  SiteCapture capture(observer, report.lines);
  // The lambda makes every path set report.result, and SiteEnded is called once after it,
  // whichever way the site ended.
  report.result = [&] {
    if (alreadyStopped || capture.StopRequested()) {
      // The stop line appears once: after a stop, RecordSite marks the outcome stopped and later
      // sites arrive with alreadyStopped set.
      if (!alreadyStopped) capture.MonitorLine(std::string(kMonitorStopped) + "before site " + report.site + ".");
      report.reason = "the run was cancelled before it";
      return SiteResult::NotReached;
    }
    capture.MonitorLine(kTransmitRule);
    capture.MonitorLine(std::string(kMonitorSiteName) + report.site);
    if (IsSkipped(request, site)) {
      capture.MonitorLine(kMonitorSkipped);
      report.reason = SkipReason(request, site);
      return SiteResult::Skipped;
    }
    // The site's steps see the capture, so their monitor lines and messages also land in the
    // report.
    return SiteTransmission(port, store, request, capture, timing, site, report).Transmit();
  }();
  // After the site's tables, never inside a block's wait.
  observer.SiteEnded(report);
  return report.result;
}

int SelectedSite(const SiteStore& store, const TransmitRequest& request) {
  // Indexes outside 0..SiteCount()-1 are treated as no selection.
  return request.site >= 0 && request.site < store.SiteCount() ? request.site : -1;
}

void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer) {
  observer.MonitorLine(std::string(kMonitorGroupName) + Shown(store, store.GroupName(request.group)));
}

void RecordSite(TransmitOutcome& outcome, int site, SiteResult result) {
  // Any result but TookEverything, Skipped included, clears everythingAccepted; Stopped and
  // NotReached also mark the run stopped.
  outcome.sites.push_back({site, result});
  if (result == SiteResult::TookEverything) {
    ++outcome.sitesSent;
  } else {
    outcome.everythingAccepted = false;
  }
  if (result == SiteResult::Stopped || result == SiteResult::NotReached) outcome.stopped = true;
}

TransmitOutcome OutcomeOf(const TransmitRequest& request) {
  TransmitOutcome outcome;
  // Up-to-date sites are counted only, never recorded among the outcome's sites.
  outcome.upToDate = static_cast<int>(request.upToDateSites.size());
  return outcome;
}

std::string TransmitSummary(const SiteStore& store, const TransmitOutcome& outcome) {
  // Every recorded site counts, skipped and unreached ones too: 2 sent of 3 with one skipped reads
  // "2 of 3 sites" and then "Not so: B (skipped by the check)."
  const std::size_t sites = outcome.sites.size();
  const std::string upToDate = outcome.upToDate == 0 ? std::string()
                               : outcome.upToDate == 1
                                   ? " 1 site was skipped as up to date."
                                   : " " + std::to_string(outcome.upToDate) + " sites were skipped as up to date.";
  if (sites == 0) return "Transmit over: no site was sent." + upToDate;
  std::string text = "Transmit over: " + std::to_string(outcome.sitesSent) + " of " + std::to_string(sites) +
                     (sites == 1 ? " site" : " sites") + " took every message and table." + upToDate;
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
  const std::string summary = TransmitSummary(store, outcome);
  observer.TransmissionEnded(outcome, summary);
  observer.MonitorLine(kMonitorTransmitOver);
  observer.MonitorLine(kTransmitRule);
  std::string line = summary;
  // The monitor gets the summary on one line; the message box keeps its line break.
  std::replace(line.begin(), line.end(), '\n', ' ');
  observer.MonitorLine(line);
  observer.ShowMessage(summary);
}

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing) {
  TransmitOutcome outcome = OutcomeOf(request);
  const std::vector<int> sites = RunSites(store, request);
  // A time that was not written everywhere clears everythingAccepted but does not end the run.
  if (request.sendTime && !SendTimeToAll(port, store, request, sites, observer)) outcome.everythingAccepted = false;
  bool stopped = false;
  const auto send = [&](int site) {
    const SiteResult result = SendRunSite(port, store, request, site, observer, timing, stopped);
    RecordSite(outcome, site, result);
    // Once a site is Stopped or NotReached, every later site is passed alreadyStopped and becomes
    // NotReached without being asked.
    stopped = outcome.stopped;
  };
  if (request.scope == TransmitRequest::Scope::CurrentGroup) {
    BeginGroup(store, request, observer);
    // Members are walked directly, not through RunSites, so SiteReached is given for every
    // position, left-out members included, until the run stops.
    for (int position = 0; position < store.MemberCount(request.group); ++position) {
      const int site = store.SiteOfMember(request.group, position);
      if (!stopped) observer.SiteReached(position);
      if (InGroupRun(store, request, site)) send(site);
    }
  } else if (sites.empty()) {
    // One-site scope with no valid selected site.
    observer.ShowMessage(kMessageNoSite);
    outcome.everythingAccepted = false;
  } else {
    // In one-site scope RunSites holds at most the selected site.
    send(sites.front());
  }
  EndTransmission(store, outcome, observer);
  return outcome;
}
