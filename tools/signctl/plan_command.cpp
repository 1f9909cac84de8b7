// signctl plan: what a site's sign plays through the week, or what every sign of a group plays at one moment.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/json_text.h"
#include "plan/plan_text.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_plan.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/fleet_picture.h"
#include "tools/signctl/home_store.h"
#include "tools/signctl/scheduler_options.h"

namespace {

// Formats what the store's plan says for one site's week or for a group at one moment, as text or
// JSON. Every stored name and file name is converted to UTF-8 from the store's code page. It keeps
// a reference to the store, so the store must outlive the listing.
class PlanListing {
 public:
  explicit PlanListing(const SiteStore& store) : store_(store) {}

  // Prints one line per span from DaySpans. The messages due and the dim level are read at the
  // span's first cell, and that cell's state stands for the whole span.
  void WeekText(int site, std::ostream& out) const {
    const WeekPlan plan = SiteWeekPlan(store_, site);
    for (const PlanSpan& span : DaySpans(plan)) {
      out << SpanText(span) << "  " << SitePlayText(store_, site, plan.DueAt(span.first), plan.DimLevelAt(span.first))
          << "\n";
    }
  }

  // Writes one object with the site name, a "spans" array built from DaySpans and a separate
  // "blank_spans" array built from BlankSpans.
  void WeekJson(int site, std::ostream& out) const {
    const WeekPlan plan = SiteWeekPlan(store_, site);
    out << "{\"site\": " << JsonUtf8String(Utf8(store_.SiteName(site))) << ", \"spans\": [";
    // The separator starts empty, so the first element gets no leading comma; after each element
    // it becomes ", ".
    const char* comma = "";
    for (const PlanSpan& span : DaySpans(plan)) {
      const std::vector<int> due = plan.DueAt(span.first);
      out << comma << "{" << SpanJson(span) << ", \"blank\": " << (due.empty() ? "true" : "false")
          << ", \"messages\": [";
      for (std::size_t i = 0; i < due.size(); ++i) out << (i == 0 ? "" : ", ") << JsonUtf8String(FileOf(site, due[i]));
      // A span with nothing due gets a null dim, whatever DimLevelAt reports for it, because the
      // sign shows nothing then.
      out << "], \"dim\": " << DimJson(due.empty() ? std::nullopt : plan.DimLevelAt(span.first)) << "}";
      comma = ", ";
    }
    // The separator is reset because blank_spans is a new array with its own first element.
    out << "], \"blank_spans\": [";
    comma = "";
    for (const PlanSpan& span : BlankSpans(plan)) {
      out << comma << "{" << SpanJson(span) << "}";
      comma = ", ";
    }
    out << "]}\n";
  }

  // Prints one line per play, in the order GroupPlaysAt returned them.
  void MomentText(std::span<const SitePlay> plays, std::ostream& out) const {
    for (const SitePlay& play : plays) {
      out << Utf8(store_.SiteName(play.site)) << "  "
          << SitePlayText(store_, play.site, play.moment.due, play.moment.dim.level) << "\n";
    }
  }

  // Writes the moment as "YYYY-MM-DD HH:MM" with its short day name. For each site it lists the
  // messages due, each with the rule text of the decision that made it due, followed by the dim
  // level and its rule.
  void MomentJson(int group, const CalendarTime& at, std::span<const SitePlay> plays, std::ostream& out) const {
    char when[32];
    // snprintf cuts the text at the buffer size rather than writing past it if a field is wider
    // than its width.
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", at.year, at.month, at.day, at.hour, at.minute);
    out << "{\"group\": " << JsonUtf8String(Utf8(store_.GroupName(group))) << ", \"at\": \"" << when
        << "\", \"day\": \"" << ShortDayName(at.weekday) << "\", \"sites\": [";
    const char* comma = "";
    for (const SitePlay& play : plays) {
      const MomentPlan& moment = play.moment;
      out << comma << "{\"name\": " << JsonUtf8String(Utf8(store_.SiteName(play.site)))
          << ", \"blank\": " << (moment.Blank() ? "true" : "false") << ", \"messages\": [";
      for (std::size_t i = 0; i < moment.due.size(); ++i) {
        const int record = moment.due[i];
        // decisions is indexed by record number, not by position in due, so the cast relies on
        // record never being negative.
        const Decision& decision = moment.decisions[static_cast<std::size_t>(record)];
        out << (i == 0 ? "" : ", ") << "{\"file\": " << JsonUtf8String(FileOf(play.site, record)) << ", \"rule\": "
            << JsonUtf8String(RuleText(decision.rule, play.index.ScheduleOf(FileLabelOf(record)).window)) << "}";
      }
      // The dim level is null for a blank moment, but dim_rule is written in either case, using
      // the index's dim window.
      out << "], \"dim\": " << DimJson(moment.Blank() ? std::nullopt : moment.dim.level)
          << ", \"dim_rule\": " << JsonUtf8String(RuleText(moment.dim.rule, play.index.DimWindow())) << "}";
      comma = ", ";
    }
    out << "]}\n";
  }

 private:
  // The same stored bytes read differently under another language, so every store text goes
  // through the store's own language.
  std::string Utf8(std::string_view bytes) const { return StoreTextToUtf8(bytes, store_.Language()); }
  std::string FileOf(int site, int record) const { return Utf8(store_.FileName(site, record)); }

  static std::string SpanJson(const PlanSpan& span) {
    // A span covers the cells from first up to end-1, so last is the final cell inside it. "stop"
    // names last.step + 1, the step just past that cell, which makes the stop time exclusive.
    const WeekMoment first = MomentOfCell(span.first), last = MomentOfCell(span.end - 1);
    return "\"day\": \"" + std::string(ShortDayName(first.weekday)) + "\", \"start\": \"" + StepText(first.step) +
           "\", \"end_day\": \"" + std::string(ShortDayName(last.weekday)) + "\", \"stop\": \"" +
           StepText(last.step + 1) + "\"";
  }
  // Writes the optional dim level as a JSON number or null.
  static std::string DimJson(std::optional<int> dim) { return dim ? std::to_string(*dim) : "null"; }

  // A reference to the store passed in; the listing owns no store.
  const SiteStore& store_;
};

// Prints the problem and the usage line on err and returns kExitUsage, so callers can return its
// result directly.
int Usage(std::ostream& err, std::string_view problem) {
  err << "signctl plan: " << problem << "\nusage: signctl " << kPlanCommand.usage << "\n";
  return kExitUsage;
}

// Validates the options, loads the home store, then lists either one site's week or a group's
// plays at one moment, optionally with a picture.
int RunPlan(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  const auto siteName = args.Option("--site");
  const auto groupName = args.Option("--group");
  const auto png = args.Option("--png");
  // Exactly one of --site and --group is required: both present or both absent make the
  // has_value() results equal.
  if (!args.positional.empty() || siteName.has_value() == groupName.has_value()) {
    return Usage(err, "expected one of --site NAME or --group NAME");
  }
  // --at and --png only mean something for a group moment, so they are refused with --site.
  if (siteName && (args.Option("--at") || png)) return Usage(err, "--at and --png go with --group");
  // With --site, --at has already been refused, so this only reads the PC clock, which the week
  // listing does not use.
  const auto time = ClockOption(args, "plan", err);
  if (!time) return kExitUsage;
  const std::filesystem::path home = HomeFolder(args);
  const auto store = LoadHomeStore("plan", home, err);
  if (!store) return kExitFailure;
  // The typed name is converted into the store's bytes. If that fails, the lookups below get -1
  // and report that no such name exists.
  const auto name = StoreBytesOfArgument(*store, siteName ? *siteName : *groupName);
  const PlanListing listing(*store);
  if (siteName) {
    const int site = name ? store->FindSiteByName(*name) : -1;
    if (site < 0) {
      err << "signctl plan: no site named \"" << *siteName << "\" in " << (home / kStoreFileName).string() << "\n";
      return kExitFailure;
    }
    // Warnings go to err, so they never mix with the listing on out.
    WarnOfUnsentTables(*store, site, err);
    args.Flag("--json") ? listing.WeekJson(site, out) : listing.WeekText(site, out);
    return kExitOk;
  }
  const int group = name ? store->FindGroupByName(*name) : -1;
  if (group < 0) {
    err << "signctl plan: no group named \"" << *groupName << "\" in " << (home / kStoreFileName).string() << "\n";
    return kExitFailure;
  }
  // The same list of plays feeds the warnings, the listing and the picture.
  const std::vector<SitePlay> plays = GroupPlaysAt(*store, group, *time);
  for (const SitePlay& play : plays) WarnOfUnsentTables(*store, play.site, err);
  // A picture on standard output is all that goes there.
  if (png != "-") {
    // An absent --png also compares unequal to "-", so the listing is printed in that case too.
    args.Flag("--json") ? listing.MomentJson(group, *time, plays, out) : listing.MomentText(plays, out);
  }
  if (!png) return kExitOk;
  // out is passed along for the "-" case, and WriteFleetPicture's result becomes the exit status.
  return WriteFleetPicture(*store, plays, home, *png, out, err);
}

}  // namespace

// The first brace list holds the options read with args.Option, the second the flags read with
// args.Flag.
const SubCommand kPlanCommand{
    "plan",
    "plan (--site NAME | --group NAME [--at \"YYYY-MM-DD HH:MM\"] [--png OUT.png]) [--home DIR] [--json]",
    "Shows what the signs play by the config tables a transmission of the store in DIR\n"
    "(default: the program folder) sends them. --site prints the site's week, Sunday to\n"
    "Saturday, as spans of ten-minute steps with the messages due in play order and the\n"
    "dim level (\"Mon 06:00–22:00  promo.msg, news.msg\", \"Mon 22:00–24:00  blank\").\n"
    "--group prints one line per site of the group with what it plays at the time given\n"
    "(default: the PC clock): \"Ridge  promo.msg, news.msg  dim 3\" or \"Ridge  blank\".\n"
    "--png also draws the group as one picture, a tile per site with the first row of the\n"
    "first message due, at the sign size in DIR/setup.ini ('-' writes the picture alone to\n"
    "standard output). --json prints one object, with the rule that decided each message.\n",
    {"--site", "--group", "--at", "--png", "--home"},
    {"--json"},
    RunPlan,
};
