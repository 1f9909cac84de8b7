// The face window: plays the sign's files on its face, lists what it holds and the commands it answered.
#include "tools/virtualsign/face/face_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <cstdio>

namespace {

// kKeptCommands is how many newest lines the command list keeps; kShortestWaitMs is the least
// delay the timer is started with.
constexpr int kKeptCommands = 200;
constexpr int kShortestWaitMs = 5;
// Indexed by dim level: level 0 shows "12.5" and level 7 shows "100".
constexpr const char* kDimLevelTexts[] = {"12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"};

// Each byte becomes one character, so any byte of an address or label shows as some character.
QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString CommandLine(const CommandRecord& command) {
  // The time shown is when the line is made on screen, not a time carried by the command.
  QString line = QDateTime::currentDateTime().toString("HH:mm:ss") + "  " + Latin1(command.address) + "  ";
  line += command.letter.empty() ? QString("(empty)") : Latin1(command.letter);
  if (!command.label.empty()) line += " " + Latin1(command.label);
  line += QString(" (%1 bytes): ").arg(command.bytes);
  switch (command.outcome) {
    case CommandRecord::Outcome::Accepted:
      return line + "accepted";
    case CommandRecord::Outcome::Resent:
      return line + "asked for again: " + Latin1(command.reason);
    case CommandRecord::Outcome::NotAddressed:
      // NotAddressed leaves the switch and ends on the "ignored" line after it.
      break;
  }
  return line + "ignored, for another address";
}

QString TimeText(const CalendarTime& now) {
  char text[64];
  // The year is cut to two digits: 2024 shows as 24.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d  %02d/%02d/%02d", now.hour, now.minute, now.second, now.month,
                now.day, now.year % 100);
  return QString(text) + "  " + QString::fromLatin1(WeekdayName(now.weekday).data());
}

}  // namespace

// Builds the widgets and layout, loads the initial empty state into the player, starts the play
// clock and runs the first Tick.
FaceWindow::FaceWindow(const Settings& face, std::optional<FaceSnapshot> snapshot)
    : player_(face), snapshot_(std::move(snapshot)) {
  setWindowTitle(QString("virtualsign: a %1 x %2 sign").arg(face.SignHeight).arg(face.SignWidth));
  face_ = new FaceView({face.SignHeight, face.SignWidth}, this);
  note_ = new QLabel(this);
  auto* notice =
      new QLabel("The motion between pages is an approximation of real signs; the dots of each page are exact.", this);
  status_ = new QLabel(this);
  // Wide enough for the longest clock line at once, so the window does not grow when a time command arrives.
  status_->setMinimumWidth(
      status_->fontMetrics().horizontalAdvance("Clock: 00:00:00  00/00/00  Wednesday  (set by the time commands)"));
  // Created without a parent; setWidget then hands it to the scroll area.
  held_ = new QLabel;
  held_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  held_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // However many files the sign holds, their list scrolls and the window stays its size.
  auto* heldArea = new QScrollArea(this);
  heldArea->setWidget(held_);
  heldArea->setWidgetResizable(true);
  heldArea->setFrameShape(QFrame::NoFrame);
  commands_ = new QListWidget(this);
  commands_->setMinimumHeight(160);

  auto* left = new QVBoxLayout;
  left->addWidget(status_);
  left->addWidget(heldArea, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel("Last commands and answers, newest first:", this));
  right->addWidget(commands_, 1);
  auto* beside = new QHBoxLayout;
  beside->addLayout(left, 1);
  beside->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(face_, 0, Qt::AlignHCenter);
  layout->addWidget(note_);
  layout->addWidget(notice);
  layout->addLayout(beside, 1);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &FaceWindow::Tick);
  player_.Load(state_);
  ShowHeld();
  play_.start();
  Tick();
  // The first size keeps within the screen, the face above all.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(sizeHint().boundedTo(screen->availableSize()));
}

void FaceWindow::Started(const QString& device, int port) {
  // A port above zero shows as "COM3 (device)"; otherwise the device alone is shown.
  where_ = port > 0 ? QString("COM%1 (%2)").arg(port).arg(device) : device;
  Tick();
}

void FaceWindow::Received(std::shared_ptr<const SignState> changed, const std::vector<CommandRecord>& commands) {
  // Each line goes to row 0, so within a batch the last command ends on top and the list reads
  // newest first.
  for (const CommandRecord& command : commands) commands_->insertItem(0, CommandLine(command));
  while (commands_->count() > kKeptCommands) delete commands_->takeItem(commands_->count() - 1);
  // A batch with only commands leaves playback where it is.
  if (!changed) return;
  state_ = *changed;
  // The clock compares the sign's clock with the PC's time when the state arrives.
  clock_.Observe(state_.Clock(), LocalCalendarTime());
  player_.Load(state_);
  ShowHeld();
  // A new state plays from its start.
  play_.restart();
  Tick();
}

// Works out the frame for the elapsed play time, shows it, and starts the one-shot timer for the
// next change, so it runs again only when something changes.
void FaceWindow::Tick() {
  const CalendarTime now = clock_.Now(LocalCalendarTime());
  // The snapshot is taken once: it is saved, cleared and the window closed; a failed save is
  // remembered for SnapshotFailed.
  if (snapshot_ && play_.elapsed() >= snapshot_->afterMs) {
    snapshotFailed_ = !TakeSnapshot(now);
    snapshot_.reset();
    close();
    return;
  }
  const std::int64_t playMs = play_.elapsed();
  const FaceFrame frame = player_.FrameAt(playMs, now);
  face_->ShowFrame(frame.planes, frame.dimLevel);
  if (note_->text() != QString::fromStdString(frame.note)) note_->setText(QString::fromStdString(frame.note));
  ShowStatus(now, frame.dimLevel);
  // The next change is in play milliseconds and is capped by the snapshot time; the delay is
  // measured from now and is at least 5 ms, so with next 1000 and elapsed 998 the timer waits 5
  // ms.
  std::int64_t next = frame.nextChangeMs;
  if (snapshot_) next = std::min<std::int64_t>(next, snapshot_->afterMs);
  timer_->start(static_cast<int>(std::max<std::int64_t>(next - play_.elapsed(), kShortestWaitMs)));
}

bool FaceWindow::TakeSnapshot(const CalendarTime& now) {
  // The frame is worked out at exactly afterMs rather than at the elapsed time, so a late timer
  // still captures the same frame.
  const FaceFrame frame = player_.FrameAt(snapshot_->afterMs, now);
  face_->ShowFrame(frame.planes, frame.dimLevel);
  return face_->grab().save(QString::fromStdString(snapshot_->file.string()), "PNG");
}

void FaceWindow::ShowStatus(const CalendarTime& now, std::optional<int> dimLevel) {
  // The clock counts as set when any of its date, time or weekday has been set.
  const bool set = state_.Clock().date || state_.Clock().time || state_.Clock().weekday;
  QString text = "Address: " + Latin1(state_.Address()) + (where_.isEmpty() ? QString() : "  on " + where_) + "\n";
  text += "Clock: " + TimeText(now) + (set ? "  (set by the time commands)" : "  (the PC clock)") + "\n";
  // dimLevel indexes kDimLevelTexts directly; no value means full brightness.
  text += "Dim level: " + (dimLevel ? QString(kDimLevelTexts[*dimLevel]) + " %" : QString("full brightness"));
  // The text is only set when it differs, so a Tick with nothing new does not change the label.
  if (status_->text() != text) status_->setText(text);
}

void FaceWindow::ShowHeld() {
  QString text = "Text files (label, bytes):";
  if (state_.TextFiles().empty()) text += " none";
  for (const auto& [label, bytes] : state_.TextFiles()) {
    text += QString("\n  %1  %2").arg(QChar::fromLatin1(label)).arg(bytes.size());
  }
  text += "\nPictures (label, rows x dots):";
  if (state_.Pictures().empty()) text += " none";
  for (const auto& [label, picture] : state_.Pictures()) {
    // The width in dots is eight per group: a picture of 3 groups shows 24 dots.
    text += QString("\n  %1  %2 x %3").arg(QChar::fromLatin1(label)).arg(picture.height).arg(8 * picture.groups);
  }
  text +=
      "\nSequence: " + (state_.Sequence().empty() ? QString("none (all files by label)") : Latin1(state_.Sequence()));
  text += QString("\nDay table: %1 entries, time table: %2 entries, dimming: %3")
              .arg(state_.DayTable().size())
              .arg(state_.TimeTable().size())
              .arg(state_.DimmingTable() ? "set" : "none");
  held_->setText(text);
}
