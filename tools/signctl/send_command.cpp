// signctl send: Panel Writer's transmission of a message file to a sign.
#include <memory>

#include "model/message_file.h"
#include "model/program_folder.h"
#include "model/settings.h"
#include "protocol/com_port_router.h"
#include "protocol/writer_transmission.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"
#include "tools/signctl/console_observer.h"

namespace {

// The port an explicit device path or server stands for while the command runs.
constexpr int kPathPort = 1;

struct PortChoice {
  int number = 1;
  // Empty when the number refers to a port as mapped in comports.ini.
  std::optional<std::string> target;  // a device path or tcp://HOST:PORT
};

// --port N, --port PATH or --port tcp://HOST:PORT; without it the port stored in setup.ini, else COM1.
std::optional<PortChoice> PortOption(const ParsedArgs& args, std::ostream& err) {
  const auto text = args.Option("--port");
  if (!text) {
    Settings settings;
    LoadSettings(settings, RunningProgramFolders().home);
    // PortIndex in setup.ini is zero-based. An index outside the COM range falls back to the first
    // COM port instead of failing.
    const int stored = settings.PortIndex + kFirstComPort;
    return PortChoice{IsComPort(stored) ? stored : kFirstComPort, std::nullopt};
  }
  if (const auto number = ParseInteger(*text, kFirstComPort, kFirstComPort + kComPortCount - 1)) {
    return PortChoice{static_cast<int>(*number), std::nullopt};
  }
  // A device path is kept exactly as typed and is not checked here.
  if (!text->empty() && text->front() == '/') return PortChoice{kPathPort, std::string(*text)};
  if (HasTcpScheme(*text)) {
    const auto server = ParseTcpUrl(*text);
    // The URL is parsed only to validate it; the text as typed is what gets mapped.
    if (server) return PortChoice{kPathPort, std::string(*text)};
    err << "signctl send: --port: " << server.Reason() << "\n";
    return std::nullopt;
  }
  err << "signctl send: --port takes 1..4, a device path starting with '/' or tcp://HOST:PORT, not '" << *text << "'\n";
  return std::nullopt;
}

// Returns the protocol's baud code, not the rate. The typed text is compared with each rate in
// kBaudChoices as decimal text, so "9600" matches and "09600" does not.
std::optional<int> BaudOption(const ParsedArgs& args, std::ostream& err) {
  const auto text = args.Option("--baud");
  if (!text) return kBaud9600;
  for (const BaudChoice& choice : kBaudChoices) {
    if (*text == std::to_string(choice.rate)) return choice.code;
  }
  err << "signctl send: --baud takes 4800, 9600, 19200 or 38400, not '" << *text << "'\n";
  return std::nullopt;
}

int RunSend(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (args.positional.size() != 1) {
    err << "signctl send: expected FILE.msg\nusage: signctl " << kSendCommand.usage << "\n";
    return kExitUsage;
  }
  // Each option is parsed only after the one before it succeeded. One error is reported, and the
  // single check of timeout stands for all five options.
  const auto signId = SignIdOption(args, "send", err);
  const auto language = signId ? LanguageOption(args, "send", err) : std::nullopt;
  const auto baudCode = language ? BaudOption(args, err) : std::nullopt;
  const auto portChoice = baudCode ? PortOption(args, err) : std::nullopt;
  const auto timeout = portChoice ? AnswerTimeoutOption(args, "send", err) : std::nullopt;
  if (!timeout) return kExitUsage;

  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, args.positional[0]); !loaded) {
    err << "signctl send: " << loaded.Reason() << "\n";
    return kExitFailure;
  }
  const auto map = ComPortsFileOf(args);
  if (!map) {
    err << "signctl send: " << map.Reason() << "\n";
    return kExitFailure;
  }
  ComPortRouter port(*map);
  // A path or server takes the kPathPort entry of this router only; the other COM numbers keep the
  // mapping read from the comports file.
  if (portChoice->target) port.MapPort(portChoice->number, *portChoice->target);

  WriterSend request;
  request.port = portChoice->number;
  request.baudCode = *baudCode;
  request.signIdIndex = *signId;
  request.language = *language;
  // Progress lines are drawn only when err is a terminal.
  ConsoleObserver observer("send", out, err, IsTerminalStandardError(err));
  RunTiming timing;
  timing.answerTimeoutMs = *timeout;
  const RunResult result = SendFromWriter(port, *model, request, observer, timing);

  // Success means the sign accepted every block; any other result exits with failure.
  if (result.AllAccepted()) return kExitOk;
  // Every other outcome has shown its message with its reason.
  if (result.outcome == RunOutcome::Completed) {
    err << "signctl send: " << result.unanswered << " of " << result.checkpoints
        << " checkpoints got no answer from the sign\n";
  }
  return kExitFailure;
}

}  // namespace

const SubCommand kSendCommand{
    "send",
    "send FILE.msg [--port N|PATH|tcp://HOST:PORT] [--baud 4800|9600|19200|38400] [--sign-id HH] [--language N] "
    "[--timeout MS] "
    "[--comports FILE]",
    "Sends FILE.msg to the sign as Panel Writer does: encodes it for Sign ID HH\n"
    "(default 00) and language N (default 0), streams it and waits for the sign's\n"
    "answer at every checkpoint. The port is COM1..COM4 as mapped in comports.ini\n"
    "of the home folder or in FILE (default: the port stored in setup.ini, else 1), a\n"
    "device path, or a serial device server at tcp://HOST:PORT (an IPv6 host in\n"
    "brackets). The sign may stay silent MS milliseconds at a checkpoint (default\n"
    "5000). Monitor lines go to standard output, progress to a terminal's standard\n"
    "error. Exits 0 only when the sign accepted every block.\n",
    {"--port", "--baud", "--sign-id", "--language", "--timeout", "--comports"},
    {},
    RunSend,
};
