// signctl detect: Com Detect over COM1..COM4.
#include "protocol/com_port_router.h"
#include "protocol/port_probe.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/console_observer.h"

namespace {

int RunDetect(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.positional.empty()) {
    err << "signctl detect: takes no arguments\nusage: signctl " << kDetectCommand.usage << "\n";
    return kExitUsage;
  }
  const auto map = ComPortsFileOf(args);
  if (!map) {
    err << "signctl detect: " << map.Reason() << "\n";
    return kExitFailure;
  }
  // Probing skips ports it cannot open without a word, so say first which lines
  // keep a port out, and where each port leads.
  const ComPortsFile ports = LoadComPortsFile(*map);
  for (const std::string& problem : ports.problems) err << "signctl detect: " << problem << "\n";
  for (int number = kFirstComPort; number < kFirstComPort + kComPortCount; ++number) {
    out << "COM" << number << ": " << DescribeComPort(ports, number) << "\n";
  }
  ComPortRouter port(*map);
  ConsoleObserver observer("detect", out, err, false);
  ComDetect(port, observer);
  return kExitOk;
}

}  // namespace

const SubCommand kDetectCommand{
    "detect",
    "detect [--comports FILE]",
    "Probes COM1..COM4 (as mapped in comports.ini of the home folder, or in FILE: a\n"
    "device or a serial device server at tcp://HOST:PORT) at 9600 bit/s for a sign\n"
    "or a modem. Prints where each port leads, then what the communication monitor\n"
    "would show. Malformed lines of the map are named on standard error first.\n",
    {"--comports"},
    {},
    RunDetect,
};
