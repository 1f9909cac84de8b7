// What a run, a probe or a dial tells the one who shows it: monitor lines,
// progress, message boxes, and regular chances to repaint.
#pragma once

#include <cstddef>
#include <string_view>

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // One line for the communication monitor.
  virtual void MonitorLine(std::string_view line) = 0;
  // The progress bar: position in 0..maximum.
  virtual void Progress(std::size_t position, std::size_t maximum) = 0;
  // A message box with this text (the run goes on once it returns).
  virtual void ShowMessage(std::string_view text) = 0;
  // Called after every port operation that may wait, so that a window can
  // repaint while the run blocks its input. Nothing may start another run here.
  virtual void Pump() = 0;
  // The sign has been silent this long at a checkpoint; the wait ends at limitMs.
  // Called after every silent slice, so that a window can show the wait going on.
  virtual void Waiting(int /*silentMs*/, int /*limitMs*/) {}
  // Asked once a block's answer is in and more is to come: true stops the run there, between two
  // blocks, never inside one.
  virtual bool StopRequested() { return false; }
};
