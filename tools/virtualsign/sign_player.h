// The face's player: what the sign holds, played as frames of dots for a given play time. No Qt.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/settings.h"
#include "plan/schedule_rules.h"
#include "protocol/calendar_time.h"
#include "tools/virtualsign/sign_motion.h"
#include "tools/virtualsign/sign_pages.h"
#include "tools/virtualsign/sign_state.h"
#include "tools/virtualsign/sign_text_decoder.h"

struct FaceFrame {
  PreviewPlanes planes;
  std::string note;               // what plays (file, page, action), or why the face is dark
  std::optional<int> dimLevel;    // 0..7 while the dimming table dims the face
  std::int64_t nextChangeMs = 0;  // the play time at which the frame may next change
};

class SignPlayer {
 public:
  // face: the sign's height, width and language, as the settings loader gives them.
  explicit SignPlayer(const Settings& face);

  // Takes what the sign holds now; the play starts again from its beginning.
  void Load(const SignState& state);

  // The face at playMs of play with the sign's clock at now. The text files play
  // in the order of the sequence table (all files by label without one), only
  // those due at now; each page comes on with its action and holds.
  FaceFrame FrameAt(std::int64_t playMs, const CalendarTime& now);
  // The labels of the files due at now, in play order: what the face plays then.
  std::string DueLabels(const CalendarTime& now) const;

  const Settings& Face() const { return face_; }

 private:
  struct File {
    DecodedText text;
    std::vector<SignPage> pages;
  };
  // One page's place in the play.
  struct Slot {
    char label;
    std::size_t page;
    Motion motion;
    std::string action;  // the action's name as the note shows it
    int speed;
    PageTiming timing;
    std::int64_t start;
  };

  void BuildPlay(const std::string& due, const CalendarTime& now);
  FaceArea Area() const { return {face_.SignHeight, face_.SignWidth}; }

  Settings face_;
  std::map<char, File> files_;
  std::string order_;  // labels in play order
  ScheduleIndex schedule_{SignTables{}};

  // The play built for the files due at one minute of the sign's clock.
  bool built_ = false;
  std::string builtDue_;
  std::int64_t builtMinute_ = -1;
  std::vector<Slot> slots_;
  std::vector<PreviewPlanes> pagePlanes_;
  std::int64_t cycleMs_ = 0;
};
