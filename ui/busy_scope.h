// Marks a form busy for a handler's run, so that what it pumps (timer ticks, repaints) cannot start
// a second run or close the form meanwhile.
#pragma once

class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};
