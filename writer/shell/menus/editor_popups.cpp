// The editor window's four popup menu sets, shown by a right click inside the view.
#include <array>

#include "writer/shell/menus/menu_items.h"

// Popup items hang directly under one untitled root (depth 0). Undo and Redo carry no shortcut here:
// the menu bar's items have them, and two actions with one shortcut would both refuse it.
// clang-format off
namespace {
using namespace menu_items;
using enum MenuCommand;

constexpr std::array kEnglish{
    Title(""),
    Item("Undo", Undo), Item("Redo", Redo), Separator(),
    Item("Select All", SelectAll), Item("Copy", CopyEntries), Item("Cut", CutEntries),
    Item("Paste", PasteEntries), Item("Del", DeleteSelection), Separator(),
    Item("Cursor to Top", CursorToTop), Item("Cursor to Bottom", CursorToBottom), Separator(),
    Item("Copy text to Clipboard", CopyText), Item("Cut text to Clipboard", CutText),
    Item("Paste text  from Clipboard", PasteText), Separator(),
    Item("Picture View...", ShowPictureView), Item("Sign Type Select", ShowSignSize),
};

constexpr std::array kSimplifiedChinese{
    Title(""),
    Item("撤销", Undo), Item("重做", Redo), Separator(),
    Item("全选", SelectAll), Item("复制", CopyEntries), Item("剪切", CutEntries),
    Item("粘贴", PasteEntries), Item("删除", DeleteSelection), Separator(),
    Item("光标到开头", CursorToTop), Item("光标到结尾", CursorToBottom), Separator(),
    Item("复制文本到剪贴板", CopyText), Item("剪切文本到剪贴板", CutText),
    Item("从剪贴板粘贴文本", PasteText), Separator(),
    Item("图形预览...", ShowPictureView), Item("显示屏类型选择", ShowSignSize),
};

constexpr std::array kTraditionalChinese{
    Title(""),
    Item("復原", Undo), Item("重做", Redo), Separator(),
    Item("全選", SelectAll), Item("複製", CopyEntries), Item("剪下", CutEntries),
    Item("貼上", PasteEntries), Item("刪除", DeleteSelection), Separator(),
    Item("游標到開頭", CursorToTop), Item("游標到結尾", CursorToBottom), Separator(),
    Item("複製文字到剪貼簿", CopyText), Item("剪下文字到剪貼簿", CutText),
    Item("從剪貼簿貼上文字", PasteText), Separator(),
    Item("圖形預覽...", ShowPictureView), Item("顯示屏類型選擇", ShowSignSize),
};

constexpr std::array kItalian{
    Title(""),
    Item("Annulla", Undo), Item("Ripeti", Redo), Separator(),
    Item("Seleziona tutto", SelectAll), Item("Copia", CopyEntries), Item("Taglia", CutEntries),
    Item("Incolla", PasteEntries), Item("Elimina", DeleteSelection), Separator(),
    Item("Cursore all'inizio", CursorToTop), Item("Cursore alla fine", CursorToBottom), Separator(),
    Item("Copia testo negli appunti", CopyText), Item("Taglia testo negli appunti", CutText),
    Item("Incolla testo dagli appunti", PasteText), Separator(),
    Item("Vedi immagine...", ShowPictureView), Item("Tipo di insegna", ShowSignSize),
};

// In set-number order 1..4.
constexpr std::array<MenuSet, 4> kSets{kEnglish, kSimplifiedChinese, kTraditionalChinese, kItalian};

}  // namespace
// clang-format on

MenuSet EditorPopupSet(int setNumber) { return SetOfNumber(kSets, setNumber); }
