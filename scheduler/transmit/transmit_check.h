// The check before the first byte of a transmission: every site of the run is looked at without
// touching the line, and every problem is listed at once. Blocking problems keep their site back;
// warnings are sent anyway.
#pragma once

#include <string>
#include <vector>

#include "protocol/com_ports.h"
#include "scheduler/transmit/site_transmission.h"

class SiteStore;

enum class CheckSeverity { Blocking, Warning };

struct CheckProblem {
  CheckSeverity severity;
  int site;          // the site a blocking problem keeps back; the first site a warning names
  std::string text;  // UTF-8, naming the site
  friend bool operator==(const CheckProblem&, const CheckProblem&) = default;
};

struct TransmitCheck {
  std::vector<int> sites;  // the sites of the run, in its order
  std::vector<CheckProblem> problems;

  // The sites kept back, in the run's order, each once.
  std::vector<int> BlockedSites() const;
  bool Blocks() const { return !BlockedSites().empty(); }
  // Whether any site of the run is left to send.
  bool Sendable() const { return BlockedSites().size() < sites.size(); }
  // One line per problem: "Not sent: ..." for a blocking one, "Warning: ..." for a warning.
  std::vector<std::string> Lines() const;
};

// Checks every site of the request's run. comPorts is comports.ini as it is now: where the ports lead.
TransmitCheck CheckTransmission(const SiteStore& store, const TransmitRequest& request, const ComPortsFile& comPorts);

// What keeps a site's own record from being sent as it stands: an address list the sign would misread,
// a day mask, schedule time or dim time outside its list (0xFF goes out only where it means "Allday",
// "Never" or not set), a damaged port. One sentence each, naming the site; empty when none.
std::vector<std::string> SiteRecordProblems(const SiteStore& store, int site);
