// Panel Scheduler's menu sets: English, Simplified Chinese and Traditional Chinese.
#include "scheduler/forms/scheduler_menus.h"

#include <array>

// clang-format off
namespace {
using enum SchedulerCommand;

constexpr SchedulerMenuItem Title(std::string_view caption) { return {0, caption}; }
constexpr SchedulerMenuItem Hidden(std::string_view caption) { return {0, caption, None, 0, {}, false, true, false}; }
constexpr SchedulerMenuItem Item(std::string_view caption, SchedulerCommand command, int argument = 0) {
  return {1, caption, command, argument};
}
constexpr SchedulerMenuItem Idle(std::string_view caption) { return {1, caption, None, 0, {}, false, false}; }
constexpr SchedulerMenuItem Current(std::string_view caption) { return {1, caption, None, 0, {}, true}; }
constexpr SchedulerMenuItem Line() { return {1, "-"}; }

constexpr std::array kMainMenu1{
    Title("&File"),
    Item("Add &Group", AddGroup), Item("Add &Site", AddSite), Item("&Delete", Delete), Line(),
    Item("&Save", Save), Line(),
    Item("E&xit", Exit, 0),
    Title("&Edit"),
    Idle("C&ut"), Idle("&Copy"), Idle("&Paste"), Line(),
    Idle("Select All &Message"), Idle("Select All &Site"), Idle("Select All &Group"), Line(),
    Idle("&Perference"),
    Hidden("&View"),
    Idle("&Tool Bar"), Idle("Status &Bar"),
    Title("&Site"),
    Item("Group &Editor", GroupEditor), Item("S&ite Editor", SiteEditor), Line(),
    Item("&Week Plan...", WeekPlan), Item("&Fleet View...", FleetView),
    Title("&Message"),
    Item("&Add...", AddMessage), Item("Move &Up", MoveUp), Item("Move &Down", MoveDown), Line(),
    Item("&Schedule...", Schedule), Item("&Edit Message", EditMessage),
    Title("&Communication"),
    Item("&Transmit...", Transmit), Item("&Resend Failed or Changed...", Resend), Item("&History...", History),
    Item("&Led Manager", LedManager), Item("&Communication Setup", CommunicationSetup),
    Title("&Language"),
    Current("English/Italian/Spanish"), Item("Simple Chinese", SetLanguage, 1),
    Item("Traditional Chinese", SetLanguage, 2),
    Title("&Help"),
    Item("&About ...", About),
};

constexpr std::array kMainMenu2{
    Title("文件(&F)"),
    Item("增加组(&A)", AddGroup), Item("增加站点(&S)", AddSite), Item("删除 (&D)", Delete), Line(),
    Item("保存 (&S)", Save), Line(),
    Item("退出 (&X)", Exit, 1),
    Title("编辑(&E)"),
    Idle("剪切(&T)"), Idle("复制(&C)"), Idle("粘贴(&P)"), Line(),
    Idle("全选信息(&M)"), Idle("全选站点(&S)"), Idle("全选组(&G)"), Line(),
    Idle("参数设置(&P)"),
    Title("站点(&S)"),
    Item("组编辑(&E)", GroupEditor), Item("站点编辑(&I)", SiteEditor), Line(),
    Item("周播放表...(&W)", WeekPlan), Item("站点一览...(&F)", FleetView),
    Title("信息(&M)"),
    Item("增加...(&A)", AddMessage), Item("上移(&U)", MoveUp), Item("下移(&D)", MoveDown), Line(),
    Item("播放日程表(&S)", Schedule), Item("信息编辑(&E)", EditMessage),
    Title("通讯(&C)"),
    Item("通讯...(&C)", Transmit), Item("重发失败或已更改的站点...(&R)", Resend), Item("通讯记录...(&H)", History),
    Item("LED管理器...(&M)", LedManager), Item("通讯设置(&C)", CommunicationSetup),
    Title("语言(&L)"),
    Item("English/Spanish", SetLanguage, 0), Current("简体中文"), Item("繁体中文", SetLanguage, 2),
    Title("帮助(&H)"),
    Item("关于...(&A)", About),
};

constexpr std::array kMainMenu3{
    Title("文件(&F)"),
    Item("增加組(&A)", AddGroup), Item("增加站點(&S)", AddSite), Item("刪除 (&D)", Delete), Line(),
    Item("保存(&S)", Save), Line(),
    Item("退出(&X)", Exit, 2),
    Title("編輯(&E)"),
    Idle("剪切(&T)"), Idle("複製(&C)"), Idle("粘貼(&P)"), Line(),
    Idle("全選信息(&M)"), Idle("全選站點(&S)"), Idle("全選組(&G)"), Line(),
    Idle("參數設置(&P)"),
    Title("站點(&S)"),
    Item("組編輯(&E)", GroupEditor), Item("站點編輯(&I)", SiteEditor), Line(),
    Item("週播放表...(&W)", WeekPlan), Item("站點一覽...(&F)", FleetView),
    Title("信息(&M)"),
    Item("增加...(&A)", AddMessage), Item("上移   (&U)", MoveUp), Item("下移   (&D)", MoveDown), Line(),
    Item("播放日程表(&S)", Schedule), Item("信息編輯(&E", EditMessage),
    Title("通訊(&C)"),
    Item("通訊...(&C)", Transmit), Item("重發失敗或已更改的站點...(&R)", Resend), Item("通訊記錄...(&H)", History),
    Item("LED管理器...(&M)", LedManager), Item("通訊設置(&C)", CommunicationSetup),
    Title("語言(&L)"),
    Item("English/Spanish", SetLanguage, 0), Item("簡體中文", SetLanguage, 1), Current("繁體中文"),
    Title("幫助(&H)"),
    Item("關於...(&A)", About),
};

constexpr std::array kPopupMenu1{Title("PopupMenu1"), Item("Add", Add), Item("Delete", Delete)};
constexpr std::array kPopupMenu2{Title("PopupMenu2"), Item("Add Message", AddMessage),
                                 Item("Delete Message", DeleteMessage)};

}  // namespace
// clang-format on

SchedulerMenuSet MainMenuSet(int language) {
  switch (language) {
    case 1:
      return kMainMenu2;
    case 2:
      return kMainMenu3;
    default:
      return kMainMenu1;
  }
}

SchedulerMenuSet PopupMenu1Set() { return kPopupMenu1; }
SchedulerMenuSet PopupMenu2Set() { return kPopupMenu2; }
