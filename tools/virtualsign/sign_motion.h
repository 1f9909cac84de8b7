// How a page comes onto the face: the display actions the face animates, their pace, and the frames between.
#pragma once

#include <cstdint>
#include <string_view>

#include "preview/preview_planes.h"

enum class Motion {
  Hold,
  Flash,
  RollUp,
  RollDown,
  RollLeft,
  RollRight,
  WipeUp,
  WipeDown,
  WipeLeft,
  WipeRight,
  Scroll,  // a marquee: in from the right, a hold, on out to the left
};

// What a display action or animation code does on the face. Actions the face
// does not animate (and the animations) play as Hold and name themselves.
struct PageMotion {
  Motion motion = Motion::Hold;
  std::string_view shownAsHold;  // the action's name when it plays as Hold
  bool automatic = false;        // Auto Mode: the face picks a motion per page
};
PageMotion MotionOfCode(int code);

// The motion Auto Mode gives the page at place n of the play.
Motion AutoMotion(std::size_t n);

// The sign's speeds 1 (slowest) .. 5 (fastest); messages without a speed code play at 3.
inline constexpr int kDefaultSpeed = 3;
// Milliseconds per one-dot step of a motion at a speed.
int StepMsOfSpeed(int speed);
// How long a page stands still after its motion, unless "no hold" is in force.
inline constexpr std::int64_t kHoldMs = 3000;

// The face's size and a page's lit columns, which a marquee needs.
struct FaceArea {
  int height;
  int width;
};

// The timing of one page: its motion in, its hold, and (Scroll only) its motion out.
struct PageTiming {
  std::int64_t inMs = 0;
  std::int64_t holdMs = 0;
  std::int64_t outMs = 0;
  std::int64_t Total() const { return inMs + holdMs + outMs; }
};
PageTiming TimingOf(Motion motion, int speed, bool noHold, const PreviewPlanes& page, FaceArea area);

// The face at ms into a page (0 <= ms < timing.Total()), coming from previous.
// When the motion in has run its course the face shows exactly page.
void ComposeFrame(Motion motion, int speed, const PageTiming& timing, std::int64_t ms, const PreviewPlanes& previous,
                  const PreviewPlanes& page, FaceArea area, PreviewPlanes& out);

// The play time after ms at which the frame of the page may next change.
std::int64_t NextFrameChange(Motion motion, int speed, const PageTiming& timing, std::int64_t ms);
