// Rolls, wipes, flashes and the marquee as frames of whole dots.
#include "tools/virtualsign/sign_motion.h"

#include <algorithm>
#include <array>

#include "model/code_catalogue.h"

namespace {

// Action codes come four to a catalogue item from 1000 on, so item = (code - 1000) / 4; for
// example, code 1014 gives item 3, RollUp.
constexpr int kFirstActionCode = 1000;
// Codes from 4000 up are animations: the face holds the page and names the action.
constexpr int kFirstAnimationCode = 4000;

// Flash: off, then on, this many times; on takes two steps of the pace for every one off.
constexpr int kFlashes = 4;
// One flash is 8 dark steps and 16 lit ones, 24 in all; at speed 5 (12 ms a step) flashing in
// takes 4 * 24 * 12 = 1152 ms.
constexpr int kFlashOffSteps = 8;
constexpr int kFlashOnSteps = 16;

// The display actions in catalogue order and what the face makes of them.
constexpr std::array<Motion, 25> kActionMotions{
    Motion::Flash,    Motion::Hold,      Motion::Hold, Motion::RollUp, Motion::RollDown,
    Motion::RollLeft, Motion::RollRight, Motion::Hold, Motion::Hold,   Motion::Hold,
    Motion::Scroll,   Motion::Hold,      Motion::Hold, Motion::Hold,   Motion::Hold,
    Motion::Hold,     Motion::Hold,      Motion::Hold, Motion::WipeUp, Motion::WipeDown,
    Motion::WipeLeft, Motion::WipeRight, Motion::Hold, Motion::Hold,   Motion::Hold,
};
// The plain hold item is the only Hold that returns no action name; the other Hold items name the
// effect the face does not draw.
constexpr std::size_t kHoldItem = 1;
// The last item, 24, turns on auto mode, in which the caller takes its motions from AutoMotion.
constexpr std::size_t kAutoModeItem = 24;

// Auto mode's rotation; AutoMotion(n) wraps modulo 8, so n = 9 gives WipeRight.
constexpr std::array<Motion, 8> kAutoMotions{Motion::RollUp,   Motion::WipeRight, Motion::RollLeft, Motion::Flash,
                                             Motion::WipeDown, Motion::RollDown,  Motion::WipeLeft, Motion::Scroll};

// The lit columns of a page: first and one past the last; 0, 0 for a dark page.
struct LitColumns {
  int first = 0;
  int end = 0;
};

// Bit 0x80 is the leftmost dot of each byte, so a dot's column is 8 * byte + bit; for example, bit
// 0x20 of byte 1 alone gives first 10 and end 11.
LitColumns LitColumnsOf(const PreviewPlanes& page, int height) {
  // Starting from first = kPlaneColumns and end = 0 lets any lit dot narrow the range; a page with
  // no lit dot returns 0, 0.
  LitColumns lit{kPlaneColumns, 0};
  for (int row = 0; row < std::min(height, kPlaneRows); ++row) {
    for (int byte = 0; byte < kPlaneBytesPerRow; ++byte) {
      const int dots = page.RedPlane[row][byte] | page.GreenPlane[row][byte];
      if (dots == 0) continue;
      for (int bit = 0; bit < 8; ++bit) {
        if ((dots & (0x80 >> bit)) == 0) continue;
        lit.first = std::min(lit.first, 8 * byte + bit);
        lit.end = std::max(lit.end, 8 * byte + bit + 1);
      }
    }
  }
  return lit.end == 0 ? LitColumns{} : lit;
}

// Integer division counts only whole steps, so a frame changes only at a step boundary.
std::int64_t Steps(std::int64_t ms, int speed) { return ms / StepMsOfSpeed(speed); }

// One dot of the face from a source plane pair, dark outside the planes.
void CopyDot(const PreviewPlanes& from, int fromRow, int fromColumn, PreviewPlanes& to, int row, int column) {
  // column % 8 picks the bit in the same leftmost-first order that LitColumnsOf reads; bits are
  // only ORed in, so the target has to start dark.
  const auto bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
  if (from.RedPlane.Lit(fromRow, fromColumn)) to.RedPlane[row][column / 8] |= bit;
  if (from.GreenPlane.Lit(fromRow, fromColumn)) to.GreenPlane[row][column / 8] |= bit;
}

// Builds out dot by dot: source(row, column) says which planes and which dot of them show there.
template <typename Source>
void Fill(FaceArea area, PreviewPlanes& out, Source source) {
  // Clearing out first keeps every dot that the source does not supply dark, and the area is
  // clamped to the planes' size.
  out = PreviewPlanes{};
  const int rows = std::min(area.height, kPlaneRows);
  const int columns = std::min(area.width, kPlaneColumns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto [planes, fromRow, fromColumn] = source(row, column);
      if (planes != nullptr) CopyDot(*planes, fromRow, fromColumn, out, row, column);
    }
  }
}

struct DotSource {
  const PreviewPlanes* planes;
  int row;
  int column;
};

}  // namespace

// A code that PositionedCodeOf does not know gives a default PageMotion.
PageMotion MotionOfCode(int code) {
  const auto positioned = PositionedCodeOf(code);
  if (!positioned) return {};
  if (code >= kFirstAnimationCode) return {Motion::Hold, positioned->item->actionName, false};
  const auto item = static_cast<std::size_t>((code - kFirstActionCode) / 4);
  if (item == kAutoModeItem) return {Motion::Hold, {}, true};
  const Motion motion = kActionMotions[item];
  return {motion, motion == Motion::Hold && item != kHoldItem ? positioned->item->actionName : std::string_view{},
          false};
}

Motion AutoMotion(std::size_t n) { return kAutoMotions[n % kAutoMotions.size()]; }

// The speed is clamped to 1..5 first, so 0 reads as 60 ms and 9 as 12 ms.
int StepMsOfSpeed(int speed) {
  constexpr std::array<int, 5> kStepMs{60, 45, 30, 20, 12};
  return kStepMs[static_cast<std::size_t>(std::clamp(speed, 1, 5) - 1)];
}

PageTiming TimingOf(Motion motion, int speed, bool noHold, const PreviewPlanes& page, FaceArea area) {
  const std::int64_t step = StepMsOfSpeed(speed);
  PageTiming timing;
  timing.holdMs = noHold ? 0 : kHoldMs;
  switch (motion) {
    case Motion::Hold:
      break;
    case Motion::Flash:
      timing.inMs = kFlashes * (kFlashOffSteps + kFlashOnSteps) * step;
      break;
    case Motion::RollUp:
    case Motion::RollDown:
    case Motion::WipeUp:
    case Motion::WipeDown:
      // Rolls and wipes move one row or column a step; for a height of 16 at speed 3 the way in
      // takes 16 * 30 = 480 ms.
      timing.inMs = area.height * step;
      break;
    case Motion::RollLeft:
    case Motion::RollRight:
    case Motion::WipeLeft:
    case Motion::WipeRight:
      timing.inMs = area.width * step;
      break;
    case Motion::Scroll: {
      // From the first lit column standing at the right edge to the page in place, then on until its last has gone.
      const LitColumns lit = LitColumnsOf(page, area.height);
      if (lit.end > 0) {
        // With a width of 80 and the first lit column at 10, the way in is 70 steps, and the way
        // out is lit.end steps, until the last lit column has passed the left edge; a dark page
        // gets neither.
        timing.inMs = std::max(area.width - lit.first, 0) * step;
        timing.outMs = lit.end * step;
      }
      break;
    }
  }
  // A page always shows for a moment, even a marquee without a hold.
  if (timing.Total() == 0) timing.holdMs = step;
  return timing;
}

void ComposeFrame(Motion motion, int speed, const PageTiming& timing, std::int64_t ms, const PreviewPlanes& previous,
                  const PreviewPlanes& page, FaceArea area, PreviewPlanes& out) {
  const int h = area.height;
  const int w = area.width;
  // During the hold the page shows as it is, whatever the motion.
  if (ms >= timing.inMs && ms < timing.inMs + timing.holdMs) {
    out = page;
    return;
  }
  // Only Scroll has an out phase: the page moves one column left each step.
  if (ms >= timing.inMs + timing.holdMs) {  // a marquee moving on out
    const auto k = static_cast<int>(Steps(ms - timing.inMs - timing.holdMs, speed));
    Fill(area, out, [&](int r, int c) { return DotSource{&page, r, c + k}; });
    return;
  }
  const auto k = static_cast<int>(Steps(ms, speed));  // steps done of the motion in
  switch (motion) {
    case Motion::Hold:
      out = page;
      return;
    case Motion::Flash: {
      // The first 8 steps of each 24-step cycle are dark, and the rest show the page.
      const std::int64_t inCycle = k % (kFlashOffSteps + kFlashOnSteps);
      out = inCycle < kFlashOffSteps ? PreviewPlanes{} : page;
      return;
    }
    case Motion::RollUp:
      // The old page moves up by k rows and the new one follows from below; with h = 16 and k = 4,
      // rows 0..11 show previous rows 4..15 and rows 12..15 show page rows 0..3.
      Fill(area, out, [&](int r, int c) {
        return r + k < h ? DotSource{&previous, r + k, c} : DotSource{&page, r + k - h, c};
      });
      return;
    case Motion::RollDown:
      Fill(area, out, [&](int r, int c) {
        return r < k ? DotSource{&page, h - k + r, c} : DotSource{&previous, r - k, c};
      });
      return;
    case Motion::RollLeft:
      Fill(area, out, [&](int r, int c) {
        return c + k < w ? DotSource{&previous, r, c + k} : DotSource{&page, r, c + k - w};
      });
      return;
    case Motion::RollRight:
      Fill(area, out, [&](int r, int c) {
        return c < k ? DotSource{&page, r, w - k + c} : DotSource{&previous, r, c - k};
      });
      return;
    case Motion::WipeUp:
      // In a wipe neither page moves; only the border between them advances by one row or column a
      // step.
      Fill(area, out, [&](int r, int c) { return DotSource{r >= h - k ? &page : &previous, r, c}; });
      return;
    case Motion::WipeDown:
      Fill(area, out, [&](int r, int c) { return DotSource{r < k ? &page : &previous, r, c}; });
      return;
    case Motion::WipeLeft:
      Fill(area, out, [&](int r, int c) { return DotSource{c >= w - k ? &page : &previous, r, c}; });
      return;
    case Motion::WipeRight:
      Fill(area, out, [&](int r, int c) { return DotSource{c < k ? &page : &previous, r, c}; });
      return;
    case Motion::Scroll: {
      const LitColumns lit = LitColumnsOf(page, h);
      // The shift starts at w - first and falls by one each step, reaching 0 just as the way in
      // ends, so the hold frame continues without a jump.
      const int shift = std::max(w - lit.first, 0) - k;  // the page stands this far right of its place
      Fill(area, out, [&](int r, int c) { return DotSource{&page, r, c - shift}; });
      return;
    }
  }
}

// Gives the next moment at which the frame can differ: the hold's end during the hold, the hold's
// start for a Hold motion, and otherwise the next step boundary counted from the start of the
// current phase.
std::int64_t NextFrameChange(Motion motion, int speed, const PageTiming& timing, std::int64_t ms) {
  const std::int64_t step = StepMsOfSpeed(speed);
  const std::int64_t holdStart = timing.inMs;
  const std::int64_t holdEnd = timing.inMs + timing.holdMs;
  if (ms >= holdStart && ms < holdEnd) return holdEnd;
  if (motion == Motion::Hold && ms < holdStart) return holdStart;
  const std::int64_t phaseStart = ms < holdStart ? 0 : holdEnd;
  // With a 30 ms step, inMs 480 and ms 95, the result is 0 + (3 + 1) * 30 = 120.
  return phaseStart + ((ms - phaseStart) / step + 1) * step;
}
