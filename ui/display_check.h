// Whether the Qt programs have a display to show their windows on.
#pragma once

// True when a display (X11, Wayland or a chosen Qt platform) is set; otherwise says so in one line on
// stderr, naming the program.
bool DisplayAvailable(const char* program);
