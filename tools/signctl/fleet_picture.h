// signctl plan's fleet picture: a tile per site of what it plays at a moment, and warnings of plans no sign gets.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string_view>

#include "scheduler/transmit/site_plan.h"

// Names on err a site whose transmission stops before its tables, so that its plan never reaches the sign.
void WarnOfUnsentTables(const SiteStore& store, int site, std::ostream& err);
// The tiles of plays as a PNG picture at output ('-' standard output), the sign size and language from
// home/setup.ini and the messages from home/msg; the exit status, a failure also when a tile could not show its
// message (the picture is written all the same, and err says why).
int WriteFleetPicture(const SiteStore& store, std::span<const SitePlay> plays, const std::filesystem::path& home,
                      std::string_view output, std::ostream& out, std::ostream& err);
