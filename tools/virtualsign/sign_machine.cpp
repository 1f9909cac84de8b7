// Answers, fault injection and the modem's command mode of the virtual sign.
#include "tools/virtualsign/sign_machine.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "model/json_text.h"

namespace {

constexpr std::size_t kMaxModemLine = 256;

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Text and picture commands carry a file label before their payload.
bool HasLabel(char letter) { return letter == 'A' || letter == 'S'; }

}  // namespace

SignMachine::SignMachine(SignBehaviour behaviour)
    : behaviour_(std::move(behaviour)),
      parser_(behaviour_.doubleByteText),
      state_(behaviour_.address),
      rejectsLeft_(behaviour_.rejectFirst) {}

std::string SignMachine::Receive(std::uint8_t byte) {
  if (behaviour_.modem && !dialled_) return ReceiveAsModem(byte);
  if (std::exchange(lineFeedAfterDial_, false) && byte == '\n') return "\n";
  return Handle(parser_.Feed(byte));
}

std::string SignMachine::Idle() { return Handle(parser_.Idle()); }

// Command mode: every byte is echoed; a line holding "atd" dials at its CR,
// after which the line is connected and the sign behind it answers.
std::string SignMachine::ReceiveAsModem(std::uint8_t byte) {
  const std::string echo(1, static_cast<char>(byte));
  if (byte == '\r' || byte == '\n') {
    if (const auto dial = Lowercase(modemLine_).find("atd"); dial != std::string::npos) {
      dialled_ = true;
      // The LF of the dial command's CR LF still belongs to the modem.
      lineFeedAfterDial_ = byte == '\r';
      // Bytes typed before "AT" on the same line (a probe's, say) are no part of the command.
      log_.push_back("{\"event\":\"dial\",\"command\":" + JsonString(modemLine_.substr(dial)) + "}");
    }
    modemLine_.clear();
    return echo;
  }
  if (modemLine_.size() < kMaxModemLine) modemLine_ += static_cast<char>(byte);
  return echo;
}

std::string SignMachine::Handle(const std::vector<ParseEvent>& events) {
  std::string out;
  for (const ParseEvent& event : events) {
    switch (event.kind) {
      case ParseEvent::Kind::Frame:
        out += HandleFrame(event);
        break;
      case ParseEvent::Kind::Stray:
        log_.push_back("{\"event\":\"stray\",\"byte\":\"" + HexOf({reinterpret_cast<const char*>(&event.byte), 1}) +
                       "\"}");
        out += Answer('N');
        break;
      case ParseEvent::Kind::Overflow:
        log_.push_back("{\"event\":\"overflow\"}");
        out += Answer('N');
        break;
    }
  }
  return out;
}

std::string SignMachine::HandleFrame(const ParseEvent& frame) {
  const char letter = frame.body.empty() ? '\0' : frame.body[0];
  std::string_view payload = frame.body;
  if (!payload.empty()) payload.remove_prefix(1);
  CommandRecord record{frame.address, std::string(letter != '\0' ? 1 : 0, letter), {}, 0, {}, {}};
  std::string entry =
      "{\"event\":\"command\",\"address\":" + JsonString(frame.address) + ",\"letter\":" + JsonString(record.letter);
  if (HasLabel(letter) && !payload.empty()) {
    record.label = std::string(payload.substr(0, 1));
    entry += ",\"label\":" + JsonString(record.label);
    payload.remove_prefix(1);
  }
  record.bytes = payload.size();
  entry += ",\"payload\":\"" + HexOf(payload) + "\",\"endMarks\":" + std::to_string(frame.endMarks);

  const auto finish = [&](CommandRecord::Outcome outcome, std::string reason, const std::string& result) {
    log_.push_back(entry + ",\"result\":" + result + "}");
    record.outcome = outcome;
    record.reason = std::move(reason);
    commands_.push_back(std::move(record));
  };
  if (!state_.Addresses(frame.address)) {
    // Another sign's command: a sign on a shared line keeps quiet.
    finish(CommandRecord::Outcome::NotAddressed, {}, "\"not addressed\"");
    return {};
  }
  if (rejectsLeft_ > 0) {
    --rejectsLeft_;
    finish(CommandRecord::Outcome::Resent, "rejected on purpose", "\"rejected on purpose\"");
    return Answer('N');
  }
  std::string_view whole = frame.body;
  if (!whole.empty()) whole.remove_prefix(1);
  const Status applied = letter == '\0' ? Status(Failure{"empty command"}) : state_.Apply(letter, whole);
  if (!applied) {
    finish(CommandRecord::Outcome::Resent, applied.Reason(), JsonString("rejected: " + applied.Reason()));
    return Answer('N');
  }
  stateChanged_ = true;
  finish(CommandRecord::Outcome::Accepted, {}, "\"accepted\"");
  return Answer('O');
}

std::string SignMachine::Answer(char answer) {
  if (behaviour_.silent) return {};
  std::string out = behaviour_.noise ? std::string(kNoiseBytes) : std::string();
  out += answer;
  log_.push_back("{\"event\":\"answer\",\"bytes\":" + JsonString(out) + "}");
  return out;
}

bool SignMachine::TakeStateChange() { return std::exchange(stateChanged_, false); }

std::vector<std::string> SignMachine::TakeLog() { return std::exchange(log_, {}); }

std::vector<CommandRecord> SignMachine::TakeCommands() { return std::exchange(commands_, {}); }
