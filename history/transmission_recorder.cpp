// Writing a run and its sites into history.db as the transmission goes.
#include "history/transmission_recorder.h"

#include <chrono>

#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"

// Whole seconds since the epoch by the system clock, the unit the runs table's times use.
std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

RunStart RunStartOf(const SiteStore& store, const TransmitRequest& request, std::string_view program, bool parallel,
                    std::int64_t started) {
  const bool group = request.scope == TransmitRequest::Scope::CurrentGroup;
  // A group run is named after the group, a site run after its site when SelectedSite finds one,
  // and otherwise the target is empty.
  const std::string_view target = group                               ? store.GroupName(request.group)
                                  : SelectedSite(store, request) >= 0 ? store.SiteName(request.site)
                                                                      : std::string_view();
  return {std::string(program),
          parallel,
          group,
          StoreTextToUtf8(target, store.Language()),
          static_cast<int>(request.upToDateSites.size()),
          started};
}

TransmissionRecorder::TransmissionRecorder(TransmitObserver& shown, const std::filesystem::path& folder, RunStart start,
                                           HistoryClock clock)
    : shown_(shown), folder_(folder), clock_(std::move(clock)) {
  OpenedHistory opened = HistoryDatabase::Open(folder_);
  // Without a database the recorder still passes every event on to shown_; run_ stays empty, so no
  // later call records anything.
  if (!opened.database) {
    shown_.ShowMessage(opened.notice + " This transmission is not recorded.");
    return;
  }
  if (!opened.notice.empty()) shown_.ShowMessage(opened.notice);
  history_ = std::move(opened.database);
  // The start time is taken from the recorder's clock and replaces the one passed in.
  start.started = clock_();
  SqlError error;
  const Result<std::int64_t> run = history_->BeginRun(start, error);
  if (!run) {
    // Nothing is recorded yet: the user hears of it before anything is sent.
    shown_.ShowMessage("The transmission history " + (folder_ / kHistoryFileName).string() + " cannot be written (" +
                       error.message + "): this transmission is not recorded.");
    history_.reset();
    // Only a Damaged history is set aside; an Unavailable one is left for a later transmission.
    if (error.kind == SqlFailure::Damaged) (void)HistoryDatabase::SetAsideDamaged(folder_);
    return;
  }
  // run_ holds the new run's id, and while it is set, sites and the end are recorded.
  run_ = *run;
}

void TransmissionRecorder::Failed(const SqlError& error) {
  // Once, as a monitor line: a box now would hold the transmission up until it is answered.
  shown_.MonitorLine("The transmission history could not be written (" + error.message +
                     "): the rest of this transmission is not recorded.");
  // With run_ cleared, SiteEnded and TransmissionEnded skip the database, so this message appears
  // at most once per recorder.
  run_.reset();
  history_.reset();
  if (error.kind == SqlFailure::Damaged) (void)HistoryDatabase::SetAsideDamaged(folder_);
}

void TransmissionRecorder::SiteEnded(const SiteReport& report) {
  shown_.SiteEnded(report);
  // The position advances for every site, even after recording stops, so it stays the site's place
  // in the run.
  const int position = position_++;
  if (!run_) return;
  if (const SqlError error = history_->RecordSite(*run_, position, clock_(), report); error.Failed()) Failed(error);
}

void TransmissionRecorder::TransmissionEnded(const TransmitOutcome& outcome, std::string_view summary) {
  // EndRun is reached only when the transmission reports its end; a run whose program ended first
  // keeps no end time.
  if (run_) {
    if (const SqlError error = history_->EndRun(*run_, clock_(), summary); error.Failed()) Failed(error);
  }
  shown_.TransmissionEnded(outcome, summary);
}
