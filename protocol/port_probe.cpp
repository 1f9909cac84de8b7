// The probe exchange, its judgement and the Com Detect sweep.
#include "protocol/port_probe.h"

#include <string>

#include "protocol/quiet_window.h"

namespace {

std::uint8_t ReadOne(SerialPort& port, int portNumber, RunObserver& observer) {
  std::uint8_t byte = 0;
  // Silence and a failing device alike leave 0.
  if (port.Read(portNumber, {&byte, 1}) < 1) byte = 0;
  observer.Pump();
  return byte;
}

// A byte the port does not take shows as silence at the read after it.
void WriteOne(SerialPort& port, int portNumber, std::uint8_t byte) { (void)port.Write(portNumber, {&byte, 1}); }

}  // namespace

ProbeFinding JudgeProbe(std::uint8_t r1, std::uint8_t r2) {
  if (r2 == 'M') return ProbeFinding::Modem;
  if (r2 == 'N') return ProbeFinding::Sign;
  if (r2 == 0 && r1 == 'T') return ProbeFinding::Sign;
  return ProbeFinding::Nothing;
}

ProbeFinding ProbeExchange(SerialPort& port, int portNumber, RunObserver& observer) {
  WriteOne(port, portNumber, 'T');
  const std::uint8_t r1 = ReadOne(port, portNumber, observer);
  WriteOne(port, portNumber, 'M');
  const std::uint8_t r2 = ReadOne(port, portNumber, observer);
  return JudgeProbe(r1, r2);
}

void ComDetect(SerialPort& port, RunObserver& observer) {
  observer.MonitorLine("----------------------");
  observer.MonitorLine("Com Detect in 9600BPS:");
  for (int number = kFirstComPort; number < kFirstComPort + kComPortCount; ++number) {
    const std::string digit = std::to_string(number);
    observer.MonitorLine("  " + digit + ".TEST COM" + digit + ".........");
    observer.Pump();
    if (port.Open(number) != 0) {
      observer.MonitorLine("           " + port.LastErrorMessage(number));
      continue;
    }
    // What the line sends before the probe (a device server's greeting) is no answer to it.
    const bool ready = port.ConfigureLine(number, kBaud9600, kLineMode8N1) == 0 &&
                       DiscardUntilQuiet(port, number, observer) >= 0 &&
                       port.SetTimeouts(number, kProbeTimeoutMs, kProbeTimeoutMs) == 0;
    const ProbeFinding finding = ready ? ProbeExchange(port, number, observer) : ProbeFinding::Nothing;
    (void)port.Close(number);  // closing always succeeds
    if (finding == ProbeFinding::Modem) observer.MonitorLine("           FOUND MODEM");
    if (finding == ProbeFinding::Sign) observer.MonitorLine("           FOUND SIGN ");
    if (finding == ProbeFinding::Nothing) observer.MonitorLine(kMonitorNothingFound);
  }
  observer.MonitorLine("----------------------");
}
