// How an insert dialog hands its code to the current editor window without knowing it.
#pragma once

#include <functional>

// Inserts one code entry (1000..7015) at the cursor of the current editor window.
using InsertCode = std::function<void(int code)>;
