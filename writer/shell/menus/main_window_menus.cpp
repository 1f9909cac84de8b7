// The main window's four menu sets: File, Language and Help.
#include <array>

#include "writer/shell/menus/menu_items.h"

// clang-format off
namespace {
using namespace menu_items;
using enum MenuCommand;

constexpr std::array kMainMenu1{
    Title("&File"),
    Item("&New", FileNew, 0, "Ctrl+N"),
    Item("&Open", FileOpen, 0, "Ctrl+O"),
    Separator(),
    Item("E&xit", FileExit),
    Title("&Language"),
    Current("&English/Spanish"),
    Language("Italian", 1),
    Language("Simple Chinese", 4),
    Language("Traditional Chinese", 5),
    Disabled("Korean"),
    Title("&Help"),
    Item("&About...", About),
};

constexpr std::array kMainMenu2{
    Title("文件(&F)"),
    Item("新建(&N)", FileNew, 0, "Ctrl+N"),
    Item("打开(&O)", FileOpen, 0, "Ctrl+O"),
    Separator(),
    Item("退出", FileExit),
    Title("语言(&L)"),
    Language("English/Spanish", 0),
    Language("Italian", 1),
    Current("简体中文(&S)"),
    Language("繁体中文", 5),
    Disabled("Korean"),
    Title("帮助(&H)"),
    Item("关于...(&A)", About),
};

constexpr std::array kMainMenu3{
    Title("文件(&F)"),
    Item("新建(&N)", FileNew, 0, "Ctrl+N"),
    Item("打開(&O)", FileOpen, 0, "Ctrl+O"),
    Separator(),
    Item("退出", FileExit),
    Title("語言(&L)"),
    Language("English/Spanish", 0),
    Language("Italian", 1),
    Language("簡體中文", 4),
    Current("繁體中文"),
    Disabled("Korean"),
    Title("幫助(&H)"),
    Item("關於..(&A)", About),
};

constexpr std::array kMainMenu4{
    Title("&File"),
    Item("&Nuonvo", FileNew, 0, "Ctrl+N"),
    Item("&Apri", FileOpen, 0, "Ctrl+A"),
    Separator(),
    Item("&Esci", FileExit, 0, "Ctrl+E"),
    Title("&Lingua"),
    Language("English/Spanish", 0),
    Current("Italian"),
    Language("Simple Chinese", 4),
    Language("Traditional Chinese", 5),
    Title("&Help"),
};

// In set-number order 1..4.
constexpr std::array<MenuSet, 4> kSets{kMainMenu1, kMainMenu2, kMainMenu3, kMainMenu4};

}  // namespace
// clang-format on

MenuSet MainWindowMenuSet(int setNumber) { return SetOfNumber(kSets, setNumber); }

std::string_view TitleOfMenuWith(MenuSet set, MenuCommand command) {
  std::string_view title;
  for (const MenuItemSpec& item : set) {
    if (item.depth == 0) title = item.caption;
    if (item.command == command) return title;
  }
  return {};
}

int MainWindowSetOfLanguage(int language) {
  switch (language) {
    case 0:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    default:
      return 4;
  }
}

int EditorSetOfLanguage(int language) {
  switch (language) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 4:
      return 2;
    default:
      return 3;
  }
}
