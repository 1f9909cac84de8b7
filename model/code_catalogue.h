// The code catalogue: every code number, its meaning, marker folder, menu item
// and sign command. Encoder, markers, preview, menus and dialogs all read it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CodeFamily { Action, Font, Colour, Animation, Option, Picture, StringFile };

struct CodeRange {
  CodeFamily family;
  int first;
  int last;        // last code with a catalogue meaning
  int markerLast;  // last code whose marker is looked up in the folder
  std::string_view markerFolder;
  std::string_view familyName;
};

inline constexpr std::array<CodeRange, 7> kCodeRanges{{
    {CodeFamily::Action, 1000, 1099, 1099, "action", "action"},
    {CodeFamily::Font, 2000, 2011, 2011, "font", "font"},
    {CodeFamily::Colour, 3000, 3011, 3012, "color", "colour"},
    {CodeFamily::Animation, 4000, 4035, 4035, "animation", "animation"},
    {CodeFamily::Option, 5000, 5019, 5019, "option", "option"},
    {CodeFamily::Picture, 6000, 6025, 6025, "gph", "picture"},
    {CodeFamily::StringFile, 7000, 7015, 7015, "stringfile", "string file"},
}};

// Line position of actions and animations: the code's offset modulo 4.
enum LinePosition : int { kFill = 0, kMiddle = 1, kTop = 2, kBottom = 3 };
inline constexpr std::array<std::string_view, 4> kLinePositionNames{"FILL", "MIDDLE", "TOP", "BOTTOM"};

// Display actions and animations: item i takes the codes first + 4i .. first + 4i + 3.
struct PositionedItem {
  std::string_view menuItem;
  std::string_view actionName;  // the name the action dialog matches, exactly
  std::string_view mode;        // sign mode string after the line-position prefix
};

inline constexpr std::array<PositionedItem, 25> kDisplayActions{{
    {"Flash", "Flash", "c"},
    {"Hold", "Hold", "b"},
    {"InterLock", "InterLock", "n3"},
    {"Roll, Up", "Roll Up", "e"},
    {"Roll, Down", "Roll Down", "f"},
    {"Roll, Left", "Roll Left", "g"},
    {"Roll, Right", "Roll Right", "h"},
    {"Roll, In", "Roll In", "p"},
    {"Roll, Out", "Roll Out", "q"},
    {"Rotation", "Rotation", "a"},
    {"Scroll", "Scroll", "m"},
    {"Slide", "Slide", "n5"},
    {"Snow", "Snow", "n2"},
    {"Sparkle", "Sparkle", "n1"},
    {"Spray", "Spary", "n6"},
    {"Starburst", "Starburst", "n7"},
    {"Switch", "Switch", "n4"},
    {"Twinkle", "Twinkle", "n0"},
    {"Wipe, Up", "Wipe Up", "i"},
    {"Wipe, Down", "Wipe Down", "j"},
    {"Wipe, Left", "Wipe Left", "k"},
    {"Wipe, Right", "Wipe Right", "l"},
    {"Wipe, In", "Wipe In", "r"},
    {"Wipe, Out", "Wipe Out", "s"},
    {"Auto Mode", "Auto Mode", "o"},
}};

inline constexpr std::array<PositionedItem, 9> kAnimations{{
    {"Cherry Bomb", "Cherry Bomb", "nZ"},
    {"Don't Drink and Drive", "Don't Drink and Drive", "nV"},
    {"Fireworks", "FireWorks", "nX"},
    {"No Smoking", "No Smoking", "nU"},
    {"Running Animal", "Running Animal", "nW "},
    {"Slot Machine", "Slot Machine", "n9"},
    {"Thank you", "Thank You", "nS"},
    {"Turbo Car", "Turbo Car", "nY"},
    {"Welcome", "Welcome", "n8"},
}};

// Fonts 2000..2011 in code order. The preview font index selects the glyph set.
struct FontItem {
  std::string_view menuItem;
  std::string_view command;
  int previewFont;
};

inline constexpr std::array<FontItem, 12> kFonts{{
    {"Sans serif 7", "]:A", 0},
    {"Sans serif 7 wide", "]:B", 1},
    {"Sans serif 7 double", "]:C", 2},
    {"Sans serif 7 d-wide", "]:D", 3},
    {"Serif 7", "]:E", 4},
    {"Serif 7 double", "]:F", 5},
    {"Sans serif 16", "]:H", 6},
    {"Serif 16", "]:G", 8},
    {"Serif 40", "]:I", 6},
    {"Serif 24", "]:I", 6},
    {"Serif 32", "]:I", 6},
    {"Serif 12", "]:L", 6},
}};

// Colours 3000..3011 in code order. The preview colour index says how dots light.
struct ColourItem {
  std::string_view menuItem;
  std::string_view command;
  int previewColour;
};

inline constexpr std::array<ColourItem, 12> kColours{{
    {"Red", "]<1", 1},
    {"Green", "]<2", 2},
    {"Amber", "]<3", 3},
    {"Light Red", "]<4", 10},
    {"Light Green", "]<5", 8},
    {"Brown", "]<6", 1},
    {"Orange", "]<7", 3},
    {"Yellow", "]<8", 3},
    {"RainBow1", "]<9", 4},
    {"RainBow2", "]<A", 5},
    {"Mix", "]<B", 15},
    {"AutoColor", "]<C", 0},
}};

// Options 5000..5019 in code order.
struct OptionItem {
  std::string_view name;
  std::string_view menuItem;
  std::string_view command;
};

inline constexpr std::array<OptionItem, 20> kOptions{{
    {"mm/dd/yy", "Date...", "]+0"}, {"dd.mm.yy", "Date...", "]+5"},
    {"dd/mm/yy", "Date...", "]+1"}, {"mm dd yy", "Date...", "]+6"},
    {"mm-dd-yy", "Date...", "]+2"}, {"dd mm yy", "Date...", "]+7"},
    {"dd-mm-yy", "Date...", "]+3"}, {"mmmm dd,yyyy", "Date...", "]+8"},
    {"mm.dd.yy", "Date...", "]+4"}, {"Day of Week", "Date...", "]+9"},
    {"time", "Time", "]3"},         {"new line", "NewLine", "]-"},
    {"new page", "NewPage", "]."},  {"speed 1", "Speed1", "]5"},
    {"speed 2", "Speed2", "]6"},    {"speed 3", "Speed3", "]7"},
    {"speed 4", "Speed4", "]8"},    {"speed 5", "Speed5", "]9"},
    {"no hold", "No Hold", "])"},   {"temperature", "Temperature", "]/"},
}};

// The options programs act on by their code.
inline constexpr int kFirstOptionCode = 5000;
inline constexpr int kFirstDateCode = 5000;
inline constexpr int kLastDateCode = 5009;
inline constexpr int kTimeCode = 5010;
inline constexpr int kNewLineCode = 5011;
inline constexpr int kNewPageCode = 5012;
inline constexpr int kFirstSpeedCode = 5013;  // speed 1; speeds 2 to 5 follow
inline constexpr int kLastSpeedCode = 5017;
inline constexpr int kNoHoldCode = 5018;
inline constexpr int kTemperatureCode = 5019;

constexpr std::string_view OptionName(int code) {
  return kOptions[static_cast<std::size_t>(code - kFirstOptionCode)].name;
}
static_assert(OptionName(kLastDateCode) == "Day of Week" && OptionName(kTimeCode) == "time" &&
              OptionName(kNewLineCode) == "new line" && OptionName(kNewPageCode) == "new page" &&
              OptionName(kFirstSpeedCode) == "speed 1" && OptionName(kLastSpeedCode) == "speed 5" &&
              OptionName(kNoHoldCode) == "no hold" && OptionName(kTemperatureCode) == "temperature");

// The date dialog's ten choices in radio-button order; choice k makes kDateChoiceCodes[k - 1].
inline constexpr std::array<int, 10> kDateChoiceCodes{5000, 5002, 5004, 5006, 5008, 5001, 5003, 5005, 5007, 5009};

inline constexpr int kStringFiles = 16;

// The catalogue range holding code, if any.
const CodeRange* RangeOfCode(int code);
// The marker folder of code, if any (its range reaches one past the colours).
std::optional<std::string_view> MarkerFolderOf(int code);

// The positioned item (action or animation) and line position of a code.
struct PositionedCode {
  const PositionedItem* item;
  LinePosition position;
};
std::optional<PositionedCode> PositionedCodeOf(int code);

// The code for an action or animation name and line position (0..3); names
// are matched exactly, letter case, blanks and apostrophe included.
std::optional<int> CodeOfActionName(std::string_view actionName, int linePosition);

// The string-file label of code 7000 + i: the uppercase hexadecimal digit of i.
char StringFileLabel(int code);

// A short human description: "Roll Up at TOP", "font Serif 16", "picture c", ...
std::string DescribeCode(int code);
