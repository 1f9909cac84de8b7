// The editor window's pop-up menu, shown by a right click inside the view.
#include <array>

#include "writer/shell/menus/menu_lines.h"

// Its items hang directly under one untitled root and are worded as pop-up items are; it has no shortcuts.

// clang-format off
namespace {
using namespace menu_lines;
using enum MenuCommand;

constexpr std::array kEditorPopup{
    Title({}),
    Worded({"Undo", "撤销", "復原", "Annulla"}, Run(Undo)), Worded({"Redo", "重做", "重做", "Ripeti"}, Run(Redo)),
    Separator(), Worded({"Select All", "全选", "全選", "Seleziona tutto"}, Run(SelectAll)),
    Worded({"Copy", "复制", "複製", "Copia"}, Run(CopyEntries)), Worded({"Cut", "剪切", "剪下", "Taglia"}, Run(CutEntries)),
    Worded({"Paste", "粘贴", "貼上", "Incolla"}, Run(PasteEntries)),
    Worded({"Del", "删除", "刪除", "Elimina"}, Run(DeleteSelection)),
    Separator(), Run(CursorToTop), Run(CursorToBottom),
    Separator(), Worded({"Copy text to Clipboard"}, Run(CopyText)), Worded({"Cut text to Clipboard"}, Run(CutText)),
    Worded({"Paste text  from Clipboard"}, Run(PasteText)),
    Separator(), Run(ShowPictureView),
    Worded({"Sign Type Select", "显示屏类型选择", "顯示屏類型選擇", "Tipo di insegna"}, Run(ShowSignSize)),
};

}  // namespace
// clang-format on

WriterMenuLayout EditorPopup() { return {kEditorPopup, false}; }
