// What a site transmission tells the one who shows it, beyond a run's monitor lines and messages.
// Every text is UTF-8: store names are converted from the store's code page before they are shown.
#pragma once

#include <cstddef>
#include <string_view>

#include "protocol/run_observer.h"

struct SiteReport;
struct TransmitOutcome;

class TransmitObserver : public RunObserver {
 public:
  // The message file being sent, for the line under the progress bar.
  virtual void FileName(std::string_view name) = 0;
  // A group transmission reached the site at this position of the group; the window selects it.
  virtual void SiteReached(int position) = 0;
  // The pause after the time commands, during which a window keeps repainting.
  virtual void Pause(int milliseconds) = 0;
  // Where each port's stream stands while several ports send at once; Progress then sums them.
  virtual void PortProgress(int /*port*/, std::size_t /*position*/, std::size_t /*maximum*/) {}
  // A site of the run is done: after its tables, or where it stopped, or passed over. On the thread that
  // runs the transmission, also when several ports send at once.
  virtual void SiteEnded(const SiteReport& /*report*/) {}
  // The run is over; its summary box comes next.
  virtual void TransmissionEnded(const TransmitOutcome& /*outcome*/, std::string_view /*summary*/) {}
};
