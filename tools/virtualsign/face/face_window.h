// virtualsign's window: the sign's face playing what it holds, and beside it what the sign holds and has heard.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "tools/virtualsign/face/face_view.h"
#include "tools/virtualsign/sign_clock.h"
#include "tools/virtualsign/sign_machine.h"
#include "tools/virtualsign/sign_player.h"

// Write the face after this many milliseconds of play, then close.
struct FaceSnapshot {
  std::filesystem::path file;
  int afterMs = 0;
};

class FaceWindow : public QWidget {
 public:
  FaceWindow(const Settings& face, std::optional<FaceSnapshot> snapshot);

  // The sign's device exists, registered on port (0: on none).
  void Started(const QString& device, int port);
  // Commands arrived; changed holds the state they made, when they changed it.
  void Received(std::shared_ptr<const SignState> changed, const std::vector<CommandRecord>& commands);
  // Whether a snapshot was asked for and could not be written.
  bool SnapshotFailed() const { return snapshotFailed_; }

 private:
  void Tick();
  void ShowHeld();
  void ShowStatus(const CalendarTime& now, std::optional<int> dimLevel);
  bool TakeSnapshot(const CalendarTime& now);

  SignPlayer player_;
  SignClockKeeper clock_;
  SignState state_;
  std::optional<FaceSnapshot> snapshot_;
  bool snapshotFailed_ = false;
  QString where_;
  QElapsedTimer play_;
  QTimer* timer_;
  FaceView* face_;
  QLabel* note_;
  QLabel* status_;
  QLabel* held_;
  QListWidget* commands_;
};
