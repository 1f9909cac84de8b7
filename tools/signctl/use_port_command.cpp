// signctl use-port: the port a program's Transmit dialog starts with, as its own dialog would store it.
#include "model/settings.h"
#include "protocol/serial_port.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/home_store.h"

namespace {

int RunUsePort(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  // It needs exactly one positional argument, an integer from kFirstComPort to kFirstComPort +
  // kComPortCount - 1; anything else is the usage error.
  const auto port = args.positional.size() == 1
                        ? ParseInteger(args.positional[0], kFirstComPort, kFirstComPort + kComPortCount - 1)
                        : std::nullopt;
  if (!port) {
    err << "signctl use-port: expected a port 1..4\nusage: signctl " << kUsePortCommand.usage << "\n";
    return kExitUsage;
  }
  const auto folder = HomeFolder(args);
  // Both stores hold the port as an index from zero: kFirstComPort becomes 0.
  const auto index = static_cast<std::int32_t>(*port - kFirstComPort);
  if (args.Flag("--scheduler")) {
    // With --scheduler the index is written into the store through UpdateHomeStore; if that fails,
    // the exit is 1.
    if (!UpdateHomeStore("use-port", folder, err, [index](SiteStore& store) { return store.SetDefaultPort(index); })) {
      return kExitFailure;
    }
    out << "Panel Scheduler's default port is COM" << *port << "\n";
    return kExitOk;
  }
  Settings settings;
  // The existing settings are loaded first, so saving changes only PortIndex.
  LoadSettings(settings, folder);
  settings.PortIndex = index;
  if (!SaveSettings(settings, folder)) {
    err << "signctl use-port: " << (folder / kSettingsFileName).string() << " could not be written\n";
    return kExitFailure;
  }
  out << "Panel Writer's Transmit dialog starts on COM" << *port << "\n";
  return kExitOk;
}

}  // namespace

const SubCommand kUsePortCommand{
    "use-port",
    "use-port N [--scheduler] [--home DIR]",
    "Stores COM N as the port Panel Writer's Transmit dialog starts with (setup.ini), or with\n"
    "--scheduler as Panel Scheduler's default port (group.dat, begun empty when there is none),\n"
    "in DIR or the home folder.\n",
    {"--home"},
    {"--scheduler"},
    RunUsePort,
};
