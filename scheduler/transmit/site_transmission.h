// Panel Scheduler's Send: the time for all signs, then the messages of the current site or of every
// site of the current group, each site followed by its config tables, and a summary at the end.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/calendar_time.h"
#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"
#include "scheduler/transmit/file_labels.h"
#include "scheduler/transmit/transmit_observer.h"

class SiteStore;

// Monitor lines and message texts of a transmission that callers and tests refer to.
inline constexpr std::string_view kTransmitRule = "--------------------------";
inline constexpr std::string_view kMonitorSendTime = "Send Time to all sign.....";
inline constexpr std::string_view kMonitorTimeSent = " Time sent on.........";
inline constexpr std::string_view kMonitorTimeNotSent = " Time not sent on.....";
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
inline constexpr std::string_view kMonitorTableNoise = kMonitorAnswerNoise;
inline constexpr std::string_view kMonitorNoMessages = " No message file in this site: nothing sent.";
inline constexpr std::string_view kMonitorSkipped = " Skipped: the check before sending found it cannot be sent.";
inline constexpr std::string_view kMonitorStopped = " Stopped by the user ";
inline constexpr std::string_view kMessageNoSite = "     No site to send!    ";
inline constexpr std::string_view kMessageLabelsUsedUp = "File Label number less then 5,abort the communication";

// The pause after the time commands, so that the signs have set their clocks.
inline constexpr int kTimePauseMs = 500;

// Where a COM port leads (a device, a server), one text alike for ports that reach the same place:
// such ports share one run and get the time once. Without one, each port leads somewhere of its own.
using PortDestination = std::function<std::string(int port)>;

struct TransmitRequest {
  enum class Scope { CurrentSite, CurrentGroup };
  Scope scope = Scope::CurrentSite;
  int group = 0;                                       // the selected group
  int site = -1;                                       // the selected site (its store index); -1 when none is
  bool sendTime = true;                                // first the date, time and weekday to every sign
  CalendarTime time;                                   // what the time commands carry
  std::filesystem::path programFolder;                 // the message files lie in its folder msg
  std::optional<std::filesystem::path> commandFolder;  // where command files are made; the command folder when none
  PortDestination destinations;                        // where the ports lead
  std::vector<int> skippedSites;                       // kept back by the check before sending: named, not sent
};

// What became of one site of a run.
enum class SiteResult {
  TookEverything,  // every block and every table was answered 'O'
  NotEverything,   // something was not answered 'O', or the site stopped on a failure
  Skipped,         // the check before sending kept it back
  Stopped,         // the user stopped the run while it was sent
  NotReached,      // the run was stopped before it
};

struct SiteOutcome {
  int site;
  SiteResult result;
};

struct TransmitOutcome {
  // Every site took everything, and the time, when asked for, was written everywhere.
  bool everythingAccepted = true;
  int sitesSent = 0;  // sites that took everything
  bool stopped = false;
  std::vector<SiteOutcome> sites;  // every site of the run, in the run's order
};

// The sites a run sends, in its order: the selected site, or the members of the group that have messages.
std::vector<int> RunSites(const SiteStore& store, const TransmitRequest& request);

// The port a site's messages go to: its own COM 1..4, or the default port + 1 for "Default";
// none when the stored value is damaged.
std::optional<int> SitePortNumber(const SiteStore& store, int site);

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing = {});

// "Transmit over: 2 of 3 sites took every message and table." and, on a line of its own, the sites
// that did not, each with why when it was not sent at all.
std::string TransmitSummary(const SiteStore& store, const TransmitOutcome& outcome);

// The steps of a transmission, for runs that order them otherwise (one port after the other, or
// several ports at once).
// One site of a run: its name lines, then nothing more when the check kept it back or the run has
// been stopped (alreadyStopped, or the observer asks), else its messages and tables.
SiteResult SendRunSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                       TransmitObserver& observer, const RunTiming& timing, bool alreadyStopped);
// The date, time and weekday to every sign, once on each place the ports of the run's sites lead to
// (skipped sites left out; the selected site's port, or the default port, when the run has no site);
// false when some could not be written or the run was stopped first.
bool SendTimeToAll(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                   const std::vector<int>& sites, TransmitObserver& observer);
// The request's site when it is one of the store's, else -1.
int SelectedSite(const SiteStore& store, const TransmitRequest& request);
// "Group name............" and the group's name.
void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer);
// Counts a site's result into the outcome.
void RecordSite(TransmitOutcome& outcome, int site, SiteResult result);
// " Transmit over!", the rule, the summary line, then the summary box.
void EndTransmission(const SiteStore& store, const TransmitOutcome& outcome, TransmitObserver& observer);
