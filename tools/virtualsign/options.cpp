// Parsing the virtual sign's options.
#include "tools/virtualsign/options.h"

#include <charconv>

#include "model/settings.h"

// main prints this text to standard output for --help, and to standard error after the reason
// whenever parsing fails.
const char* const kVirtualSignUsage =
    "usage: virtualsign [OPTIONS]\n"
    "\n"
    "Plays an LED sign on a new pseudo-terminal and prints the path of its device,\n"
    "or, with --listen, on a TCP port as a serial device server and prints tcp://HOST:PORT.\n"
    "\n"
    "  --listen [HOST:]PORT    serve one TCP client at a time (host 127.0.0.1 unless given,\n"
    "                          an IPv6 host in brackets; port 0 picks a free port);\n"
    "                          a client that comes while another is served waits its turn\n"
    "  --register DIR --com N  also write COMN=PATH (or COMN=tcp://HOST:PORT) into DIR/comports.ini\n"
    "                          under a line \"# virtualsign pid N\", until the sign ends; a line of\n"
    "                          the file for COMN is kept as a comment until then\n"
    "  --address XXX           the sign's own address (default Z00)\n"
    "  --modem                 echo like a modem until a dial command (atd...) ends, then be the sign\n"
    "  --nak N                 answer 'N' to the first N commands it would accept\n"
    "  --silent                never answer\n"
    "  --noise                 send junk bytes before every answer\n"
    "  --hangup-after BYTES    close the line after receiving that many bytes\n"
    "  --pace BAUD             read no faster than BAUD bit/s at 10 bits per byte (default:\n"
    "                          the speed the user set on the pseudo-terminal, 38400 with\n"
    "                          --listen), as a sign on a serial line reads\n"
    "  --settle MS             quiet time that ends a command with one end mark (default 50)\n"
    "  --log FILE              append one JSON line per command and per answer\n"
    "  --state FILE            keep a JSON snapshot of what the sign holds: address, cleared,\n"
    "                          textFiles (by label: text, hex), pictures (by label: height,\n"
    "                          groups, red, green in hex), sequence (file labels in order),\n"
    "                          dayTable [label, days], timeTable [label, start, stop],\n"
    "                          dimming {on, off, level} or null, clock {date MMDDYY,\n"
    "                          time HHMM, weekday 1 Sunday .. 7 Saturday}\n"
    "  --register-free DIR     claim the lowest port that DIR/comports.ini does not name and\n"
    "                          whose default device cannot be opened, with a line\n"
    "                          \"# virtualsign pid N\" above; print COMn after the path; the\n"
    "                          claim goes when the sign ends, and claims of ended signs\n"
    "                          are removed first\n"
    "  --default-devices DIR   look for the ports' default devices ttyS0..ttyS3 there (/dev)\n"
    "  --show                  open a window with the sign's face playing what it holds\n"
    "  --size HxW              the face's size in dots (default: setup.ini's sign size)\n"
    "  --language N            the code page of texts: 0..3 Western, 4 GB2312, 5 Big5; a\n"
    "                          double-byte character's trail byte starts no mark (default:\n"
    "                          Western, with --show setup.ini's language)\n"
    "  --snapshot FILE.png --after MS\n"
    "                          write the face after MS milliseconds of play of what the\n"
    "                          sign holds (counted again from each change), then end\n"
    "  --version               print the version and end\n"
    "\n"
    "A command reaches the sign when its address list (addresses of three characters,\n"
    "separated by commas or following each other) holds its address, an address with '?'\n"
    "for any character that matches it, or Z00; it answers only such commands. It keeps text\n"
    "files and pictures by label, the four tables, the clock, a new address (P) and clears\n"
    "its memory (X).\n"
    "\n"
    "It stops on SIGTERM or SIGINT, and when its parent process ends. setup.ini is read from\n"
    "the home folder: beside the programs in a build tree; installed system-wide,\n"
    "$XDG_DATA_HOME/panel-sign, else ~/.local/share/panel-sign.\n";

namespace {

// Only an integer that fills the whole text counts: from_chars takes no leading '+' or whitespace,
// so "12x", "" and " 5" give nullopt. A value outside low..high is also refused, as is one too
// large for long long, which from_chars reports as an error.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// "[HOST:]PORT": a bare port listens on the loopback address.
Result<TcpAddress> ListenAddress(const std::string& text) {
  const std::string shown = "--listen '" + text + "'";
  if (text.find_first_of(":[") == std::string::npos) {
    return ParseHostAndPort("127.0.0.1:" + text, shown, 0);
  }
  return ParseHostAndPort(text, shown, 0);
}

// "HxW" within the signs there are.
std::optional<SignSize> FaceSize(const std::string& text) {
  // The text is split at its first 'x', so "16x96" gives height 16 and width 96. Text with no 'x'
  // is refused, and so is "16x", because the empty width fails Number.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto height = Number(text.substr(0, x), kMinSignHeight, kMaxSignHeight);
  const auto width = Number(text.substr(x + 1), kMinSignWidth, kMaxSignWidth);
  if (!height || !width) return std::nullopt;
  return SignSize{static_cast<int>(*height), static_cast<int>(*width)};
}

}  // namespace

// The arguments are read left to right, so a repeated option keeps its last value. Every failure
// returns at once, which means "--help --bogus" fails here and never reaches main's help branch.
// The checks that tie options together run after the loop, so the order of the options on the line
// never matters.
Result<VirtualSignOptions> ParseVirtualSignOptions(std::span<const std::string> args) {
  VirtualSignOptions options;
  // These flags are needed because registerPort defaults to 1 and snapshotAfterMs to 0, so the
  // parsed options alone cannot show whether --com or --after was given.
  bool comGiven = false;
  bool afterGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The lambda consumes the next argument verbatim by advancing i, even when that argument
    // starts with "--". For example, "--log --silent" logs to a file named "--silent". It returns
    // nullopt only when no argument is left.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // Any value is consumed whether or not it parses, and the range check comes from Number.
    const auto number = [&](long long low, long long high) -> std::optional<long long> {
      const auto text = value();
      return text ? Number(*text, low, high) : std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--modem") {
      options.behaviour.modem = true;
    } else if (arg == "--silent") {
      options.behaviour.silent = true;
    } else if (arg == "--noise") {
      options.behaviour.noise = true;
    } else if (arg == "--listen") {
      const auto text = value();
      if (!text) return Failure{"--listen needs [HOST:]PORT"};
      auto address = ListenAddress(*text);
      if (!address) return Failure{address.Reason()};
      options.listen = *address;
    } else if (arg == "--register" || arg == "--log" || arg == "--state" || arg == "--address") {
      const auto text = value();
      // An empty value is refused for all four options, so that none of them can name an empty
      // path or address.
      if (!text || text->empty()) return Failure{arg + " needs a value"};
      if (arg == "--register") options.registerFolder = *text;
      if (arg == "--log") options.logFile = *text;
      if (arg == "--state") options.stateFile = *text;
      if (arg == "--address") {
        // Only the length is checked here, so any three characters are accepted as the address.
        if (text->size() != 3) return Failure{"--address takes three characters, not '" + *text + "'"};
        options.behaviour.address = *text;
      }
    } else if (arg == "--com") {
      const auto port = number(1, 4);
      if (!port) return Failure{"--com takes a port number 1..4"};
      options.registerPort = static_cast<int>(*port);
      comGiven = true;
    } else if (arg == "--nak") {
      // The upper bound keeps the count inside int before the cast below.
      const auto count = number(0, 1'000'000'000);
      if (!count) return Failure{"--nak takes a count"};
      options.behaviour.rejectFirst = static_cast<int>(*count);
    } else if (arg == "--hangup-after") {
      // The count is kept as a 64-bit value and cast to size_t, up to 2^40 bytes.
      const auto bytes = number(1, 1LL << 40);
      if (!bytes) return Failure{"--hangup-after takes a byte count"};
      options.hangupAfter = static_cast<std::size_t>(*bytes);
    } else if (arg == "--pace") {
      const auto baud = number(50, 4'000'000);
      if (!baud) return Failure{"--pace takes a rate in bit/s"};
      options.paceBaud = static_cast<int>(*baud);
    } else if (arg == "--settle") {
      const auto ms = number(1, 60'000);
      if (!ms) return Failure{"--settle takes milliseconds 1..60000"};
      options.settleMs = static_cast<int>(*ms);
    } else if (arg == "--show") {
      options.show = true;
    } else if (arg == "--register-free" || arg == "--default-devices" || arg == "--snapshot") {
      // --snapshot only records the path here; pairing it with --after and --show is checked after
      // the loop.
      const auto text = value();
      if (!text || text->empty()) return Failure{arg + " needs a value"};
      if (arg == "--register-free") options.registerFree = *text;
      if (arg == "--default-devices") options.defaultDevices = *text;
      if (arg == "--snapshot") options.snapshot = *text;
    } else if (arg == "--size") {
      const auto text = value();
      // A missing value and a malformed one produce the same message.
      const auto size = text ? FaceSize(*text) : std::nullopt;
      if (!size) return Failure{"--size takes HxW, 7..60 by 32..256 dots"};
      options.faceSize = size;
    } else if (arg == "--language") {
      // This option sets the face's code page and also whether the sign treats texts as
      // double-byte, using IsChineseLanguage on the same number. When it is absent, main decides
      // doubleByteText from setup.ini, and only under --show.
      const auto language = number(0, 7);
      if (!language) return Failure{"--language takes 0..7"};
      options.faceLanguage = static_cast<int>(*language);
      options.behaviour.doubleByteText = IsChineseLanguage(static_cast<std::int32_t>(*language));
    } else if (arg == "--after") {
      const auto ms = number(0, 3'600'000);
      if (!ms) return Failure{"--after takes milliseconds 0..3600000"};
      options.snapshotAfterMs = static_cast<int>(*ms);
      afterGiven = true;
    } else {
      return Failure{"unknown option " + arg};
    }
  }
  // --register and --com must both be given or both left out. "--register DIR" alone fails, and so
  // does "--com 2" alone.
  if (comGiven != options.registerFolder.has_value()) return Failure{"--register and --com go together"};
  if (options.registerFree && options.registerFolder)
    return Failure{"--register-free and --register exclude each other"};
  if (options.snapshot.has_value() != afterGiven) return Failure{"--snapshot and --after go together"};
  // Because this check runs after the loop, "--snapshot f.png --after 500 --show" is accepted even
  // though --show comes last.
  if (options.snapshot && !options.show) return Failure{"--snapshot needs --show"};
  return options;
}
