// What one site's transmission sent and how the sign answered: what the history records of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What became of one site of a run.
enum class SiteResult {
  TookEverything,  // every block and every table was answered 'O'
  NotEverything,   // something was not answered 'O', or the site stopped on a failure
  Skipped,         // the check before sending kept it back
  Stopped,         // the user stopped the run while it was sent
  NotReached,      // the run was stopped before it
};

// One message file as it was sent.
struct MessageReport {
  std::string file;  // UTF-8
  char label = 0;
  std::size_t bytes = 0;    // length of its command file
  std::string fingerprint;  // of those bytes
  int accepted = 0;         // checkpoints answered 'O'
  int rejected = 0;         // answers 'N'
  int unanswered = 0;       // checkpoints met with silence
  int resends = 0;          // blocks sent again
};

// The answers to a config table, as the monitor names them.
inline constexpr std::string_view kAnswerOk = "OK";
inline constexpr std::string_view kAnswerError = "ERROR";
inline constexpr std::string_view kAnswerNone = "none";

struct TableReport {
  std::string name;    // "sequence table", ...
  std::string answer;  // kAnswerOk, kAnswerError or kAnswerNone
};

struct SiteReport {
  std::string site;         // UTF-8
  std::string addressList;  // UTF-8
  int port = 0;             // the COM number its messages went to; 0 when none was used
  std::string destination;  // where that port led
  std::vector<MessageReport> messages;
  std::vector<TableReport> tables;
  SiteResult result = SiteResult::NotReached;
  std::string failedAt;  // the step that did not take everything, when one did not
  std::string reason;    // why it did not, or why the site was not sent
  // Of everything the site's transmission sends (empty when not all of it could be made), and of its tables.
  std::string fingerprint;
  std::string tablesFingerprint;
  std::vector<std::string> lines;  // the site's monitor lines, messages among them, as they were shown
};
