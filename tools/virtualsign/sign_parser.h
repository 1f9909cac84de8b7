// The sign's framing: "]!" address "]\"" letter payload "]$", blocks ending "]$]$".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ParseEvent {
  enum class Kind {
    Frame,     // a whole command: address, body (letter and payload), endMarks 1 or 2
    Stray,     // a byte outside any frame
    Overflow,  // a frame too long to hold; it is skipped up to its end mark
  };
  Kind kind;
  std::string address;
  std::string body;
  int endMarks = 0;
  std::uint8_t byte = 0;
};

class SignParser {
 public:
  // A sign of a double-byte code page reads a lead byte (0x81..0xFE) in a text and the byte after it as
  // one character, so a trail byte ']' starts no mark.
  explicit SignParser(bool pairsDoubleBytes = false) : pairsDoubleBytes_(pairsDoubleBytes) {}

  // Longest address list and body a frame may carry.
  static constexpr std::size_t kMaxAddress = 1024;
  static constexpr std::size_t kMaxBody = 4u << 20;

  // One received byte; the events it completes, in order.
  std::vector<ParseEvent> Feed(std::uint8_t byte);
  // Nothing more arrived for a while: a command that might have been followed
  // by a second end mark is complete with one.
  std::vector<ParseEvent> Idle();
  // A command has ended and the parser waits to see whether a second end mark follows.
  bool AwaitingSecondEnd() const { return state_ == State::Ended || state_ == State::EndedMark; }

 private:
  enum class State {
    Outside,
    OutsideMark,
    Address,
    AddressMark,
    Body,
    BodyTrail,
    BodyMark,
    Ended,
    EndedMark,
    Skip,
    SkipMark
  };

  void Step(std::uint8_t byte, std::vector<ParseEvent>& events);
  void BeginFrame();
  void EmitFrame(int endMarks, std::vector<ParseEvent>& events);
  void Append(std::string& to, std::size_t limit, std::string_view bytes, std::vector<ParseEvent>& events);

  bool pairsDoubleBytes_;
  State state_ = State::Outside;
  std::string address_;
  std::string body_;
};
