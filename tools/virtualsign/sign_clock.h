// The sign's clock as its time commands set it and as it runs on, and the texts of its fields.
#pragma once

#include <string>

#include "protocol/calendar_time.h"
#include "tools/virtualsign/sign_state.h"

// Keeps the clock running from the moment a time command last changed it.
// PC times are passed in, so that tests can drive it.
class SignClockKeeper {
 public:
  // Takes the clock the sign now holds; a change restarts the reckoning from pcNow.
  void Observe(const SignClock& clock, const CalendarTime& pcNow);
  // The sign's time at pcNow: the date, time and weekday it was set to, run on
  // for as long as the PC clock ran since; the parts never set follow the PC clock.
  CalendarTime Now(const CalendarTime& pcNow) const;

 private:
  SignClock clock_;
  bool set_ = false;
  CalendarTime base_;   // the sign's time when it was set
  CalendarTime setAt_;  // the PC's time then
};

// "Sunday" .. "Saturday" for weekday 0..6.
std::string_view WeekdayName(int weekday);

// The temperature every temperature field shows: the virtual sign has no sensor.
inline constexpr std::string_view kFixedTemperature = "20C";

// The characters a field code shows at time now: date codes 5000..5009 in their
// format, the time 5010 as "HH:MM", temperature 5019; empty for any other code.
std::string FieldText(int code, const CalendarTime& now);
