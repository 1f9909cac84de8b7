// Panel Writer's command table: what each command runs, its captions and shortcuts in the four menu sets, its
// toolbar button, and that most commands need an editor window.
#include "writer/shell/menus/writer_commands.h"

#include <QMdiArea>
#include <array>

#include "model/code_catalogue.h"
#include "writer/shell/dialogs/t_date_form.h"
#include "writer/shell/dialogs/t_ins_str_form.h"
#include "writer/shell/dialogs/t_sign_type.h"
#include "writer/shell/main_form.h"
#include "writer/shell/mdi_child.h"

namespace {

// Gate for the entries of kCommands that name it last: those commands need an editor window, while
// the entries without it (New, Open, Exit, the language choices and About) can run when no editor
// window is present, since their Run functions fall back to the main form.
bool HasEditor(const WriterWindows& windows) { return windows.editor != nullptr; }

// The main window's commands run on the editor window when its menus ran them.
void RunFileNew(WriterWindows& windows, int) { windows.form.NewFile(); }
// The branch is taken at call time from windows.editor, so one table entry serves both cases: with
// an editor present, the open goes through that editor window's own command, and with none it goes
// to the main form, which is why this entry carries no HasEditor gate.
void RunFileOpen(WriterWindows& windows, int) {
  if (windows.editor != nullptr) {
    windows.editor->FileOpenCommand();
  } else {
    windows.form.OpenFile();
  }
}
// Same split as RunFileOpen: a present editor window handles exit through its own command,
// otherwise the main form ends the program, so Exit stays usable with no editor open.
void RunFileExit(WriterWindows& windows, int) {
  if (windows.editor != nullptr) {
    windows.editor->FileExitCommand();
  } else {
    windows.form.ExitProgram();
  }
}
// The language number is the second value of the {SetLanguage, n} key, so it is 0, 1, 4 or 5 as
// the table lists them; choosing Simple Chinese passes 4. The number goes unchanged to whichever
// window, editor or main form, is present.
void RunSetLanguage(WriterWindows& windows, int language) {
  if (windows.editor != nullptr) {
    windows.editor->LanguageItemClick(language);
  } else {
    windows.form.LanguageItemClick(language);
  }
}
// Always handled by the main form, whether or not an editor window exists; the About entry has no
// gate.
void RunAbout(WriterWindows& windows, int) { windows.form.ShowAbout(); }

// This and the Run functions below that use windows.editor dereference it without a check, so they
// rely on the HasEditor gate on their table entries; a new entry that calls one of them without
// that gate could run with a null editor.
void RunFileSave(WriterWindows& windows, int) { windows.editor->FileSaveCommand(); }
void RunFileSaveAs(WriterWindows& windows, int) { windows.editor->FileSaveAsCommand(); }
// Transmission is started by the editor window, so it works on that window's message rather than
// on anything held by the main form.
void RunTransmit(WriterWindows& windows, int) { windows.editor->TransmitCommand(); }
// Undo and Redo go through Engine(), the editor window's edit engine, so they step through the
// engine's message edits rather than through any text field.
void RunUndo(WriterWindows& windows, int) { windows.editor->Engine().Undo(); }
void RunRedo(WriterWindows& windows, int) { windows.editor->Engine().Redo(); }
void RunSelectAll(WriterWindows& windows, int) { windows.editor->Engine().SelectAll(); }
// The Entries commands act on the engine's selection of message entries; they are distinct from
// the Text commands below, which the editor window handles itself and which appear under the "Copy
// Text to Clipboard" style captions.
void RunCopyEntries(WriterWindows& windows, int) { windows.editor->Engine().CopyEntries(); }
void RunCutEntries(WriterWindows& windows, int) { windows.editor->Engine().CutEntries(); }
void RunPasteEntries(WriterWindows& windows, int) { windows.editor->Engine().PasteEntries(); }
// Deletes only what the engine has selected; the Del toolbar button and menu item both reach this
// through the DeleteSelection entry.
void RunDeleteSelection(WriterWindows& windows, int) { windows.editor->Engine().DeleteSelection(); }
// Cursor moves are engine calls too, so they change the engine's cursor, which the view is then
// drawn from.
void RunCursorToTop(WriterWindows& windows, int) { windows.editor->Engine().CursorToTop(); }
void RunCursorToBottom(WriterWindows& windows, int) { windows.editor->Engine().CursorToBottom(); }
// Text copy, cut and paste are editor window commands rather than engine calls, so the window
// decides how the message maps to and from clipboard text.
void RunCopyText(WriterWindows& windows, int) { windows.editor->CopyTextCommand(); }
void RunCutText(WriterWindows& windows, int) { windows.editor->CutTextCommand(); }
void RunPasteText(WriterWindows& windows, int) { windows.editor->PasteTextCommand(); }
// The index is the second value of the {ShowAction, n} key, 0 to 24 in the table, and selects the
// action name from kDisplayActions; for {ShowAction, 3} the dialog opens with
// kDisplayActions[3].actionName. at() throws std::out_of_range for an index past the array's end,
// and a negative int cast to std::size_t becomes a huge value that throws the same way.
void RunShowAction(WriterWindows& windows, int index) {
  windows.editor->ShowActionDialog(kDisplayActions.at(static_cast<std::size_t>(index)).actionName);
}
// Works like RunShowAction but indexes kAnimations, with keys {ShowAnimation, 0} to
// {ShowAnimation, 8}; both kinds open the same editor dialog and differ only in the name they
// pass.
void RunShowAnimation(WriterWindows& windows, int index) {
  windows.editor->ShowActionDialog(kAnimations.at(static_cast<std::size_t>(index)).actionName);
}
// The code is the second value of the {InsertCode, n} key and reaches the editor unchanged. For
// example, the Time menu entry and TimeButton both use {InsertCode, 5010}, so both insert code
// 5010. Fonts, colours, fields and speeds all take this one path and differ only in their numbers.
void RunInsertCode(WriterWindows& windows, int code) { windows.editor->InsertCodeNumber(code); }
// The date, string and sign size dialogs are the single shared instances from the main form's
// Dialogs(), not per editor window; exec() shows each one modally and blocks until it closes, and
// its result is not used here. Their entries still carry the HasEditor gate.
void RunShowDate(WriterWindows& windows, int) { windows.form.Dialogs().DateForm->exec(); }
void RunShowString(WriterWindows& windows, int) { windows.form.Dialogs().InsStrForm->exec(); }
void RunShowSignSize(WriterWindows& windows, int) { windows.form.Dialogs().SignType->exec(); }
// Picture loading and viewing are opened by the editor window, unlike the date and string dialogs,
// which the main form holds.
void RunShowPictureLoad(WriterWindows& windows, int) { windows.editor->ShowPictureLoad(); }
void RunShowPictureView(WriterWindows& windows, int) { windows.editor->ShowPictureView(); }
// Tile and Cascade act on every subwindow of the main form's MDI area, not just the current editor
// window.
void RunTile(WriterWindows& windows, int) { windows.form.MdiArea->tileSubWindows(); }
void RunCascade(WriterWindows& windows, int) { windows.form.MdiArea->cascadeSubWindows(); }
// Qt lines up minimised windows by itself; arranging all tiles the open ones.
void RunArrangeAll(WriterWindows& windows, int) { windows.form.MdiArea->tileSubWindows(); }

using enum MenuCommand;

// Captions and shortcuts are those of the editor window's menus; the main window's and the pop-up's own wording
// stands in their layouts. Action indexes follow kDisplayActions; animation indexes follow kAnimations.
constexpr std::array kCommands = std::to_array<WriterCommand>({
    {{FileNew},
     RunFileNew,
     {"&New", "新建(&N)", "新建(&N)", "&Nuonvo"},
     {"Ctrl+N", "Ctrl+N", "Ctrl+N", "Ctrl+N"},
     {"new.png", -1, {"New"}, {"New"}, "Create a new file"}},
    {{FileOpen},
     RunFileOpen,
     {"&Open", "打开(&O)", "打開(&O)", "&Apri"},
     {"Ctrl+O", "Ctrl+O", "Ctrl+O", "Ctrl+A"},
     {"open.png", -1, {"Open"}, {"Open"}, "Open a file"}},
    {{FileSave},
     RunFileSave,
     {"&Save", "保存(&S)", "保存(&S)", "&Salva"},
     {"Ctrl+S", "Ctrl+S", "Ctrl+S", "Ctrl+S"},
     {"save.png", -1, {"Save"}, {"Save"}, "Save current file"},
     HasEditor},
    {{FileSaveAs}, RunFileSaveAs, {"Save&As", "另存为(&A)", "另存為(&A)", "Salva &con nome"}, {}, {}, HasEditor},
    {{Transmit},
     RunTransmit,
     {"&Transmit...", "发送(&T)...", "發送(&T)...", "&Trasmetti..."},
     {},
     {"transmit.png", -1, {"Transmit"}, {"Send"}},
     HasEditor},
    {{FileExit}, RunFileExit, {"E&xit", "退出(&X)", "退出(&X)", "&Esci"}, {"", "", "", "Ctrl+E"}},
    {{Undo},
     RunUndo,
     {"&Undo", "撤销(&U)", "復原(&U)", "A&nnulla"},
     {"Ctrl+Z", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z"},
     {},
     HasEditor},
    {{Redo},
     RunRedo,
     {"&Redo", "重做(&R)", "重做(&R)", "&Ripeti"},
     {"Ctrl+Y", "Ctrl+Y", "Ctrl+Y", "Ctrl+Y"},
     {},
     HasEditor},
    {{SelectAll},
     RunSelectAll,
     {"&Select All", "全选(&S)", "全選(&S)", "Seleziona &tutto"},
     {"Ctrl+A", "Ctrl+A", "Ctrl+A"},
     {"select.png", -1, {"Select"}, {"All"}, "Select All  Content"},
     HasEditor},
    {{CopyEntries},
     RunCopyEntries,
     {"&Copy", "复制(&C)", "複製(&C)", "&Copia"},
     {"Ctrl+C", "Ctrl+C", "Ctrl+C", "Ctrl+C"},
     {"copy.png", -1, {"Copy"}, {"Copy"}, "Copies the selection and puts it on the Clipboard"},
     HasEditor},
    {{CutEntries},
     RunCutEntries,
     {"Cu&t", "剪切(&T)", "剪下(&T)", "T&aglia"},
     {"Ctrl+X", "Ctrl+X", "Ctrl+X", "Ctrl+X"},
     {"cut.png", -1, {"Cut"}, {"Cut"}, "Cuts the selection and puts it on the Clipboard"},
     HasEditor},
    {{PasteEntries},
     RunPasteEntries,
     {"&Paste", "粘贴(&P)", "貼上(&P)", "&Incolla"},
     {"Ctrl+V", "Ctrl+V", "Ctrl+V", "Ctrl+V"},
     {"paste.png", -1, {"Paste"}, {"Paste"}, "Inserts Clipboard contents"},
     HasEditor},
    {{DeleteSelection},
     RunDeleteSelection,
     {"&Del", "删除(&D)", "刪除(&D)", "&Elimina"},
     {},
     {"delete.png", -1, {"Del"}, {"Del"}, "Del Content Choiced"},
     HasEditor},
    {{CopyText},
     RunCopyText,
     {"Copy Text to Clipboard", "复制文本到剪贴板", "複製文字到剪貼簿", "Copia testo negli appunti"},
     {},
     {},
     HasEditor},
    {{CutText},
     RunCutText,
     {"Cut Text to Clipboard", "剪切文本到剪贴板", "剪下文字到剪貼簿", "Taglia testo negli appunti"},
     {},
     {},
     HasEditor},
    {{PasteText},
     RunPasteText,
     {"Paste Text form Clipboard", "从剪贴板粘贴文本", "從剪貼簿貼上文字", "Incolla testo dagli appunti"},
     {},
     {},
     HasEditor},
    {{ShowAction, 0}, RunShowAction, {"Flash", "闪烁", "閃爍", "Lampeggio"}, {}, {}, HasEditor},
    {{ShowAction, 1}, RunShowAction, {"Hold", "静止", "靜止", "Fisso"}, {}, {}, HasEditor},
    {{ShowAction, 2}, RunShowAction, {"InterLock", "交错", "交錯", "Incastro"}, {}, {}, HasEditor},
    {{ShowAction, 3}, RunShowAction, {"Up", "向上", "向上", "Su"}, {}, {}, HasEditor},
    {{ShowAction, 4}, RunShowAction, {"Down", "向下", "向下", "Giù"}, {}, {}, HasEditor},
    {{ShowAction, 5}, RunShowAction, {"Left", "向左", "向左", "Sinistra"}, {}, {}, HasEditor},
    {{ShowAction, 6}, RunShowAction, {"Right", "向右", "向右", "Destra"}, {}, {}, HasEditor},
    {{ShowAction, 7}, RunShowAction, {"In", "向内", "向內", "Dentro"}, {}, {}, HasEditor},
    {{ShowAction, 8}, RunShowAction, {"Out", "向外", "向外", "Fuori"}, {}, {}, HasEditor},
    {{ShowAction, 9}, RunShowAction, {"Rotation", "旋转", "旋轉", "Rotazione"}, {}, {}, HasEditor},
    {{ShowAction, 10}, RunShowAction, {"Scroll", "移动", "移動", "Scorrimento"}, {}, {}, HasEditor},
    {{ShowAction, 11}, RunShowAction, {"Slide", "滑入", "滑入", "Scivola"}, {}, {}, HasEditor},
    {{ShowAction, 12}, RunShowAction, {"Snow", "雪花", "雪花", "Neve"}, {}, {}, HasEditor},
    {{ShowAction, 13}, RunShowAction, {"Sparkle", "闪光", "閃光", "Scintille"}, {}, {}, HasEditor},
    {{ShowAction, 14}, RunShowAction, {"Spray", "喷射", "噴射", "Spruzzo"}, {}, {}, HasEditor},
    {{ShowAction, 15}, RunShowAction, {"Starburst", "星爆", "星爆", "Esplosione"}, {}, {}, HasEditor},
    {{ShowAction, 16}, RunShowAction, {"Switch", "切换", "切換", "Scambio"}, {}, {}, HasEditor},
    {{ShowAction, 17}, RunShowAction, {"Twinkle", "闪耀", "閃耀", "Luccichio"}, {}, {}, HasEditor},
    {{ShowAction, 18}, RunShowAction, {"Up", "向上", "向上", "Su"}, {}, {}, HasEditor},
    {{ShowAction, 19}, RunShowAction, {"Down", "向下", "向下", "Giù"}, {}, {}, HasEditor},
    {{ShowAction, 20}, RunShowAction, {"Left", "向左", "向左", "Sinistra"}, {}, {}, HasEditor},
    {{ShowAction, 21}, RunShowAction, {"Right", "向右", "向右", "Destra"}, {}, {}, HasEditor},
    {{ShowAction, 22}, RunShowAction, {"In", "向内", "向內", "Dentro"}, {}, {}, HasEditor},
    {{ShowAction, 23}, RunShowAction, {"Out", "向外", "向外", "Fuori"}, {}, {}, HasEditor},
    {{ShowAction, 24}, RunShowAction, {"Auto Mode", "自动方式", "自動方式", "Automatico"}, {}, {}, HasEditor},
    {{ShowAnimation, 0}, RunShowAnimation, {"Cherry Bomb", "樱桃炸弹", "櫻桃炸彈", "Cherry Bomb"}, {}, {}, HasEditor},
    {{ShowAnimation, 1},
     RunShowAnimation,
     {"Don't Drink and Drive", "请勿酒后驾车", "請勿酒後駕車", "Don't Drink and Drive"},
     {},
     {},
     HasEditor},
    {{ShowAnimation, 2}, RunShowAnimation, {"FireWorks", "烟花", "煙火", "FireWorks"}, {}, {}, HasEditor},
    {{ShowAnimation, 3}, RunShowAnimation, {"No Smoking", "禁止吸烟", "禁止吸煙", "No Smoking"}, {}, {}, HasEditor},
    {{ShowAnimation, 4},
     RunShowAnimation,
     {"Running Animal", "奔跑的动物", "奔跑的動物", "Running Animal"},
     {},
     {},
     HasEditor},
    {{ShowAnimation, 5}, RunShowAnimation, {"Slot Machine", "老虎机", "老虎機", "Slot Machine"}, {}, {}, HasEditor},
    {{ShowAnimation, 6}, RunShowAnimation, {"Thank You", "谢谢", "謝謝", "Thank You"}, {}, {}, HasEditor},
    {{ShowAnimation, 7}, RunShowAnimation, {"Turbo Car", "赛车", "賽車", "Turbo Car"}, {}, {}, HasEditor},
    {{ShowAnimation, 8}, RunShowAnimation, {"Welcome", "欢迎", "歡迎", "Welcome"}, {}, {}, HasEditor},
    {{InsertCode, 2000}, RunInsertCode, {"Sans serif 7", "7点无衬线", "7點無襯線", "Sans serif 7"}, {}, {}, HasEditor},
    {{InsertCode, 2001},
     RunInsertCode,
     {"Sans serif 7 wide", "7点无衬线宽体", "7點無襯線寬體", "Sans serif 7 wide"},
     {},
     {},
     HasEditor},
    {{InsertCode, 2002},
     RunInsertCode,
     {"Sans serif 7 double", "7点无衬线双倍", "7點無襯線雙倍", "Sans serif 7 double"},
     {},
     {},
     HasEditor},
    {{InsertCode, 2003},
     RunInsertCode,
     {"Sans serif 7 d-wide", "7点无衬线双倍宽体", "7點無襯線雙倍寬體", "Sans serif 7 d-wide"},
     {},
     {},
     HasEditor},
    {{InsertCode, 2004}, RunInsertCode, {"Serif 7", "7点衬线", "7點襯線", "Serif 7"}, {}, {}, HasEditor},
    {{InsertCode, 2005},
     RunInsertCode,
     {"Serif 7 double", "7点衬线双倍", "7點襯線雙倍", "Serif 7 double"},
     {},
     {},
     HasEditor},
    {{InsertCode, 2011}, RunInsertCode, {"Serif 12", "12点衬线", "12點襯線", "Serif 12"}, {}, {}, HasEditor},
    {{InsertCode, 2007}, RunInsertCode, {"Serif 16", "16点衬线", "16點襯線", "Serif 16"}, {}, {}, HasEditor},
    {{InsertCode, 2006},
     RunInsertCode,
     {"Sans serif 16", "16点无衬线", "16點無襯線", "Sans serif 16"},
     {},
     {},
     HasEditor},
    {{InsertCode, 2009}, RunInsertCode, {"Serif 24", "", "", "Serif 24"}, {}, {}, HasEditor},
    {{InsertCode, 2010}, RunInsertCode, {"Serif 32", "", "", "Serif 32"}, {}, {}, HasEditor},
    {{InsertCode, 2008}, RunInsertCode, {"Serif 40", "", "", "Serif 40"}, {}, {}, HasEditor},
    {{InsertCode, 3000}, RunInsertCode, {"Red", "红色 (&R)", "紅色 (&R)", "&Rosso"}, {}, {}, HasEditor},
    {{InsertCode, 3001}, RunInsertCode, {"Green", "绿色 (&G)", "綠色 (&G)", "&Verde"}, {}, {}, HasEditor},
    {{InsertCode, 3002}, RunInsertCode, {"Amber"}, {}, {}, HasEditor},
    {{InsertCode, 3007}, RunInsertCode, {"Yellow", "黄色 (&Y)", "黃色 (&Y)", "&Ambra"}, {}, {}, HasEditor},
    {{InsertCode, 3003},
     RunInsertCode,
     {"Light Red", "红绿套色 (&rg)", "紅綠套色 (&rg)", "Rosso +"},
     {},
     {},
     HasEditor},
    {{InsertCode, 3004},
     RunInsertCode,
     {"Light Green", "绿红套色 (r&g)", "綠紅套色 (r&g)", "Verde +"},
     {},
     {},
     HasEditor},
    {{InsertCode, 3005}, RunInsertCode, {"Brown"}, {}, {}, HasEditor},
    {{InsertCode, 3006}, RunInsertCode, {"Orange"}, {}, {}, HasEditor},
    {{InsertCode, 3008}, RunInsertCode, {"RainBow1", "彩虹字1", "彩虹字1", "RainBow0"}, {}, {}, HasEditor},
    {{InsertCode, 3009}, RunInsertCode, {"RainBow2", "彩虹字2", "彩虹字2", "RainBow1"}, {}, {}, HasEditor},
    {{InsertCode, 3010}, RunInsertCode, {"Mix", "红绿黄交替(rg&y)", "紅綠黃交替(rg&y)", "&Mix"}, {}, {}, HasEditor},
    {{InsertCode, 3011},
     RunInsertCode,
     {"AutoColor", "自动随机色 (&A)", "自動隨機色 (&A)", "A&uto Colore"},
     {},
     {},
     HasEditor},
    {{ShowDate},
     RunShowDate,
     {"Date...", "日期...", "日期...", "Data..."},
     {},
     {"date.png", -1, {"Date..."}, {"Date"}},
     HasEditor},
    {{InsertCode, 5010},
     RunInsertCode,
     {"Time", "时间", "時間", "Ora"},
     {},
     {"time.png", -1, {"Time"}, {"Time"}},
     HasEditor},
    {{InsertCode, 5019},
     RunInsertCode,
     {"Temperature", "温度", "溫度", "Temperatura"},
     {},
     {"temperature.png", -1, {"Temperature"}, {"Temp"}},
     HasEditor},
    {{InsertCode, 5011},
     RunInsertCode,
     {"NewLine", "换行", "換行", "A capo"},
     {},
     {"newline.png", -1, {"New Line"}, {"NL"}},
     HasEditor},
    {{InsertCode, 5012},
     RunInsertCode,
     {"NewPage", "换页", "換頁", "Nuova pagina"},
     {},
     {"newpage.png", -1, {"New Page"}, {"NP"}},
     HasEditor},
    {{ShowString},
     RunShowString,
     {"String ...", "字符串...", "字串...", "Stringa ..."},
     {},
     {"string.png", -1, {"String File"}, {"Str"}},
     HasEditor},
    {{InsertCode, 5013},
     RunInsertCode,
     {"Speed1", "1档 ", "1 檔", "5 s"},
     {},
     {"speed1.png", -1, {"Speed 1"}, {"S1"}},
     HasEditor},
    {{InsertCode, 5014},
     RunInsertCode,
     {"Speed2", "2档", "2 檔", "4 s"},
     {},
     {"speed2.png", -1, {"Speed 2"}, {"S2"}},
     HasEditor},
    {{InsertCode, 5015},
     RunInsertCode,
     {"Speed3", "3档", "3 檔", "3 s"},
     {},
     {"speed3.png", -1, {"Speed 3"}, {"S3"}},
     HasEditor},
    {{InsertCode, 5016},
     RunInsertCode,
     {"Speed4", "4档", "4 檔", "2 s"},
     {},
     {"speed4.png", -1, {"Speed 4"}, {"S4"}},
     HasEditor},
    {{InsertCode, 5017},
     RunInsertCode,
     {"Speed5", "5档", "5 檔", "1 s"},
     {},
     {"speed5.png", -1, {"Speed 5"}, {"S5"}},
     HasEditor},
    {{InsertCode, 5018},
     RunInsertCode,
     {"No Hold", "最快", "6 檔(0 s)", "0 s"},
     {},
     {"no-hold.png", -1, {"No Hold"}, {"0 s"}},
     HasEditor},
    {{ShowPictureLoad},
     RunShowPictureLoad,
     {"Graphics...", "图形...", "圖形...", "Grafica..."},
     {},
     {"picture-load.png", -1, {"Picture Load"}, {"Pic"}},
     HasEditor},
    {{ShowSignSize}, RunShowSignSize, {"Sign Pixels", "显示屏点数", "顯示屏點數", "Punti insegna"}, {}, {}, HasEditor},
    {{Tile}, RunTile, {"&Tile", "平铺(&T)", "並排(&T)", "&Affianca"}, {}, {}, HasEditor},
    {{Cascade}, RunCascade, {"&Cascade", "层叠(&C)", "重疊(&C)", "&Sovrapponi"}, {}, {}, HasEditor},
    {{ArrangeAll},
     RunArrangeAll,
     {"&Arrange All", "全部排列(&A)", "全部排列(&A)", "&Disponi tutto"},
     {},
     {},
     HasEditor},
    {{SetLanguage, 0}, RunSetLanguage, {"&English/Spanish", "English/Spanish", "English/Spanish", "English/Spanish"}},
    {{SetLanguage, 1}, RunSetLanguage, {"Italian", "Italian", "Italian", "Italian"}},
    {{SetLanguage, 4}, RunSetLanguage, {"&Simple Chinese", "简体中文(&S)", "簡體中文", "Simple Chinese"}},
    {{SetLanguage, 5}, RunSetLanguage, {"Traditional Chinese", "繁体中文", "繁體中文", "Traditional Chinese"}},
    {{About}, RunAbout, {"About...", "关于...(&A)", "關於..(&A)"}},
    {{CursorToTop},
     RunCursorToTop,
     {"Cursor to Top", "光标到开头", "游標到開頭", "Cursore all'inizio"},
     {},
     {},
     HasEditor},
    {{CursorToBottom},
     RunCursorToBottom,
     {"Cursor to Bottom", "光标到结尾", "游標到結尾", "Cursore alla fine"},
     {},
     {},
     HasEditor},
    {{ShowPictureView},
     RunShowPictureView,
     {"Picture View...", "图形预览...", "圖形預覽...", "Vedi immagine..."},
     {},
     {"picture-view.png", -1, {"Picture View"}, {"View"}},
     HasEditor},
});

// The buttons in order, by their object names; each keeps its former name in its comment.
// clang-format off
constexpr std::array kToolbar = std::to_array<ToolbarSlot<MenuCommand>>({
    {"NewButton", {FileNew}},  // was ToolButton9
    {"OpenButton", {FileOpen}},  // was ToolButton1
    {"SaveButton", {FileSave}, true},  // was ToolButton2
    {"SelectAllButton", {SelectAll}},  // was ToolButton12
    {"CutButton", {CutEntries}},  // was ToolButton4
    {"CopyButton", {CopyEntries}},  // was ToolButton5
    {"PasteButton", {PasteEntries}},  // was ToolButton6
    {"DeleteButton", {DeleteSelection}, true},  // was ToolButton13
    {"DateButton", {ShowDate}},  // was ToolButton8
    {"TimeButton", {InsertCode, 5010}},  // was ToolButton10
    {"TemperatureButton", {InsertCode, 5019}},  // was ToolButton28
    {"NewLineButton", {InsertCode, 5011}},  // was ToolButton11
    {"NewPageButton", {InsertCode, 5012}},  // was ToolButton14
    {"StringButton", {ShowString}, true},  // was ToolButton15
    {"PictureLoadButton", {ShowPictureLoad}},  // was ToolButton18
    {"PictureViewButton", {ShowPictureView}, true},  // was ToolButton19
    {"Speed1Button", {InsertCode, 5013}},  // was ToolButton21
    {"Speed2Button", {InsertCode, 5014}},  // was ToolButton22
    {"Speed3Button", {InsertCode, 5015}},  // was ToolButton23
    {"Speed4Button", {InsertCode, 5016}},  // was ToolButton24
    {"Speed5Button", {InsertCode, 5017}},  // was ToolButton25
    {"NoHoldButton", {InsertCode, 5018}, true},  // was ToolButton26
    {"TransmitButton", {Transmit}},  // was ToolButton16
});
// clang-format on

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// costs no copy. Its order is the order of kCommands, and each entry is keyed by its command plus
// the optional number, such as {InsertCode, 5010} or {ShowAction, 3}.
std::span<const WriterCommand> WriterCommands() { return kCommands; }

// Returns the toolbar slots in button order, each naming a command key that must also appear in
// kCommands so the button can find its action; the slot for StringButton, for example, reuses the
// {ShowString} entry.
std::span<const ToolbarSlot<MenuCommand>> WriterToolbar() { return kToolbar; }
