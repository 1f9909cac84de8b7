// The start-up corrections of the site store, and the damage they name without correcting.
#include <functional>
#include <optional>
#include <string>

#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"

namespace {

// Outside("the port", 7, "0..4.") gives "the port 7 is outside 0..4."; the range text carries any
// closing words of the message.
std::string Outside(std::string_view what, std::int32_t value, std::string_view range) {
  return std::string(what) + " " + std::to_string(value) + " is outside " + std::string(range);
}

// The problems of one record, each after a label that names the record; the label, which converts the
// record's name, is made only when there is a problem to name.
class RecordProblems {
 public:
  // The label maker is stored and run only when the first problem is added.
  RecordProblems(std::vector<std::string>& problems, std::function<std::string()> makeLabel)
      : problems_(problems), makeLabel_(std::move(makeLabel)) {}
  // The label is built at most once and then cached in label_. Nested records reuse this method so
  // that the site's name is converted only once.
  const std::string& Label() {
    if (!label_) label_ = makeLabel_();
    return *label_;
  }
  // Every problem goes into the shared list as one line that starts with the record's label.
  void Add(const std::string& problem) { problems_.push_back(Label() + problem); }

 private:
  std::vector<std::string>& problems_;
  std::function<std::string()> makeLabel_;
  std::optional<std::string> label_;
};

std::vector<std::string> DimTimeProblems(const SiteRecord& record) {
  std::vector<std::string> problems;
  // The two dim times are checked separately, so a site can report both.
  if (!InRange(record.dimOnTime, kDimNotSet, kNeverDim)) {
    problems.push_back(Outside("the dim on time", record.dimOnTime, "-1..144."));
  }
  if (!InRange(record.dimOffTime, kDimNotSet, kNeverDim)) {
    problems.push_back(Outside("the dim off time", record.dimOffTime, "-1..144."));
  }
  return problems;
}

// The day mask and times of a message record, which its config tables carry as single bytes.
std::vector<std::string> MessageScheduleProblems(const MessageRecord& message) {
  std::vector<std::string> problems;
  // The day mask is allowed from none to all seven day bits.
  if (!InRange(message.dayMask, 0, kEveryDay)) problems.push_back(Outside("the day mask", message.dayMask, "0..127."));
  if (!InRange(message.startTime, 0, kNeverStart)) {
    problems.push_back(Outside("the start time", message.startTime, "0..145."));
  }
  if (!InRange(message.stopTime, 0, kTimesOfDay - 1)) {
    problems.push_back(Outside("the stop time", message.stopTime, "0..143."));
  }
  return problems;
}

}  // namespace

// The site's dim-time problems come first, then each message's schedule problems, each prefixed
// with the message's quoted file name.
std::vector<std::string> SiteStore::ScheduleProblems(int site) const {
  std::vector<std::string> problems = DimTimeProblems(Site(site));
  for (int index = 0; index < MessageCount(site); ++index) {
    const MessageRecord& message = Message(site, index);
    for (const std::string& problem : MessageScheduleProblems(message)) {
      problems.push_back("message " + Quoted(FieldText(message.fileName)) + ": " + problem);
    }
  }
  return problems;
}

// Only the two counts and the root group are corrected. Every other problem is reported and the
// data is kept.
std::vector<std::string> SiteStore::ValidateStore() {
  std::vector<std::string> problems;
  // Counts the slots cannot hold: 63 groups and 127 sites are the most that survive a reload.
  if (!InRange(image_.groupCount, 0, kMaxGroups)) {
    // A count outside the slots is reset to zero so that the loops below never index past the
    // group or site arrays.
    problems.push_back(Outside("The group count", image_.groupCount, "0..63; no group is loaded."));
    image_.groupCount = 0;
  }
  if (!InRange(image_.siteCount, 0, kMaxSites)) {
    problems.push_back(Outside("The site count", image_.siteCount, "0..127; no site is loaded."));
    image_.siteCount = 0;
  }
  // Group slot 0 is the root. If no group is loaded, it gets the root name, zero-terminated right
  // after the copied characters.
  GroupRecord& root = image_.groups[0];
  if (image_.groupCount == 0) {
    image_.groupCount = 1;
    std::copy(kRootGroupName.begin(), kRootGroupName.end(), root.name.begin());
    root.name[kRootGroupName.size()] = 0;
  }
  // The root's members are always rebuilt as every site in order, whether or not the group was
  // loaded: with three sites they become 0, 1, 2 and the member count becomes 3.
  for (int site = 0; site < image_.siteCount; ++site) root.members[site] = site;
  root.memberCount = image_.siteCount;

  // The rest is named once and kept as it is; nothing reads it as an index.
  if (!InRange(image_.defaultPort, 0, kDefaultPorts - 1)) {
    problems.push_back(Outside("The default port", image_.defaultPort, "0..3 (COM 1..COM 4)."));
  }
  // This runs after the counts are corrected, so it covers only the sites that are kept.
  for (int site = 0; site < SiteCount(); ++site) {
    const SiteRecord& record = image_.sites[site];
    // The lambda captures site by reference, which holds because the label is made inside this
    // iteration.
    RecordProblems named(problems, [&] { return "Site " + Quoted(SiteName(site)) + ": "; });
    if (!FieldIsTerminated(record.name)) named.Add("the name fills its field without an end.");
    if (!FieldIsTerminated(record.addressList)) named.Add("the address list fills its field without an end.");
    if (!InRange(record.dimLevel, 0, kDimLevels - 1)) named.Add(Outside("the dim level", record.dimLevel, "0..7."));
    for (const std::string& problem : DimTimeProblems(record)) named.Add(problem);
    if (!InRange(record.port, 0, kSitePorts - 1)) named.Add(Outside("the port", record.port, "0..4."));
    if (!InRange(record.messageCount, 0, kMessageSlots)) {
      named.Add(Outside("the message count", record.messageCount, "0..128; no message is shown."));
    }
    for (int index = 0; index < MessageCount(site); ++index) {
      const MessageRecord& message = record.messages[index];
      // A message's label extends the site's label, so the site's name is converted once for all
      // of its messages.
      RecordProblems file(problems,
                          [&] { return named.Label() + "message " + Quoted(FieldText(message.fileName)) + ": "; });
      if (!FieldIsTerminated(message.fileName)) file.Add("the name fills its field without an end.");
      if (!IsPlainFileName(FieldText(message.fileName))) file.Add("not a file name; it is never opened or sent.");
      for (const std::string& problem : MessageScheduleProblems(message)) file.Add(problem);
    }
  }
  for (int group = 0; group < GroupCount(); ++group) {
    const GroupRecord& record = image_.groups[group];
    RecordProblems named(problems, [&] { return "Group " + Quoted(GroupName(group)) + ": "; });
    if (!FieldIsTerminated(record.name)) named.Add("the name fills its field without an end.");
    if (!InRange(record.memberCount, 0, kMemberSlots)) {
      named.Add(Outside("the member count", record.memberCount, "0..128; no site is shown."));
    }
    for (int position = 0; position < MemberCount(group); ++position) {
      // A member that maps to no site in use is reported with the raw value stored in its slot.
      if (SiteOfMember(group, position) < 0)
        named.Add(Outside("the member", record.members[position], "the sites in use."));
    }
  }
  // Any problem, whether corrected or only named, sets keepOriginal_.
  if (!problems.empty()) keepOriginal_ = true;
  return problems;
}
