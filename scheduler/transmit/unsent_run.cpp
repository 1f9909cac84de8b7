// Ending a run that sends nothing, site by site.
#include "scheduler/transmit/unsent_run.h"

#include <string>

TransmitOutcome EndUnsentRun(const SiteStore& store, const TransmitRequest& request, TransmitObserver& observer,
                             std::string_view why, std::string_view summary) {
  // The outcome starts from the request alone, and each site's result is added in the run's order.
  TransmitOutcome outcome = OutcomeOf(request);
  for (const int site : RunSites(store, request)) {
    SiteReport report = ReportOfSite(store, site);
    const bool skipped = IsSkipped(request, site);
    // A site the check kept back reads as skipped with the check's own reason. Every other site
    // reads as not reached, and all of them share the same why, such as kCancelledAfterCheck.
    report.result = skipped ? SiteResult::Skipped : SiteResult::NotReached;
    report.reason = skipped ? SkipReason(request, site) : std::string(why);
    observer.SiteEnded(report);
    RecordSite(outcome, site, report.result);
  }
  observer.TransmissionEnded(outcome, summary);
  return outcome;
}
