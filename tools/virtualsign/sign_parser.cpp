// The framing state machine of the virtual sign.
#include "tools/virtualsign/sign_parser.h"

namespace {

// Every marker is this byte and one more: with kStart it opens a frame, with kBody it ends the
// address, with kEnd it ends the command.
constexpr std::uint8_t kMark = ']';
constexpr std::uint8_t kStart = '!';
constexpr std::uint8_t kBody = '"';
constexpr std::uint8_t kEnd = '$';
constexpr std::uint8_t kFirstLeadByte = 0x81;
constexpr std::uint8_t kLastLeadByte = 0xFE;

ParseEvent StrayEvent(std::uint8_t byte) { return {ParseEvent::Kind::Stray, {}, {}, 0, byte}; }

}  // namespace

// One byte may complete several events: after an end mark, a byte that is not ']' both emits the
// frame and is stepped again.
std::vector<ParseEvent> SignParser::Feed(std::uint8_t byte) {
  std::vector<ParseEvent> events;
  Step(byte, events);
  return events;
}

std::vector<ParseEvent> SignParser::Idle() {
  std::vector<ParseEvent> events;
  // Ended: no second "]$" came, so the frame ends with one mark. EndedMark: the ']' already taken
  // was no second end mark, so it follows the frame as a stray byte.
  if (state_ == State::Ended) {
    EmitFrame(1, events);
  } else if (state_ == State::EndedMark) {
    EmitFrame(1, events);
    events.push_back(StrayEvent(kMark));
  }
  return events;
}

// Reached from "]!" outside a frame and also from "]!" inside one, where it drops the partial
// address and body.
void SignParser::BeginFrame() {
  address_.clear();
  body_.clear();
  state_ = State::Address;
}

void SignParser::EmitFrame(int endMarks, std::vector<ParseEvent>& events) {
  // The strings are moved out, then cleared so the next frame starts empty.
  events.push_back({ParseEvent::Kind::Frame, std::move(address_), std::move(body_), endMarks, 0});
  address_.clear();
  body_.clear();
  state_ = State::Outside;
}

void SignParser::Append(std::string& to, std::size_t limit, std::string_view bytes, std::vector<ParseEvent>& events) {
  // Going past the limit drops the whole frame and enters Skip, overriding any state the caller
  // set just before calling.
  if (to.size() + bytes.size() > limit) {
    events.push_back({ParseEvent::Kind::Overflow, {}, {}, 0, 0});
    address_.clear();
    body_.clear();
    state_ = State::Skip;
    return;
  }
  to.append(bytes);
}

void SignParser::Step(std::uint8_t byte, std::vector<ParseEvent>& events) {
  const char c = static_cast<char>(byte);
  switch (state_) {
    case State::Outside:
      if (byte == kMark) {
        state_ = State::OutsideMark;
      } else {
        events.push_back(StrayEvent(byte));
      }
      break;
    case State::OutsideMark:
      if (byte == kStart) {
        BeginFrame();
      } else {
        // A ']' not followed by '!' is stray; the byte is then stepped again from Outside, so
        // "]]!" still opens a frame.
        events.push_back(StrayEvent(kMark));
        state_ = State::Outside;
        Step(byte, events);
      }
      break;
    case State::Address:
      if (byte == kMark) {
        state_ = State::AddressMark;
      } else {
        Append(address_, kMaxAddress, {&c, 1}, events);
      }
      break;
    case State::AddressMark:
      if (byte == kBody) {
        state_ = State::Body;
      } else if (byte == kStart) {
        BeginFrame();  // a new start mark abandons the unfinished frame
      } else if (byte == kMark) {
        // The parser stays in AddressMark, so "]]\"" appends one ']' and then ends the address.
        Append(address_, kMaxAddress, "]", events);  // "]]": the first is a character, the second may start a mark
      } else {
        state_ = State::Address;
        const char pair[2] = {']', c};
        Append(address_, kMaxAddress, {pair, 2}, events);
      }
      break;
    case State::Body:
      if (byte == kMark) {
        state_ = State::BodyMark;
      } else {
        // After a lead byte the next byte is appended in BodyTrail without being read as a mark.
        if (pairsDoubleBytes_ && byte >= kFirstLeadByte && byte <= kLastLeadByte) state_ = State::BodyTrail;
        Append(body_, kMaxBody, {&c, 1}, events);
      }
      break;
    case State::BodyTrail:
      state_ = State::Body;
      Append(body_, kMaxBody, {&c, 1}, events);
      break;
    case State::BodyMark:
      if (byte == kEnd) {
        state_ = State::Ended;
      } else if (byte == kStart) {
        BeginFrame();
      } else if (byte == kMark) {
        Append(body_, kMaxBody, "]", events);  // a text ending in ']' still ends at the mark that follows
      } else {
        state_ = State::Body;
        const char pair[2] = {']', c};
        Append(body_, kMaxBody, {pair, 2}, events);
      }
      break;
    case State::Ended:
      if (byte == kMark) {
        state_ = State::EndedMark;
      } else {
        // Anything but ']' after "]$" means one end mark; the byte is then stepped again from
        // Outside.
        EmitFrame(1, events);
        Step(byte, events);
      }
      break;
    case State::EndedMark:
      if (byte == kEnd) {
        // "]$]$" completes the frame with two end marks.
        EmitFrame(2, events);
      } else if (byte == kStart) {
        // "]$]!" completes the frame and opens the next one at once.
        EmitFrame(1, events);
        BeginFrame();
      } else {
        EmitFrame(1, events);
        events.push_back(StrayEvent(kMark));
        Step(byte, events);
      }
      break;
    case State::Skip:
      // Skip drops every byte up to the next "]$"; a "]!" inside it does not open a frame.
      if (byte == kMark) state_ = State::SkipMark;
      break;
    case State::SkipMark:
      state_ = byte == kEnd ? State::Outside : byte == kMark ? State::SkipMark : State::Skip;
      break;
  }
}
