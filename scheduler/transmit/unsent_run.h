// A run that ends before its first byte: the check before sending left nothing to send, or the user cancelled
// after it. Every site it would have sent ends unsent, so that the history records the run all the same.
#pragma once

#include <string_view>

#include "scheduler/transmit/site_transmission.h"

// The reason a site of a run cancelled after the check gives.
inline constexpr std::string_view kCancelledAfterCheck = "cancelled after the check before sending";

// Each site of the request's run ends through the observer's SiteEnded, skipped when the check kept it back
// (with the check's reason), else not reached because of why; then TransmissionEnded with summary. Nothing is
// shown and nothing is written to a port.
TransmitOutcome EndUnsentRun(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer,
                             std::string_view why, std::string_view summary);
