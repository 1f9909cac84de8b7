// The virtual sign's behaviour without any I/O: bytes in, answers and log lines out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/virtualsign/sign_parser.h"
#include "tools/virtualsign/sign_state.h"

struct SignBehaviour {
  std::string address = "Z00";
  int rejectFirst = 0;          // the first N commands that would be accepted are answered 'N' instead
  bool silent = false;          // never answer
  bool noise = false;           // junk bytes before every answer
  bool modem = false;           // echo like a modem in command mode until a dial string arrives
  bool doubleByteText = false;  // texts are in a double-byte code page (languages 4 and up)
};

// A command the sign received and what it answered, for a window beside the sign.
struct CommandRecord {
  enum class Outcome { Accepted, Resent, NotAddressed };
  std::string address;
  std::string letter;     // the command letter, empty for an empty command
  std::string label;      // the file label of text and picture commands
  std::size_t bytes = 0;  // the payload's length
  Outcome outcome = Outcome::Accepted;
  std::string reason;  // why the sign asked for it again
};

// Junk sent before an answer with SignBehaviour::noise: neither 'O' nor 'N'.
inline constexpr std::string_view kNoiseBytes = "x?";

class SignMachine {
 public:
  explicit SignMachine(SignBehaviour behaviour);

  // One received byte; the bytes to send back now.
  std::string Receive(std::uint8_t byte);
  // Nothing arrived for the settle time: completes a command ended by one end mark.
  std::string Idle();
  // Whether a quiet line would complete a command (then Idle() is due after the settle time).
  bool WantsIdle() const { return parser_.AwaitingSecondEnd(); }

  const SignState& State() const { return state_; }
  // Set when a command changed the state; cleared by TakeStateChange().
  bool TakeStateChange();
  // JSON lines (one per command and one per answer) produced since the last call.
  std::vector<std::string> TakeLog();
  // The commands received since the last call, oldest first.
  std::vector<CommandRecord> TakeCommands();

 private:
  std::string ReceiveAsModem(std::uint8_t byte);
  std::string Handle(const std::vector<ParseEvent>& events);
  std::string HandleFrame(const ParseEvent& frame);
  std::string Answer(char answer);

  SignBehaviour behaviour_;
  SignParser parser_;
  SignState state_;
  bool dialled_ = false;
  bool lineFeedAfterDial_ = false;
  std::string modemLine_;
  int rejectsLeft_;
  bool stateChanged_ = false;
  std::vector<std::string> log_;
  std::vector<CommandRecord> commands_;
};
