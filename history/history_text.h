// The texts of the history that signctl and Panel Scheduler's History window share.
#pragma once

#include <string>

#include "history/history_database.h"

// "2 of 3 sites took everything, 1 skipped as up to date".
std::string RunResultText(const RunRow& run);
// When the run ended: its time alone on the day it started, the whole time otherwise, "did not end" when the
// program ended first.
std::string RunEndText(const RunRow& run);
// "took everything: 3 messages on COM1 (/dev/pts/4)", "failed at message b.msg: why", "skipped: why".
std::string SiteOutcomeLine(const SiteReport& report);
