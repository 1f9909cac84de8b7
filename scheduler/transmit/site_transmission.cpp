// The steps of Panel Scheduler's Send over the shared encoder, command file and run.
#include "scheduler/transmit/site_transmission.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/code_page.h"
#include "protocol/command_stream.h"
#include "protocol/encoder.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/command_writer.h"
#include "scheduler/transmit/sign_commands.h"

namespace {

constexpr std::uint8_t kNoPictureNumber = 0xFF;

// The character rewrite of Panel Scheduler: the single-byte table for English, nothing otherwise.
int RewriteLanguage(const SiteStore& store) { return store.Language() == 0 ? 0 : kUnconvertedLanguage; }

// Store texts (bytes of the store's code page) as the UTF-8 of every line and message shown.
std::string Shown(const SiteStore& store, std::string_view bytes) { return StoreTextToUtf8(bytes, store.Language()); }

class SiteTransmission {
 public:
  SiteTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer,
                   const RunTiming& timing)
      : port_(port), store_(store), request_(request), observer_(observer), timing_(timing) {}

  // Sends the site's messages and then its tables; false when anything was not accepted or the site stopped.
  bool Transmit(int site);

 private:
  // The label of a picture slot for the current message: numbered on its first use in this site
  // transmission, labelled down from the current label limit.
  std::uint8_t PictureLabel(int slot) {
    if (pictureNumbers_[static_cast<std::size_t>(slot)] == kNoPictureNumber) {
      pictureNumbers_[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(pictureCounter_++);
    }
    return static_cast<std::uint8_t>(labelLimit_ - pictureNumbers_[static_cast<std::size_t>(slot)]);
  }
  bool SendMessage(int site, int record, int portNumber);
  bool SendTables(int site, int portNumber);

  SerialPort& port_;
  const SiteStore& store_;
  const TransmitRequest& request_;
  TransmitObserver& observer_;
  const RunTiming& timing_;
  char fileLabel_ = kFirstFileLabel;
  int labelLimit_ = kFirstLabelLimit;
  std::array<std::uint8_t, kPictureSlots> pictureNumbers_{};
  int pictureCounter_ = 0;
  std::vector<ScheduledFile> sent_;
  bool allAccepted_ = true;
};

bool SiteTransmission::Transmit(int site) {
  pictureNumbers_.fill(kNoPictureNumber);
  const int records = store_.MessageCount(site);
  // Without records there is no port to send tables on, and none left from an earlier site may be used.
  if (records == 0) {
    observer_.MonitorLine(kMonitorNoMessages);
    return false;
  }
  const std::optional<int> portNumber = SitePortNumber(store_, site);
  if (!portNumber) {
    observer_.ShowMessage("The port of site \"" + Shown(store_, store_.SiteName(site)) +
                          "\" is damaged in group.dat; choose it again in the site editor. Nothing was sent.");
    return false;
  }
  for (int record = 0; record < records; ++record) {
    if (!SendMessage(site, record, *portNumber)) return false;
  }
  return SendTables(site, *portNumber) && allAccepted_;
}

bool SiteTransmission::SendMessage(int site, int record, int portNumber) {
  // Files lie in msg under the UTF-8 of the name the store holds in its code page.
  const std::string name = Shown(store_, store_.FileName(site, record));
  const auto path = MessagePath(request_.homeFolder, name);
  if (!path) {
    observer_.ShowMessage(path.Reason() + ": the site is not sent.");
    return false;
  }
  std::error_code error;
  if (!std::filesystem::exists(*path, error)) {
    observer_.ShowMessage("File \"" + path->string() + "\" not found! ");
    return false;
  }
  const MessageRecord& message = store_.Message(site, record);
  observer_.FileName(name);
  // A fresh model for every file, so that nothing of the previous message can be sent under this label.
  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, *path); !loaded) {
    observer_.ShowMessage("File \"" + path->string() + "\" is not a message file: the site is not sent.\n" +
                          loaded.Reason());
    return false;
  }
  if (Status sendable = CheckSendable(*model); !sendable) {
    observer_.ShowMessage("File \"" + path->string() + "\" cannot be sent: the site is not sent.\n" +
                          sendable.Reason());
    return false;
  }
  const EncodeTarget target =
      SchedulerTarget(std::string(store_.AddressList(site)), static_cast<std::uint8_t>(fileLabel_),
                      [this](int slot) { return PictureLabel(slot); });
  const auto file = PrepareCommandFile(*model, target, RewriteLanguage(store_), request_.commandFolder);
  if (!file) {
    observer_.ShowMessage(WithReason(kMessageTempFileFailed, file.Reason()));
    return false;
  }
  labelLimit_ -= pictureCounter_;
  sent_.push_back({fileLabel_, message.dayMask, message.startTime, message.stopTime});
  ++fileLabel_;
  if (fileLabel_ > labelLimit_ - 5) {
    observer_.ShowMessage(kMessageLabelsUsedUp);
    return false;
  }
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(std::string(kMonitorComPort) + std::to_string(portNumber));
  observer_.MonitorLine(std::string(kMonitorSignId) + Shown(store_, store_.AddressList(site)));
  observer_.MonitorLine(std::string(kMonitorSendingMessage) + name);
  const RunResult result =
      StreamCommandFile(port_, *file, {portNumber, kBaud9600}, RunVariant::Scheduler, observer_, timing_);
  if (!result.AllAccepted()) allAccepted_ = false;
  return result.outcome == RunOutcome::Completed;
}

bool SiteTransmission::SendTables(int site, int portNumber) {
  observer_.MonitorLine(kTransmitRule);
  observer_.MonitorLine(kMonitorSendTables);
  const SiteRecord& record = store_.Site(site);
  const auto tables =
      ConfigTables(store_.AddressList(site), sent_, {record.dimOnTime, record.dimOffTime, record.dimLevel});
  for (const std::string& table : tables) {
    const CommandResult result =
        SendCommandForAnswer(port_, {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()},
                             {portNumber, kBaud9600}, observer_, timing_);
    // A table that could not be sent ends the tables; its message has been shown.
    if (result.outcome != RunOutcome::Completed) return false;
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
  return true;
}

}  // namespace

std::optional<int> SitePortNumber(const SiteStore& store, int site) {
  const std::int32_t own = site >= 0 ? store.Site(site).port : 0;
  if (own >= 1 && own <= kComPortCount) return own;
  if (own != 0) return std::nullopt;
  const std::int32_t fallback = store.DefaultPort();
  if (fallback < 0 || fallback >= kComPortCount) return std::nullopt;
  return fallback + 1;
}

bool SendTimeToAll(SerialPort& port, const SiteStore& store, int site, const CalendarTime& time,
                   TransmitObserver& observer) {
  observer.MonitorLine(kTransmitRule);
  observer.MonitorLine(kMonitorSendTime);
  const std::optional<int> portNumber = SitePortNumber(store, site);
  if (!portNumber) {
    observer.ShowMessage(WithReason(kMessagePortCannotOpen, "the port is damaged in group.dat"));
    return false;
  }
  const WriteResult written = WriteCommands(port, *portNumber, ClockCommands("Z00", time));
  if (written.outcome != RunOutcome::Completed) {
    observer.ShowMessage(written.Message());
    return false;
  }
  observer.Pause(kTimePauseMs);
  return true;
}

bool TransmitSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                  TransmitObserver& observer, const RunTiming& timing) {
  observer.MonitorLine(kTransmitRule);
  observer.MonitorLine(std::string(kMonitorSiteName) + Shown(store, store.SiteName(site)));
  return SiteTransmission(port, store, request, observer, timing).Transmit(site);
}

int SelectedSite(const SiteStore& store, const TransmitRequest& request) {
  return request.site >= 0 && request.site < store.SiteCount() ? request.site : -1;
}

void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer) {
  observer.MonitorLine(std::string(kMonitorGroupName) + Shown(store, store.GroupName(request.group)));
}

void EndTransmission(TransmitObserver& observer) {
  observer.MonitorLine(kMonitorTransmitOver);
  observer.MonitorLine(kTransmitRule);
}

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing) {
  TransmitOutcome outcome;
  const auto transmit = [&](int site) {
    if (TransmitSite(port, store, request, site, observer, timing)) {
      ++outcome.sitesSent;
    } else {
      outcome.everythingAccepted = false;
    }
  };
  const int selectedSite = SelectedSite(store, request);
  if (request.sendTime && !SendTimeToAll(port, store, selectedSite, request.time, observer)) {
    outcome.everythingAccepted = false;
  }
  if (request.scope == TransmitRequest::Scope::CurrentGroup) {
    BeginGroup(store, request, observer);
    for (int position = 0; position < store.MemberCount(request.group); ++position) {
      const int site = store.SiteOfMember(request.group, position);
      observer.SiteReached(position);
      if (site < 0 || store.MessageCount(site) == 0) continue;
      transmit(site);
    }
  } else if (selectedSite < 0) {
    observer.ShowMessage(kMessageNoSite);
    outcome.everythingAccepted = false;
  } else {
    transmit(selectedSite);
  }
  EndTransmission(observer);
  return outcome;
}
