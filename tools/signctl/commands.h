// The sub-commands of signctl, each defined in its own file.
#pragma once

#include "tools/signctl/command_line.h"

extern const SubCommand kMakeCommand;
extern const SubCommand kDumpCommand;
extern const SubCommand kEncodeCommand;
extern const SubCommand kSendCommand;
extern const SubCommand kDetectCommand;
extern const SubCommand kPreviewCommand;
extern const SubCommand kTransmitCommand;
extern const SubCommand kSetTimeCommand;
extern const SubCommand kSetAddressCommand;
extern const SubCommand kClearMemoryCommand;
extern const SubCommand kSitesCommand;
extern const SubCommand kPlanCommand;
extern const SubCommand kUsePortCommand;
extern const SubCommand kStatusCommand;
extern const SubCommand kHistoryCommand;

// The sub-commands in the order the overview lists them.
std::span<const SubCommand* const> AllSubCommands();

// Runs signctl with its arguments (without the program name).
int RunSignctl(std::span<const std::string> args, std::ostream& out, std::ostream& err);
