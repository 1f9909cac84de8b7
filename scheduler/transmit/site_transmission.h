// Panel Scheduler's Send: the time for all signs, then the messages of the current site or of every
// site of the current group, each site followed by its config tables, and a summary at the end.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/calendar_time.h"
#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"
#include "scheduler/transmit/file_labels.h"
#include "scheduler/transmit/site_report.h"
#include "scheduler/transmit/transmit_observer.h"

class SiteStore;
class FingerprintCache;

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
  std::filesystem::path homeFolder;                    // the message files lie in its folder msg
  std::optional<std::filesystem::path> commandFolder;  // where command files are made; the command folder when none
  PortDestination destinations;                        // where the ports lead
  std::vector<int> skippedSites;                       // kept back by the check before sending: named, not sent
  std::map<int, std::string> skipReasons;              // why the check kept each back (UTF-8), for the history
  std::vector<int> upToDateSites;                      // of a group, left out as up to date: neither named nor sent
  FingerprintCache* fingerprints = nullptr;            // where the fingerprints of the files sent are kept, if anywhere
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
  int upToDate = 0;                // sites of the group left out as up to date
};

// The sites a run sends, in its order: the selected site, or the members of the group that have messages
// and are not left out as up to date.
std::vector<int> RunSites(const SiteStore& store, const TransmitRequest& request);
// Whether a member of the request's group is one of the run's sites.
bool InGroupRun(const SiteStore& store, const TransmitRequest& request, int site);

// The port a site's messages go to: its own COM 1..4, or the default port + 1 for "Default";
// none when the stored value is damaged.
std::optional<int> SitePortNumber(const SiteStore& store, int site);

TransmitOutcome RunTransmission(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                                TransmitObserver& observer, const RunTiming& timing = {});

// "Transmit over: 2 of 3 sites took every message and table.", how many were skipped as up to date, and, on
// a line of its own, the sites that did not, each with why when it was not sent at all.
std::string TransmitSummary(const SiteStore& store, const TransmitOutcome& outcome);

// The steps of a transmission, for runs that order them otherwise (one port after the other, or
// several ports at once).
// One site of a run: its name lines, then nothing more when the check kept it back or the run has
// been stopped (alreadyStopped, or the observer asks), else its messages and tables; then the
// observer's SiteEnded with what the site was sent.
SiteResult SendRunSite(SerialPort& port, const SiteStore& store, const TransmitRequest& request, int site,
                       TransmitObserver& observer, const RunTiming& timing, bool alreadyStopped);
// The date, time and weekday to every sign, once on each place the ports of the run's sites lead to
// (skipped sites left out; the selected site's port, or the default port, when the run has no site);
// false when some could not be written or the run was stopped first.
bool SendTimeToAll(SerialPort& port, const SiteStore& store, const TransmitRequest& request,
                   const std::vector<int>& sites, TransmitObserver& observer);
// A site's report before anything is sent to it: its name and address list.
SiteReport ReportOfSite(const SiteStore& store, int site);
// Whether the check before sending kept the site back, and why, for its report.
bool IsSkipped(const TransmitRequest& request, int site);
std::string SkipReason(const TransmitRequest& request, int site);
// The request's site when it is one of the store's, else -1.
int SelectedSite(const SiteStore& store, const TransmitRequest& request);
// "Group name............" and the group's name.
void BeginGroup(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer);
// The outcome of a run before its first site.
TransmitOutcome OutcomeOf(const TransmitRequest& request);
// Counts a site's result into the outcome.
void RecordSite(TransmitOutcome& outcome, int site, SiteResult result);
// The observer's TransmissionEnded, " Transmit over!", the rule, the summary line, then the summary box.
void EndTransmission(const SiteStore& store, const TransmitOutcome& outcome, TransmitObserver& observer);
