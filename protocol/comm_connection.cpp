// Open && Dial, the carrier watch and closing, over the port interface.
#include "protocol/comm_connection.h"

#include <string>

#include "protocol/port_probe.h"
#include "protocol/quiet_window.h"

namespace {

std::string Digit(int portNumber) { return std::to_string(portNumber); }

}  // namespace

void CommConnection::Reset() {
  connected_ = false;
  // The port lists are unlocked too: a dialog closed while connected would
  // otherwise come back with them locked although nothing is connected.
  controls_.comDetectEnabled = true;
  controls_.portChoiceEnabled = true;
  controls_.sendEnabled = false;
}

void CommConnection::OpenOrClose(int portNumber, int baudCode, const PhoneList& phones, int dialIndex,
                                 RunObserver& observer) {
  if (connected_) {
    Disconnect(portNumber, observer);
  } else {
    Connect(portNumber, baudCode, phones, dialIndex, observer);
  }
  observer.MonitorLine("----------------------");
}

void CommConnection::Disconnect(int portNumber, RunObserver& observer) {
  (void)port_.Close(portNumber);  // closing always succeeds
  connected_ = false;
  controls_.comDetectEnabled = true;
  controls_.portChoiceEnabled = true;
  controls_.sendEnabled = false;
  observer.MonitorLine("Action  : CLOSE COM" + Digit(portNumber) + "..");
  controls_.lamp = Lamp::Gray;
}

void CommConnection::Connect(int portNumber, int baudCode, const PhoneList& phones, int dialIndex,
                             RunObserver& observer) {
  observer.MonitorLine("Action  : OPEN COM" + Digit(portNumber) + "...");
  if (port_.Open(portNumber) != 0 || port_.ConfigureLine(portNumber, baudCode, kLineMode8N1) != 0) {
    controls_.lamp = Lamp::Gray;
    const std::string reason = port_.LastErrorMessage(portNumber);
    (void)port_.Close(portNumber);
    observer.MonitorLine("Feedback: ERROR!      ");
    observer.MonitorLine("          " + reason);
    observer.MonitorLine("Action  : CLOSE COM" + Digit(portNumber) + "..");
    return;
  }
  controls_.lamp = Lamp::Red;
  connected_ = true;
  controls_.comDetectEnabled = false;
  controls_.portChoiceEnabled = false;
  observer.MonitorLine("Feedback: OK!        ");
  observer.Pump();

  // A device server's greeting is no answer to the probe; a port that fails here
  // or takes no timeouts fails its probe reads, which find nothing.
  (void)DiscardUntilQuiet(port_, portNumber, observer);
  (void)port_.SetTimeouts(portNumber, kProbeTimeoutMs, kProbeTimeoutMs);
  const ProbeFinding finding = ProbeExchange(port_, portNumber, observer);
  (void)port_.SetTimeouts(portNumber, kConnectedTimeoutMs, kConnectedTimeoutMs);  // Send sets its own
  controls_.sendEnabled = true;

  if (finding == ProbeFinding::Modem) {
    observer.MonitorLine("Feedback: FOUND MODEM");
    Dial(portNumber, phones, dialIndex, observer);
  } else if (finding == ProbeFinding::Sign) {
    observer.MonitorLine("Feedback: FOUND SIGN ");
    controls_.lamp = Lamp::Green;
  } else {
    // Send stays usable: a sign may answer only to a whole message, and a modem's carrier may still come.
    observer.MonitorLine(kMonitorConnectedNoAnswer);
  }
}

void CommConnection::Dial(int portNumber, const PhoneList& phones, int dialIndex, RunObserver& observer) {
  if (!phones.HasEntry(dialIndex)) {
    // Nothing to dial: the port stays open as for a port without a sign.
    observer.MonitorLine("Feedback: No phone number chosen in \"Dial To\", nothing dialled.");
    return;
  }
  const PhoneEntry& entry = phones.Entry(dialIndex);
  observer.MonitorLine("Alias   : " + entry.alias);
  observer.MonitorLine("Phone   : " + entry.number);
  observer.MonitorLine("Action  : Dial .......");
  // One write, so that the modem sees the whole command at once.
  std::string command = "atdt" + entry.number + "\r\n";
  const int written = port_.Write(portNumber, {reinterpret_cast<const std::uint8_t*>(command.data()), command.size()});
  if (written != static_cast<int>(command.size())) {
    observer.MonitorLine("Feedback: ERROR!      ");
    observer.MonitorLine("          " + (written < 0 ? port_.LastErrorMessage(portNumber)
                                                     : std::string("the modem did not take the dial command")));
  }
  observer.Pump();
}

void CommConnection::WatchCarrier(int portNumber) {
  const int status = port_.LineStatus(portNumber);
  if (status >= 0 && (status & kLineCarrier) != 0) {
    controls_.lamp = Lamp::Green;
    controls_.sendEnabled = true;
  }
}

void CommConnection::CloseDialog(int portNumber) {
  controls_.lamp = Lamp::Gray;
  (void)port_.Close(portNumber);  // closing always succeeds
  connected_ = false;
}
