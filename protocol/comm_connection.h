// The connection of the communication dialog: Open && Dial, the carrier watch,
// the lamp and which controls may be used.
#pragma once

#include "protocol/phone_list.h"
#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

enum class Lamp { Gray, Red, Green };

// What the dialog shows; the form copies it to its controls.
struct CommControls {
  Lamp lamp = Lamp::Gray;
  bool comDetectEnabled = true;   // "Com &Detect"
  bool portChoiceEnabled = true;  // ComBaud and ComPort
  bool sendEnabled = false;       // "&Send"
  friend bool operator==(const CommControls&, const CommControls&) = default;
};

inline constexpr int kConnectedTimeoutMs = 5000;

class CommConnection {
 public:
  explicit CommConnection(SerialPort& port) : port_(port) {}

  bool Connected() const { return connected_; }
  const CommControls& Controls() const { return controls_; }

  // The dialog is shown: not connected, Com Detect and the port lists usable, Send not.
  void Reset();
  // "Open && Dial": disconnects when connected; otherwise opens and configures
  // the port, probes it and, for a modem, dials the phone entry at dialIndex.
  void OpenOrClose(int portNumber, int baudCode, const PhoneList& phones, int dialIndex, RunObserver& observer);
  // Timer tick: a carrier on the port lights the lamp green and allows Send.
  void WatchCarrier(int portNumber);
  // The dialog closes: the port is closed, connected or not.
  void CloseDialog(int portNumber);

 private:
  void Disconnect(int portNumber, RunObserver& observer);
  void Connect(int portNumber, int baudCode, const PhoneList& phones, int dialIndex, RunObserver& observer);
  void Dial(int portNumber, const PhoneList& phones, int dialIndex, RunObserver& observer);

  SerialPort& port_;
  bool connected_ = false;
  CommControls controls_;
};
