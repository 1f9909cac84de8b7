// The main window's menus in its four sets: File, Language and Help.
#include <array>

#include "writer/shell/menus/menu_lines.h"

// clang-format off
namespace {
using namespace menu_lines;
using enum MenuCommand;

constexpr std::array kMainWindowMenu{
    Title({"&File", "文件(&F)", "文件(&F)", "&File"}),
    Run(FileNew), Run(FileOpen),
    Separator(), Worded({"", "退出", "退出"}, Run(FileExit)),
    Title({"&Language", "语言(&L)", "語言(&L)", "&Lingua"}),
    Language(0), Language(1), Worded({"Simple Chinese"}, Language(4)), Language(5),
    Only(kEnglishSet | kSimplifiedSet | kTraditionalSet, Idle({"Korean", "Korean", "Korean"})),
    Title({"&Help", "帮助(&H)", "幫助(&H)", "&Help"}),
    Only(kEnglishSet | kSimplifiedSet | kTraditionalSet, Worded({"&About..."}, Run(About))),
};

}  // namespace
// clang-format on

WriterMenuLayout MainWindowMenu() { return {kMainWindowMenu}; }
