// Panel Scheduler's menu layouts: the menu bar in its three sets and the two pop-ups of the trees.
#include <array>

#include "scheduler/forms/scheduler_commands.h"
#include "ui/menu_lines.h"

// clang-format off
namespace {
using Lines = MenuLines<SchedulerCommand, kSchedulerMenuSets>;
using enum SchedulerCommand;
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

}  // namespace
// clang-format on

SchedulerMenuLayout MainMenu() { return {kMainMenu}; }
SchedulerMenuLayout SiteGroupPopup() { return {kSiteGroupPopup, false}; }
SchedulerMenuLayout MessagePopup() { return {kMessagePopup, false}; }
