// signctl make: a message file from UTF-8 markup.
#include <memory>

#include "model/message_file.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"
#include "tools/signctl/markup.h"

namespace {

int RunMake(const ParsedArgs& args, std::ostream& /*out*/, std::ostream& err) {
  if (args.positional.size() != 2) {
    err << "signctl make: expected OUT.msg and TEXT\nusage: signctl " << kMakeCommand.usage << "\n";
    return kExitUsage;
  }
  const auto language = LanguageOption(args, "make", err);
  if (!language) return kExitUsage;

  const auto entries = EntriesFromMarkup(args.positional[1], *language);
  if (!entries) {
    err << "signctl make: " << entries.Reason() << "\n";
    return kExitFailure;
  }
  auto model = std::make_unique<VXM48_SIGN>();
  if (model->InsertEntries(0, *entries) != static_cast<std::int32_t>(entries->size())) {
    err << "signctl make: the text makes " << entries->size() << " entries; a message holds at most "
        << VXM48_SIGN::kCapacity << "\n";
    return kExitFailure;
  }
  if (Status saved = TrySaveMessageFile(*model, args.positional[0]); !saved) {
    err << "signctl make: cannot write " << saved.Reason() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

const SubCommand kMakeCommand{
    "make",
    "make OUT.msg [--language N] TEXT",
    "Writes a message file from TEXT, UTF-8 markup:\n"
    "  characters    one entry each, in the code page of language N (default 0:\n"
    "                Windows-1252; 4: GB2312; 5 and above: Big5, double-byte entries)\n"
    "  {NNNN}        one code entry, e.g. {3001} for green, {1013} Roll Up at MIDDLE\n"
    "  {{            a literal '{'\n"
    "  newline       a line break entry\n"
    "A character the code page cannot hold, or a malformed '{', is an error and no file is written.\n",
    {"--language"},
    {},
    RunMake,
};
