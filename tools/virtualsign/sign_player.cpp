// Playing the sign's text files page by page, through the preview's renderer.
#include "tools/virtualsign/sign_player.h"

#include <algorithm>
#include <cstdio>

#include "model/code_catalogue.h"
#include "plan/moment_plan.h"
#include "tools/virtualsign/sign_clock.h"

namespace {

constexpr std::int64_t kRecheckMs = 1000;  // the clock, schedule and fields are looked at again this often

// Packs the date and time into one number used only to compare minutes for equality; months under
// 16 and days under 32 keep distinct minutes apart.
std::int64_t MinuteOf(const CalendarTime& now) {
  return ((static_cast<std::int64_t>(now.year) * 16 + now.month) * 32 + now.day) * 1440 + now.hour * 60 + now.minute;
}

SignExtras ExtrasAt(const CalendarTime& now) {
  // Pictures are on, and each field code's text is computed for the captured clock.
  return {true, [now](int code) { return FieldText(code, now); }};
}

std::string ClockText(const CalendarTime& now) {
  char text[16];
  // For example 9:05 gives "09:05" before the weekday's name.
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  return std::string(text) + ", " + std::string(WeekdayName(now.weekday));
}

}  // namespace

SignPlayer::SignPlayer(const Settings& face) : face_(face) {}

void SignPlayer::Load(const SignState& state) {
  files_.clear();
  const SignExtras extras = ExtrasAt(CalendarTime{});  // pages depend on which codes show text, not on the text
  for (const auto& [label, bytes] : state.TextFiles()) {
    File file{DecodeTextFile(bytes, face_.Language, state.Pictures()), {}};
    file.pages = SplitIntoPages(*file.text.model, face_, extras);
    files_.emplace(label, std::move(file));
  }
  std::string held;
  // Labels in the map's ascending order, the files PlayOrder may choose from.
  for (const auto& [label, file] : files_) held += label;
  order_ = PlayOrder(state.Sequence(), held);
  schedule_ = ScheduleIndex(state.Tables());
  // Forces BuildPlay on the next FrameAt.
  built_ = false;
}

std::string SignPlayer::DueLabels(const CalendarTime& now) const {
  return DueLabelsAt(schedule_, order_, MomentOf(now));
}

// One slot per page of each due file, in due order; each slot starts where the previous slots'
// totals end, and pagePlanes_ runs in step with slots_.
void SignPlayer::BuildPlay(const std::string& due, const CalendarTime& now) {
  slots_.clear();
  pagePlanes_.clear();
  cycleMs_ = 0;
  const SignExtras extras = ExtrasAt(now);
  for (const char label : due) {
    const File& file = files_.at(label);
    for (std::size_t page = 0; page < file.pages.size(); ++page) {
      const SignPage& shown = file.pages[page];
      PageMotion motion = MotionOfCode(shown.actionCode);
      // Auto Mode picks by the page's place in the whole play, not its place in its file.
      if (motion.automatic) motion.motion = AutoMotion(slots_.size());
      std::string action =
          shown.actionCode == 0 ? "Hold" : std::string(PositionedCodeOf(shown.actionCode)->item->actionName);
      if (!motion.shownAsHold.empty()) action += ", shown as Hold";
      // A page without a speed code plays at kDefaultSpeed.
      const int speed = shown.speed == 0 ? kDefaultSpeed : shown.speed;
      pagePlanes_.emplace_back();
      // Drawn before the timing is worked out, since TimingOf reads the page's dots.
      RenderPage(*file.text.model, shown, face_, extras, pagePlanes_.back());
      const PageTiming timing = TimingOf(motion.motion, speed, shown.noHold, pagePlanes_.back(), Area());
      slots_.push_back({label, page, motion.motion, std::move(action), speed, timing, cycleMs_});
      cycleMs_ += timing.Total();
    }
  }
  built_ = true;
  builtDue_ = due;
  // Together with builtDue_, makes FrameAt rebuild when the due files change or the clock reaches
  // a new minute, so field text stays current.
  builtMinute_ = MinuteOf(now);
}

FaceFrame SignPlayer::FrameAt(std::int64_t playMs, const CalendarTime& now) {
  FaceFrame frame;
  frame.dimLevel = schedule_.DimAt(MomentOf(now).step).level;
  // Never later than kRecheckMs ahead, so the clock, schedule and fields are looked at again even
  // while a page holds.
  frame.nextChangeMs = playMs + kRecheckMs;
  const std::string due = DueLabels(now);
  if (!built_ || due != builtDue_ || MinuteOf(now) != builtMinute_) BuildPlay(due, now);
  if (slots_.empty()) {
    if (files_.empty()) {
      frame.note = "The sign holds no text file: the face is dark.";
    } else if (due.empty()) {
      frame.note = "Nothing is due at " + ClockText(now) + ": the face is dark.";
    } else {
      frame.note = "The files due show nothing: the face is dark.";
    }
    return frame;
  }
  // Play time folded into the repeating cycle; for example a 10000 ms cycle at playMs 23500 gives
  // t = 3500.
  const std::int64_t t = playMs % cycleMs_;
  const auto at = std::upper_bound(slots_.begin(), slots_.end(), t,
                                   [](std::int64_t time, const Slot& slot) { return time < slot.start; }) -
                  1;
  const auto index = static_cast<std::size_t>(at - slots_.begin());
  const Slot& slot = *at;

  // The page before: dark at the very start, and after a marquee, which leaves the face empty.
  static const PreviewPlanes kDark{};
  // The first page's predecessor is the last page, as the cycle repeats.
  const std::size_t before = index == 0 ? slots_.size() - 1 : index - 1;
  // Only during the first cycle does the first page come on from a dark face.
  const bool fromDark = (playMs < cycleMs_ && index == 0) || slots_[before].motion == Motion::Scroll;
  const PreviewPlanes& previous = fromDark ? kDark : pagePlanes_[before];

  const std::int64_t intoPage = t - slot.start;
  ComposeFrame(slot.motion, slot.speed, slot.timing, intoPage, previous, pagePlanes_[index], Area(), frame.planes);
  const std::int64_t change = slot.start + NextFrameChange(slot.motion, slot.speed, slot.timing, intoPage);
  // playMs - t is where this cycle began in play time, which turns the change, reckoned in the
  // cycle, back into play time.
  frame.nextChangeMs = std::min(frame.nextChangeMs, playMs - t + change);

  const File& file = files_.at(slot.label);
  frame.note = "File " + std::string(1, slot.label) + ", page " + std::to_string(slot.page + 1) + " of " +
               std::to_string(file.pages.size()) + ": " + slot.action;
  // Names the pictures the decoded text asked for but the sign does not hold.
  if (!file.text.missingPictures.empty()) frame.note += " (no picture " + file.text.missingPictures + ")";
  return frame;
}
