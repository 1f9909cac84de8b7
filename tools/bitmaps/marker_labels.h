// Short texts shown on the code markers, one per catalogue item, in catalogue order.
#pragma once

#include <array>
#include <string_view>

#include "model/code_catalogue.h"

// Short names for the display actions (same order as kDisplayActions).
inline constexpr std::array<std::string_view, kDisplayActions.size()> kActionLabels{
    "Flash",      "Hold",   "Lock",   "Roll\u2191", "Roll\u2193", "Roll\u2190", "Roll\u2192",
    "RollIn",     "R.Out",  "Rotate", "Scroll",     "Slide",      "Snow",       "Spark",
    "Spray",      "Star",   "Switch", "Twinkl",     "Wipe\u2191", "Wipe\u2193", "Wipe\u2190",
    "Wipe\u2192", "WipeIn", "W.Out",  "Auto"};

inline constexpr std::array<std::string_view, kAnimations.size()> kAnimationLabels{
    "Bomb", "Drink", "Fire", "NoSmk", "Animal", "Slots", "Thanks", "Turbo", "Welc"};

// Font markers: a short name of the size and face.
inline constexpr std::array<std::string_view, kFonts.size()> kFontLabels{"S7",  "S7W", "S7D", "S7DW", "R7",  "R7D",
                                                                         "S16", "R16", "R40", "R24",  "R32", "R12"};

inline constexpr std::array<std::string_view, kColours.size()> kColourLabels{
    "RED", "GRN", "AMB", "LRED", "LGRN", "BRN", "ORG", "YEL", "RB1", "RB2", "MIX", "AUTO"};

// Options 5000..5019: top and bottom line.
struct OptionLabel {
  std::string_view top;
  std::string_view bottom;
};
inline constexpr std::array<OptionLabel, kOptions.size()> kOptionLabels{{
    {"DATE", "mm/dd"}, {"DATE", "dd.mm"}, {"DATE", "dd/mm"}, {"DATE", "mm dd"}, {"DATE", "mm-dd"},
    {"DATE", "dd mm"}, {"DATE", "dd-mm"}, {"DATE", "Mon"},   {"DATE", "mm.dd"}, {"DATE", "Week"},
    {"TIME", "hh:mm"}, {"NEW", "LINE"},   {"NEW", "PAGE"},   {"SPEED", "1"},    {"SPEED", "2"},
    {"SPEED", "3"},    {"SPEED", "4"},    {"SPEED", "5"},    {"NO", "HOLD"},    {"TEMP", "\u00B0C"},
}};

// Line positions as the markers show them.
inline constexpr std::array<std::string_view, 4> kPositionLabels{"FILL", "MID", "TOP", "BOT"};
