// Panel Scheduler's commands as data: what each command of the main window runs, its captions in the three menu sets
// and its toolbar button; the toolbar; the menu bar, which lists only what differs between sets, and the two pop-ups.
#include "scheduler/forms/scheduler_commands.h"

#include <QStyle>
#include <array>

#include "scheduler/forms/t_main_form.h"
#include "ui/menu_lines.h"

namespace {

// A command that runs one of the main window's handlers.
template <void (TMainForm::*Handler)()>
void Call(TMainForm& form, int) {
  (form.*Handler)();
}

// Each menu set asks its own question before the program ends.
void RunExit(TMainForm& form, int) {
  switch (form.MenuSetNumber()) {
    case 2:
      form.ExitSimplifiedClick();
      break;
    case 3:
      form.ExitTraditionalClick();
      break;
    default:
      form.ExitEnglishClick();
      break;
  }
}

void RunSetLanguage(TMainForm& form, int language) { form.LanguageItemClick(language); }

// About shows nothing in this version.
void RunAbout(TMainForm&, int) {}

// A toolbar button with a standard picture, its tool tip (also its status text) and its label in each set.
constexpr ToolbarLook<kSchedulerMenuSets> Button(QStyle::StandardPixmap picture, SetTexts<kSchedulerMenuSets> tips,
                                                 SetTexts<kSchedulerMenuSets> labels) {
  return {{}, static_cast<int>(picture), tips, labels, {}};
}

using enum SchedulerCommand;

constexpr std::array kCommands = std::to_array<SchedulerCommandRow>({
    {{AddGroup},
     Call<&TMainForm::AddGroupClick>,
     {"Add &Group", "增加组(&A)", "增加組(&A)"},
     {},
     Button(QStyle::SP_FileDialogNewFolder, {"Add Group", "增加组", "增加組"}, {"Group", "增加组", "增加組"})},
    {{AddSite},
     Call<&TMainForm::AddSiteClick>,
     {"Add &Site", "增加站点(&S)", "增加站點(&S)"},
     {},
     Button(QStyle::SP_ComputerIcon, {"Add Site", "增加站点", "增加站點"}, {"Site", "增加站点", "增加站點"})},
    {{Delete},
     Call<&TMainForm::DeleteClick>,
     {"&Delete", "删除 (&D)", "刪除 (&D)"},
     {},
     Button(QStyle::SP_TrashIcon, {"Delte", "删除", "刪除"}, {"Delete", "删除", "刪除"})},
    {{AddSiteOrGroup}, Call<&TMainForm::AddSiteOrGroupClick>, {"Add"}},
    {{Save}, Call<&TMainForm::SaveMenuClick>, {"&Save", "保存 (&S)", "保存(&S)"}},
    {{SaveAndUnmark},
     Call<&TMainForm::SaveButtonClick>,
     {},
     {},
     Button(QStyle::SP_DialogSaveButton, {"Save", "保存", "保存"}, {"Save", "保存", "保存"})},
    {{Exit}, RunExit, {"E&xit", "退出 (&X)", "退出(&X)"}},
    {{GroupEditor}, Call<&TMainForm::GroupEditorClick>, {"Group &Editor", "组编辑(&E)", "組編輯(&E)"}},
    {{SiteEditor}, Call<&TMainForm::SiteEditorClick>, {"S&ite Editor", "站点编辑(&I)", "站點編輯(&I)"}},
    {{WeekPlan},
     Call<&TMainForm::WeekPlanClick>,
     {"&Week Plan...", "周播放表...(&W)", "週播放表...(&W)"},
     {},
     Button(QStyle::SP_FileDialogDetailedView, {"Week Plan", "周播放表", "週播放表"}, {"Plan", "周表", "週表"})},
    {{FleetView},
     Call<&TMainForm::FleetViewClick>,
     {"&Fleet View...", "站点一览...(&F)", "站點一覽...(&F)"},
     {},
     Button(QStyle::SP_DesktopIcon, {"Fleet View", "站点一览", "站點一覽"}, {"Fleet", "一览", "一覽"})},
    {{AddMessage},
     Call<&TMainForm::AddMessageClick>,
     {"&Add...", "增加...(&A)", "增加...(&A)"},
     {},
     Button(QStyle::SP_FileIcon, {"Add Message", "增加信息", "增加信息"}, {"Message", "增加信息", "增加信息"})},
    {{DeleteMessage}, Call<&TMainForm::DeleteMessageClick>, {"Delete Message"}},
    {{MoveUp},
     Call<&TMainForm::MoveUpClick>,
     {"Move &Up", "上移(&U)", "上移   (&U)"},
     {},
     Button(QStyle::SP_ArrowUp, {"Msg Move Up", "信息上移", "信息上移"}, {"Up", "上移", "上移"})},
    {{MoveDown},
     Call<&TMainForm::MoveDownClick>,
     {"Move &Down", "下移(&D)", "下移   (&D)"},
     {},
     Button(QStyle::SP_ArrowDown, {"Msg Move Down", "信息下移", "信息下移"}, {"Down", "下移", "下移"})},
    {{Schedule}, Call<&TMainForm::ScheduleClick>, {"&Schedule...", "播放日程表(&S)", "播放日程表(&S)"}},
    {{EditMessage},
     Call<&TMainForm::EditMessageClick>,
     {"&Edit Message", "信息编辑(&E)", "信息編輯(&E"},
     {},
     Button(QStyle::SP_FileDialogContentsView, {"Edit Message", "信息编辑", "信息編輯"}, {"Edit", "编辑", "編輯"})},
    {{Transmit},
     Call<&TMainForm::TransmitClick>,
     {"&Transmit...", "通讯...(&C)", "通訊...(&C)"},
     {},
     Button(QStyle::SP_ArrowForward, {"Transmit ", "通讯", "通訊"}, {"Transmit", "通讯", "通訊"})},
    {{Resend},
     Call<&TMainForm::ResendClick>,
     {"&Resend Failed or Changed...", "重发失败或已更改的站点...(&R)", "重發失敗或已更改的站點...(&R)"},
     {},
     Button(QStyle::SP_BrowserReload,
            {"Resend the sites that failed, changed or were never sent", "重发失败、已更改或从未发送的站点",
             "重發失敗、已更改或從未發送的站點"},
            {"Resend", "重发", "重發"})},
    {{History},
     Call<&TMainForm::HistoryClick>,
     {"&History...", "通讯记录...(&H)", "通訊記錄...(&H)"},
     {},
     Button(QStyle::SP_FileDialogInfoView, {"Transmission history", "通讯记录", "通訊記錄"},
            {"History", "记录", "記錄"})},
    {{LedManager},
     Call<&TMainForm::LedManagerClick>,
     {"&Led Manager", "LED管理器...(&M)", "LED管理器...(&M)"},
     {},
     Button(QStyle::SP_DriveNetIcon,
            {"Communication Setup & Led Manager", "通讯设置与LED管理器", "通訊設置與LED管理器"},
            {"LED", "LED", "LED"})},
    {{CommunicationSetup}, Call<&TMainForm::LedManagerClick>, {"&Communication Setup", "通讯设置(&C)", "通訊設置(&C)"}},
    {{SetLanguage, 0}, RunSetLanguage, {"English/Italian/Spanish", "English/Spanish", "English/Spanish"}},
    {{SetLanguage, 1}, RunSetLanguage, {"Simple Chinese", "简体中文", "簡體中文"}},
    {{SetLanguage, 2}, RunSetLanguage, {"Traditional Chinese", "繁体中文", "繁體中文"}},
    {{About}, RunAbout, {"&About ...", "关于...(&A)", "關於...(&A)"}},
});

// The buttons in order, by their object names; each keeps its former name in its comment.
// clang-format off
constexpr std::array kToolbar = std::to_array<ToolbarSlot<SchedulerCommand>>({
    {"AddGroupButton", {AddGroup}},  // was ToolButton1
    {"AddSiteButton", {AddSite}},  // was ToolButton2
    {"DeleteButton", {Delete}, true},  // was ToolButton7
    {"AddMessageButton", {AddMessage}},  // was ToolButton4
    {"MoveUpButton", {MoveUp}},  // was TBMoveUp
    {"MoveDownButton", {MoveDown}},  // was TBMoveDown
    {"EditMessageButton", {EditMessage}, true},  // was TBEditMsg
    {"WeekPlanButton", {WeekPlan}},
    {"FleetViewButton", {FleetView}, true},
    {"TransmitButton", {Transmit}},  // was ToolButton11
    {"ResendButton", {Resend}},
    {"HistoryButton", {History}},
    {"LedManagerButton", {LedManager}, true},  // was TBLedMan
    {"SaveButton", {SaveAndUnmark}},  // was SaveBtn
});

// The menus: a command line takes the command's caption in each set.
using Lines = MenuLines<SchedulerCommand, kSchedulerMenuSets>;
constexpr auto Title = Lines::Title;
constexpr auto HiddenTitle = Lines::HiddenTitle;
constexpr auto Separator = Lines::Separator;
constexpr auto Idle = Lines::Idle;
constexpr auto Run = Lines::Run;
constexpr auto Only = Lines::Only;

// A language's item, checked in the set of its own language.
constexpr Lines::Line Language(int language) {
  return Lines::CheckedIn(SetBit(SetOfLanguage(language)), Run(SetLanguage, language));
}

constexpr std::array kMainMenu{
    Title({"&File", "文件(&F)", "文件(&F)"}),
    Run(AddGroup), Run(AddSite), Run(Delete), Separator(),
    Run(Save), Separator(),
    Run(Exit),
    Title({"&Edit", "编辑(&E)", "編輯(&E)"}),
    Idle({"C&ut", "剪切(&T)", "剪切(&T)"}), Idle({"&Copy", "复制(&C)", "複製(&C)"}),
    Idle({"&Paste", "粘贴(&P)", "粘貼(&P)"}), Separator(),
    Idle({"Select All &Message", "全选信息(&M)", "全選信息(&M)"}), Idle({"Select All &Site", "全选站点(&S)", "全選站點(&S)"}),
    Idle({"Select All &Group", "全选组(&G)", "全選組(&G)"}), Separator(),
    Idle({"&Perference", "参数设置(&P)", "參數設置(&P)"}),
    Only(SetBit(1), HiddenTitle({"&View"})),
    Only(SetBit(1), Idle({"&Tool Bar"})), Only(SetBit(1), Idle({"Status &Bar"})),
    Title({"&Site", "站点(&S)", "站點(&S)"}),
    Run(GroupEditor), Run(SiteEditor), Separator(),
    Run(WeekPlan), Run(FleetView),
    Title({"&Message", "信息(&M)", "信息(&M)"}),
    Run(AddMessage), Run(MoveUp), Run(MoveDown), Separator(),
    Run(Schedule), Run(EditMessage),
    Title({"&Communication", "通讯(&C)", "通訊(&C)"}),
    Run(Transmit), Run(Resend), Run(History), Run(LedManager), Run(CommunicationSetup),
    Title({"&Language", "语言(&L)", "語言(&L)"}),
    Language(0), Language(1), Language(2),
    Title({"&Help", "帮助(&H)", "幫助(&H)"}),
    Run(About),
};

// Built once, in the first set; their root title is not shown.
constexpr std::array kSiteGroupPopup{Title({}), Run(AddSiteOrGroup), Lines::Worded({"Delete"}, Run(Delete))};
constexpr std::array kMessagePopup{Title({}), Lines::Worded({"Add Message"}, Run(AddMessage)), Run(DeleteMessage)};
// clang-format on

}  // namespace

std::span<const SchedulerCommandRow> SchedulerCommands() { return kCommands; }

std::span<const ToolbarSlot<SchedulerCommand>> SchedulerToolbar() { return kToolbar; }

SchedulerMenuLayout MainMenu() { return {kMainMenu}; }
SchedulerMenuLayout SiteGroupPopup() { return {kSiteGroupPopup, false}; }
SchedulerMenuLayout MessagePopup() { return {kMessagePopup, false}; }
