// The transmit dialog: the time for all signs, then the current site's or group's messages and tables.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "protocol/calendar_time.h"
#include "protocol/transmission_run.h"
#include "scheduler/forms/scheduler_dialog.h"
#include "scheduler/transmit/site_transmission.h"
#include "scheduler/transmit/transmit_observer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class FingerprintCache;
class Prompt;
class SerialPort;
class SiteStore;

// What the dialog reads from and does to the main window.
struct TransmitSelection {
  std::function<int()> group;                    // the selected group
  std::function<int()> site;                     // the selected site's store index, -1 for none
  std::function<void(int position)> selectSite;  // selects the site at that position of the site tree
};

class TTranForm : public SchedulerDialog, public TransmitObserver {
  Q_OBJECT

 public:
  TTranForm(const SiteStore& store, SerialPort& port, std::function<std::unique_ptr<SerialPort>()> portFactory,
            Prompt& prompt, std::filesystem::path homeFolder, FingerprintCache& fingerprints,
            TransmitSelection selection, QWidget* parent = nullptr);

  QGroupBox* ScopeBox;  // was GroupBox1: "Transmit Option"
  QRadioButton* CurrGrp;
  QRadioButton* CurrSite;
  QCheckBox* SendTimeCheckBox;     // was CheckBox1: "Send time to all sign every time ."
  QCheckBox* ParallelCheckBox;     // was CheckBox2: "Send ports in parallel", for a group
  QCheckBox* OnlyChangedCheckBox;  // "Only sites that failed, changed or were never sent", for a group
  QLabel* SelectionLabel;          // "Current Site: Ridge" or "Current Group: Coast"
  QPushButton* btSend;
  QPushButton* btCancel;
  QLabel* MonitorLabel;         // was Label2: "Communication Monitor:"
  QPlainTextEdit* MonitorText;  // was Memo1
  QPushButton* ClearButton;     // was Button1: "&Clear"
  QLabel* ProgressLabel;        // was Label3: "Progress:"
  QProgressBar* ProgressBar;    // was ProgressBar1
  QLabel* FileLabel;            // was Label1: the file being sent

  void FormShow() override;
  void btSendClick();
  // Idle: closes the dialog. During a run: the run stops after the current block's answer.
  void btCancelClick();
  void ClearClick();  // was Button1Click
  // Names the site or group that Send would transmit.
  void ShowSelection();
  // Chooses Current Group with only the sites that failed, changed or were never sent.
  void ChooseOnlyChanged();

  // What the time commands carry and how long the sign may stay silent; the PC clock and 5 s unless set.
  void SetClock(std::function<CalendarTime()> clock) { clock_ = std::move(clock); }
  void SetTiming(const RunTiming& timing) { timing_ = timing; }
  bool Busy() const { return busy_; }

  void MonitorLine(std::string_view line) override;
  void Progress(std::size_t position, std::size_t maximum) override;
  void ShowMessage(std::string_view text) override;
  void Pump() override;
  void FileName(std::string_view name) override;
  void SiteReached(int position) override;
  void Pause(int milliseconds) override;
  void PortProgress(int port, std::size_t position, std::size_t maximum) override;
  bool StopRequested() override { return stopRequested_; }

 protected:
  void reject() override;

 private:
  void CreateControls();
  // The scope, options and buttons on top, the progress and the monitor below.
  void ArrangeControls();
  // Each control's caption in English and in Simplified Chinese.
  void ListCaptions();
  // The check before sending, in the monitor and in a box with Send and Cancel; false when nothing
  // is to be sent, the run then ended unsent through the recorder. Sites the check keeps back become the
  // request's skipped sites.
  bool CheckBeforeSending(TransmitRequest& request, TransmitObserver& recorder);
  // The sites of the group left out as up to date, when only those that failed, changed or were never sent go.
  void LeaveOutUpToDate(TransmitRequest& request);

  const SiteStore& store_;
  SerialPort& port_;
  std::function<std::unique_ptr<SerialPort>()> portFactory_;
  Prompt& prompt_;
  std::filesystem::path homeFolder_;
  FingerprintCache& fingerprints_;
  TransmitSelection selection_;
  std::function<CalendarTime()> clock_ = LocalCalendarTime;
  RunTiming timing_;
  bool busy_ = false;
  bool stopRequested_ = false;
  std::map<int, int> portPercents_;  // while several ports send at once
};
