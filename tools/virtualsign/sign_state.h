// What the virtual sign holds: text files, pictures, tables, clock and address.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "plan/sign_tables.h"

struct SignPicture {
  int height = 0;
  int groups = 0;   // eight-dot groups per row
  std::string red;  // height * groups bytes, top row first
  std::string green;
};

struct SignClock {
  std::optional<std::string> date;  // MMDDYY
  std::optional<std::string> time;  // HHMM
  std::optional<int> weekday;       // 1 Sunday .. 7 Saturday
};

class SignState {
 public:
  explicit SignState(std::string address = "Z00") : address_(std::move(address)) {}

  // Whether an address list names this sign: addresses of three characters,
  // separated by commas or following each other; '?' matches any character,
  // and the broadcast address "Z00" reaches every sign.
  bool Addresses(std::string_view addressList) const;

  // Carries out one command (letter and payload); the reason when the sign
  // cannot take it, and then nothing changes.
  Status Apply(char letter, std::string_view payload);

  const std::string& Address() const { return address_; }
  const std::map<char, std::string>& TextFiles() const { return textFiles_; }
  const std::map<char, SignPicture>& Pictures() const { return pictures_; }
  const SignTables& Tables() const { return tables_; }
  const std::string& Sequence() const { return tables_.sequence; }
  const std::vector<DayEntry>& DayTable() const { return tables_.days; }
  const std::vector<TimeEntry>& TimeTable() const { return tables_.times; }
  const std::optional<Dimming>& DimmingTable() const { return tables_.dimming; }
  const SignClock& Clock() const { return clock_; }
  bool Cleared() const { return cleared_; }

  // The whole state as one JSON object.
  std::string ToJson() const;

 private:
  Status ApplyPicture(std::string_view payload);
  Status ApplyTable(std::string_view payload);

  std::string address_;
  std::map<char, std::string> textFiles_;
  std::map<char, SignPicture> pictures_;
  SignTables tables_;
  SignClock clock_;
  bool cleared_ = false;
};
