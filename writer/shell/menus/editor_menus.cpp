// The editor window's menus in its four sets (English, Simplified Chinese, Traditional Chinese, Italian).
#include <array>

#include "writer/shell/menus/menu_lines.h"

// Action indexes follow kDisplayActions; animation indexes follow kAnimations. Fonts and colours differ by set.
// Italian keeps Ctrl+A for Open, so its Select All has no shortcut.

// clang-format off
namespace {
using namespace menu_lines;
using enum MenuCommand;

// Read as a flat list, each Title starts a menu and the lines after it belong to it. A Submenu
// takes the SubRun lines that follow it, and the next Run goes back to the menu itself: in Roll,
// actions 3 to 8 sit in the submenu and action 9 follows it in Action. Captions come in set order
// English, Simplified, Traditional, Italian. Only keeps a line in the listed sets, so code 3007
// stands before 3003 in sets 2 to 4 but after 3006 in English. Italian has no About. Each Language
// item is checked in its own set: 0 in 1, 1 in 4, 4 in 2, 5 in 3.
constexpr std::array kEditorMenu{
    Title({"&File", "文件(&F)", "文件(&F)", "&File"}),
    Run(FileNew), Run(FileOpen), Run(FileSave), Run(FileSaveAs),
    Separator(), Run(Transmit),
    Separator(), Run(FileExit),
    Title({"&Edit", "编辑(&E)", "編輯(&E)", "&Modifica"}),
    Run(Undo), Run(Redo),
    Separator(), Run(SelectAll), Run(CopyEntries), Run(CutEntries), Run(PasteEntries), Run(DeleteSelection),
    Separator(), Run(CopyText), Run(CutText), Run(PasteText),
    Title({"&Action", "动作(&A)", "動作(&A)", "&Azione"}),
    Run(ShowAction, 0), Run(ShowAction, 1), Run(ShowAction, 2),
    Submenu({"Roll", "滚动", "捲動", "Rotola"}),
    SubRun(ShowAction, 3), SubRun(ShowAction, 4), SubRun(ShowAction, 5), SubRun(ShowAction, 6),
    SubRun(ShowAction, 7), SubRun(ShowAction, 8), Run(ShowAction, 9), Run(ShowAction, 10), Run(ShowAction, 11),
    Run(ShowAction, 12), Run(ShowAction, 13), Run(ShowAction, 14), Run(ShowAction, 15), Run(ShowAction, 16),
    Run(ShowAction, 17),
    Submenu({"Wipe", "擦除", "擦除", "Cancella"}),
    SubRun(ShowAction, 18), SubRun(ShowAction, 19), SubRun(ShowAction, 20), SubRun(ShowAction, 21),
    SubRun(ShowAction, 22), SubRun(ShowAction, 23), Run(ShowAction, 24),
    HiddenTitle({"Animation", "动画", "動畫", "Animazione"}),
    Run(ShowAnimation, 0), Run(ShowAnimation, 1), Run(ShowAnimation, 2), Run(ShowAnimation, 3),
    Run(ShowAnimation, 4), Run(ShowAnimation, 5), Run(ShowAnimation, 6), Run(ShowAnimation, 7),
    Run(ShowAnimation, 8),
    Title({"F&ont", "字体(&O)", "字體(&O)", "&Carattere"}),
    Run(InsertCode, 2000), Run(InsertCode, 2001), Run(InsertCode, 2002), Run(InsertCode, 2003),
    Run(InsertCode, 2004), Run(InsertCode, 2005), Run(InsertCode, 2011), Run(InsertCode, 2007),
    Run(InsertCode, 2006), Only(kEnglishSet | kItalianSet, Run(InsertCode, 2009)),
    Only(kEnglishSet | kItalianSet, Run(InsertCode, 2010)), Only(kEnglishSet | kItalianSet, Run(InsertCode, 2008)),
    Title({"&Color", "颜色(&C)", "顏色(&C)", "C&olore"}),
    Run(InsertCode, 3000), Run(InsertCode, 3001), Only(kEnglishSet, Run(InsertCode, 3002)),
    Only(kSimplifiedSet | kTraditionalSet | kItalianSet, Run(InsertCode, 3007)), Run(InsertCode, 3003),
    Run(InsertCode, 3004), Only(kEnglishSet, Run(InsertCode, 3005)), Only(kEnglishSet, Run(InsertCode, 3006)),
    Only(kEnglishSet, Run(InsertCode, 3007)), Run(InsertCode, 3008), Run(InsertCode, 3009), Run(InsertCode, 3010),
    Run(InsertCode, 3011),
    Title({"O&ption", "选项(&P)", "選項(&P)", "O&pzioni"}),
    Run(ShowDate), Run(InsertCode, 5010), Run(InsertCode, 5019), Run(InsertCode, 5011), Run(InsertCode, 5012),
    Run(ShowString),
    Submenu({"Speed", "速度", "速度", "Velocità"}),
    SubRun(InsertCode, 5013), SubRun(InsertCode, 5014), SubRun(InsertCode, 5015), SubRun(InsertCode, 5016),
    SubRun(InsertCode, 5017), SubRun(InsertCode, 5018), Run(ShowPictureLoad), Run(ShowSignSize),
    Title({"&Window", "窗口(&W)", "視窗(&W)", "&Finestra"}),
    Run(Tile), Run(Cascade), Run(ArrangeAll),
    Title({"&Language", "语言(&L)", "語言(&L)", "&Lingua"}),
    Language(0), Language(1), Language(4), Language(5),
    Title({"&Help", "帮助(&H)", "幫助(&H)", "&Help"}),
    Only(kEnglishSet | kSimplifiedSet | kTraditionalSet, Run(About)),
};

}  // namespace
// clang-format on

WriterMenuLayout EditorMenu() { return {kEditorMenu}; }
