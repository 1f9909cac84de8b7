// Panel Scheduler's Send: the time for all signs, then the messages of the current site or of every
// site of the current group, each site followed by its config tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"
#include "scheduler/transmit/calendar_time.h"
#include "scheduler/transmit/transmit_observer.h"

class SiteStore;

// Monitor lines and message texts of a transmission that callers and tests refer to.
inline constexpr std::string_view kTransmitRule = "--------------------------";
inline constexpr std::string_view kMonitorSendTime = "Send Time to all sign.....";
inline constexpr std::string_view kMonitorGroupName = "Group name............";
inline constexpr std::string_view kMonitorSiteName = " Site name............";
inline constexpr std::string_view kMonitorTransmitOver = " Transmit over!";
inline constexpr std::string_view kMonitorComPort = " COM port set to......COM";
inline constexpr std::string_view kMonitorSignId = " Sign ID. ............";
inline constexpr std::string_view kMonitorSendingMessage = " Sending message......";
inline constexpr std::string_view kMonitorSendTables = " Send config table....";
inline constexpr std::string_view kMonitorTableNoAnswer = " Return...............None Return";
inline constexpr std::string_view kMonitorTableOk = " Receive return.......OK";
inline constexpr std::string_view kMonitorTableError = " Receive return.......ERROR";
inline constexpr std::string_view kMonitorNoMessages = " No message file in this site: nothing sent.";
inline constexpr std::string_view kMessageNoSite = "     No site to send!    ";
inline constexpr std::string_view kMessageLabelsUsedUp = "File Label number less then 5,abort the communication";

// The first file label of a site transmission and the first label limit.
inline constexpr char kFirstFileLabel = '%';
inline constexpr char kFirstLabelLimit = '}';
// The pause after the time commands, so that the signs have set their clocks.
inline constexpr int kTimePauseMs = 500;

struct TransmitRequest {
  enum class Scope { CurrentSite, CurrentGroup };
  Scope scope = Scope::CurrentSite;
  int group = 0;         // the selected group
  int site = -1;         // the selected site (its store index); -1 when none is. The time commands use its port.
  bool sendTime = true;  // first the date, time and weekday to every sign
  CalendarTime time;     // what the time commands carry
  std::filesystem::path homeFolder;                    // the message files lie in its folder msg
  std::optional<std::filesystem::path> commandFolder;  // where command files are made; the command folder when none
};

struct TransmitOutcome {
  // Every checkpoint of every message and every config table was answered 'O', and no site stopped.
  bool everythingAccepted = true;
  int sitesSent = 0;  // sites whose tables were all sent
};

// The port a site's messages go to: its own COM 1..4, or the default port + 1 for "Default";
// none when the stored value is damaged.
std::optional<int> SitePortNumber(const SiteStore& store, int site);

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing = {});

// The steps of a transmission, for runs that order them otherwise (one port after the other, or
// several ports at once).
// The site's name lines, its messages and its tables; false when anything was not accepted or it stopped.
bool TransmitSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                  TransmitObserver& observer, const RunTiming& timing);
// The date, time and weekday to every sign on the port of the site (the default port without one);
// false when they could not be written.
bool SendTimeToAll(SerialPort& port, const SiteStore& store, int site, const CalendarTime& time,
                   TransmitObserver& observer);
// The request's site when it is one of the store's, else -1.
int SelectedSite(const SiteStore& store, const TransmitRequest& request);
// "Group name............" and the group's name.
void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer);
// " Transmit over!" and the rule.
void EndTransmission(TransmitObserver& observer);
