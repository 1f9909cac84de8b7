// Where the scheduler's forms name the sign's calendar time, which lives with the protocol's clock commands.
#pragma once

#include "protocol/calendar_time.h"
