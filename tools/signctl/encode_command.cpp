// signctl encode: the Panel Writer command file of a message.
#include <iostream>
#include <memory>

#include "model/file_io.h"
#include "model/message_file.h"
#include "protocol/code_page.h"
#include "protocol/encoder.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"

namespace {

// Needs one positional message file and -o; the remaining steps run in order, and each step stops
// the command at its first failure: options, load, sendability check, encoding, code-page rewrite,
// then writing.
int RunEncode(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  const auto output = args.Option("-o");
  if (args.positional.size() != 1 || !output) {
    err << "signctl encode: expected FILE.msg and -o OUT\nusage: signctl " << kEncodeCommand.usage << "\n";
    return kExitUsage;
  }
  const auto signId = SignIdOption(args, "encode", err);
  // Language is read only when the sign ID was valid, so a bad --sign-id gives one error; either
  // failure leaves language empty and ends with a usage status.
  const auto language = signId ? LanguageOption(args, "encode", err) : std::nullopt;
  if (!language) return kExitUsage;

  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, args.positional[0]); !loaded) {
    err << "signctl encode: " << loaded.Reason() << "\n";
    return kExitFailure;
  }
  if (Status sendable = CheckSendable(*model); !sendable) {
    err << "signctl encode: " << sendable.Reason() << "\n";
    return kExitFailure;
  }
  // The stream is encoded for the sign ID first, then ConvertCodePage rewrites its bytes in place
  // for the chosen language.
  auto bytes = EncodeForSend(*model, WriterTarget(*signId));
  ConvertCodePage(bytes, *language);
  // Clipped pictures are only reported on standard error; they do not change the exit status.
  for (const std::string& picture : ClippedPictures(*model)) err << "signctl encode: picture " << picture << "\n";

  // "-" sends the raw bytes to out; the flush comes before the state check so that a failed
  // buffered write is also caught.
  if (*output == "-") {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      err << "signctl encode: cannot write to standard output\n";
      return kExitFailure;
    }
  } else if (Status written = WriteFileAtomically(std::string(*output), bytes); !written) {
    err << "signctl encode: cannot write " << written.Reason() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

// Registers "encode", with -o, --sign-id and --language as options that take values and no flags.
const SubCommand kEncodeCommand{
    "encode",
    "encode FILE.msg -o OUT [--sign-id HH] [--language N]",
    "Writes the command stream Panel Writer sends for FILE.msg to the sign with\n"
    "Sign ID HH (hexadecimal, default 00), after the character rewrite of language N\n"
    "(default 0). Checkpoint bytes 0x1F mark where a run waits for the sign. OUT '-' is\n"
    "standard output. As for every send, only the pictures that picture codes call are\n"
    "sent, each with at most 94 rows (a picture clipped so is named on standard error).\n",
    {"-o", "--sign-id", "--language"},
    {},
    RunEncode,
};
