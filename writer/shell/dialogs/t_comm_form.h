// The communication dialog: port, speed and sign address, Send with its monitor,
// Com Detect, Open && Dial with its lamp, the carrier watch and the dial list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/comm_connection.h"
#include "protocol/run_observer.h"
#include "protocol/transmission_run.h"
#include "ui/form_dialog.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TPhone;
class SerialPort;
class VXM48_SIGN;
struct WriterState;

class TCommForm : public FormDialog, public RunObserver {
  Q_OBJECT

 public:
  // The phone dialog supplies the dial list and is shown by "&Phone Address List".
  TCommForm(WriterState& state, SerialPort& port, TPhone& phone, QWidget* parent = nullptr);

  // How an editor names the place of an entry ("Line 2, Col 5"); without one, by its number.
  using EntryPlace = std::function<std::string(std::int32_t entry)>;
  // The message Send transmits (the current editor's); Send does nothing without one.
  void SetMessage(const VXM48_SIGN* message, EntryPlace placeOf = {}) {
    message_ = message;
    placeOf_ = std::move(placeOf);
  }
  // How long the run waits for answers; the sign's usual timing unless a test shortens it.
  void SetRunTiming(const RunTiming& timing) { timing_ = timing; }
  const CommConnection& Connection() const { return connection_; }

  QLabel* PortLabel;  // "Port"; was Label1
  QComboBox* ComPort;
  QLabel* SpeedLabel;  // "Speed"; was Label2
  QComboBox* ComBaud;
  QLabel* SignIdLabel;  // "Sign ID"; was Label3
  QComboBox* SignAddress;
  QLabel* sendHint;            // under the port box while Send is off: what to press to turn it on
  QLabel* DialToLabel;         // "Dial To"; was Label4
  QComboBox* DialToBox;        // was ComboBox1
  QLabel* MonitorLabel;        // "Communication Monitor"; was Label5
  QPlainTextEdit* Monitor;     // was Memo1
  QProgressBar* SendProgress;  // was ProgressBar1
  QPushButton* SendButton;
  QPushButton* ClearScreenButton;  // "Clear Screen"; was Button2
  QPushButton* Test;               // "Com &Detect"
  QPushButton* OpenDialButton;     // "Open && Dial", its icon is the connection lamp; was BitBtn1
  QPushButton* PhoneListButton;    // "&Phone Address List"; was Button1
  QPushButton* ExitButton;         // was ExitButtion
  QTimer* CarrierTimer;            // the carrier watch, every second; was Timer1

  void FormShow() override;
  void ComPortChange(int index);
  void SendButtonClick();
  void ClearScreenClick();  // was Button2Click
  void TestClick();
  void OpenDialClick();    // was BitBtn1Click
  void PhoneListClick();   // was Button1Click
  void WatchCarrier();     // was Timer1Timer
  void ExitButtonClick();  // was ExitButtionClick
  // Every close (Exit, Esc, the close box): lamp grey, the port closed.
  void FormClose();

  void done(int result) override;

  // The monitor, the progress bar and message boxes of runs, probes and dials.
  void MonitorLine(std::string_view line) override;
  void Progress(std::size_t position, std::size_t maximum) override;
  void ShowMessage(std::string_view text) override;
  void Pump() override;
  // The sign keeps a checkpoint waiting: the progress bar runs as a busy bar until the next progress step.
  void Waiting(int silentMs, int limitMs) override;

 private:
  int PortNumber() const;
  int BaudCode() const;
  void FillDialList();
  // Each port's tooltip says where comports.ini leads it now, or why it cannot be used.
  void ShowPortTargets();
  void ApplyControls();
  // A ']' in the message: said where the editor shows it, and nothing is sent.
  bool RefusedForCommandMark();
  void ShowLamp(Lamp lamp);
  QIcon LampIcon(Lamp lamp) const;

  WriterState& state_;
  SerialPort& port_;
  TPhone& phone_;
  CommConnection connection_;
  const VXM48_SIGN* message_ = nullptr;
  EntryPlace placeOf_;
  RunTiming timing_;
  std::optional<Lamp> shownLamp_;
  bool busy_ = false;  // inside a run, probe or dial: the carrier watch waits
};
