// Carrying out sign commands and describing the sign as JSON.
#include "tools/virtualsign/sign_state.h"

#include <algorithm>

#include "model/json_text.h"
#include "protocol/sign_address.h"

namespace {

// A byte sent as two characters 0x30 + nibble, high nibble first.
std::optional<std::uint8_t> NibbleByte(std::string_view two) {
  // Each character 0x30..0x3F stands for one nibble 0..15; for example "1?" gives 0x1F.
  const auto high = static_cast<unsigned char>(two[0]) - 0x30;
  const auto low = static_cast<unsigned char>(two[1]) - 0x30;
  if (high > 15 || low > 15) return std::nullopt;
  return static_cast<std::uint8_t>(high << 4 | low);
}

std::optional<std::string> NibblePlane(std::string_view characters) {
  std::string bytes;
  // Takes the characters two at a time, so a last odd character is left out, and any pair outside
  // the nibble digits fails the whole plane.
  for (std::size_t i = 0; i + 1 < characters.size(); i += 2) {
    const auto byte = NibbleByte(characters.substr(i, 2));
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A label as a one-character JSON string.
std::string Label(char label) { return JsonString({&label, 1}); }

template <typename T>
std::string JsonOptional(const std::optional<T>& value) {
  if (!value) return "null";
  if constexpr (std::is_same_v<T, std::string>) {
    return JsonString(*value);
  } else {
    return std::to_string(*value);
  }
}

}  // namespace

// True when any address in the list reaches this sign's address.
bool SignState::Addresses(std::string_view addressList) const {
  for (const std::string_view address : AddressesOf(addressList)) {
    if (AddressReaches(address, address_)) return true;
  }
  return false;
}

// On success an empty Status comes back; in every case a failing command returns before it changes
// the sign.
Status SignState::Apply(char letter, std::string_view payload) {
  switch (letter) {
    case 'A':
      if (payload.empty()) return Failure{"text command without a file label"};
      // The first byte is the file label; the rest is kept raw and replaces any earlier file of
      // that label.
      textFiles_[payload[0]] = std::string(payload.substr(1));
      return {};
    case 'S':
      return ApplyPicture(payload);
    case 'E':
      return ApplyTable(payload);
    case 'P':
      if (payload.size() != 3) return Failure{"a new address has three characters"};
      address_ = std::string(payload);
      return {};
    case 'X':
      if (!payload.empty()) return Failure{"clear memory takes no payload"};
      textFiles_.clear();
      pictures_.clear();
      tables_ = {};
      // The address and clock outlive a clear; cleared_ stays true once set.
      cleared_ = true;
      return {};
    default:
      return Failure{"unknown command letter"};
  }
}

Status SignState::ApplyPicture(std::string_view payload) {
  if (payload.size() < 3) return Failure{"picture block without its header"};
  // The header is a label and then the height and group count, each offset by 0x20, so '(' (0x28)
  // gives 8.
  const int height = static_cast<unsigned char>(payload[1]) - 0x20;
  const int groups = static_cast<unsigned char>(payload[2]) - 0x20;
  if (height < 0 || groups < 0) return Failure{"picture size below 0x20"};
  // Each plane holds height times groups bytes, two characters each; height 8 with 2 groups gives
  // 32 characters per plane and a payload of 67.
  const std::size_t planeCharacters = 2 * static_cast<std::size_t>(height) * static_cast<std::size_t>(groups);
  if (payload.size() != 3 + 2 * planeCharacters) return Failure{"picture planes of the wrong length"};
  const auto red = NibblePlane(payload.substr(3, planeCharacters));
  const auto green = NibblePlane(payload.substr(3 + planeCharacters));
  if (!red || !green) return Failure{"picture planes hold characters outside 0x30..0x3F"};
  // Replaces any earlier picture of that label.
  pictures_[payload[0]] = {height, groups, *red, *green};
  return {};
}

Status SignState::ApplyTable(std::string_view payload) {
  if (payload.empty()) return Failure{"table command without its kind"};
  const std::string_view rest = payload.substr(1);
  switch (payload[0]) {
    case '.': {
      if (rest.size() % 3 != 0) return Failure{"sequence entries have three characters"};
      std::string sequence;
      // Each sequence entry is three characters, and only the third, the label, is kept; two
      // entries ending in 'A' and 'B' give "AB".
      for (std::size_t i = 0; i < rest.size(); i += 3) sequence += rest[i + 2];
      tables_.sequence = sequence;
      return {};
    }
    case '2': {
      if (rest.size() % 3 != 0) return Failure{"day entries have three characters"};
      std::vector<DayEntry> table;
      for (std::size_t i = 0; i < rest.size(); i += 3) {
        // A day entry is a label and a two-character mask.
        const auto days = NibbleByte(rest.substr(i + 1, 2));
        if (!days) return Failure{"day mask outside the nibble digits"};
        table.push_back({rest[i], *days});
      }
      // Each table is replaced only after all its entries have parsed.
      tables_.days = table;
      return {};
    }
    case ')': {
      if (rest.size() % 5 != 0) return Failure{"time entries have five characters"};
      std::vector<TimeEntry> table;
      for (std::size_t i = 0; i < rest.size(); i += 5) {
        // A time entry is a label, then start and stop as two characters each.
        const auto start = NibbleByte(rest.substr(i + 1, 2));
        const auto stop = NibbleByte(rest.substr(i + 3, 2));
        if (!start || !stop) return Failure{"times outside the nibble digits"};
        table.push_back({rest[i], *start, *stop});
      }
      tables_.times = table;
      return {};
    }
    case '/': {
      if (rest.size() != 6 || rest[4] != ':') return Failure{"dimming table is on, off, ':' and a level"};
      const auto on = NibbleByte(rest.substr(0, 2));
      const auto off = NibbleByte(rest.substr(2, 2));
      if (!on || !off) return Failure{"dimming times outside the nibble digits"};
      // The level character is kept as sent; DimLevelAt turns it into 0..7.
      tables_.dimming = Dimming{*on, *off, rest[5]};
      return {};
    }
    case ';':
      // Only the length and the digits are checked, not whether the month or day exists.
      if (rest.size() != 6 || !AllDigits(rest)) return Failure{"date is MMDDYY"};
      clock_.date = std::string(rest);
      return {};
    case ' ':
      if (rest.size() != 4 || !AllDigits(rest)) return Failure{"time is HHMM"};
      clock_.time = std::string(rest);
      return {};
    case '&':
      if (rest.size() != 1 || rest[0] < '1' || rest[0] > '7') return Failure{"weekday is one digit 1..7"};
      // The digit becomes the number 1..7.
      clock_.weekday = rest[0] - '0';
      return {};
    default:
      return Failure{"unknown table command"};
  }
}

std::string SignState::ToJson() const {
  std::string json = "{\"address\":" + JsonString(address_) + ",\"cleared\":" + (cleared_ ? "true" : "false");
  json += ",\"textFiles\":{";
  // Empty before the first item and "," after, which keeps the JSON free of a trailing comma.
  const char* comma = "";
  for (const auto& [label, text] : textFiles_) {
    json.append(comma).append(Label(label)).append(":{\"text\":").append(JsonString(text));
    // Each text goes out both as a JSON string and as hex.
    json.append(",\"hex\":\"").append(HexOf(text)).append("\"}");
    comma = ",";
  }
  json += "},\"pictures\":{";
  comma = "";
  for (const auto& [label, picture] : pictures_) {
    json.append(comma).append(Label(label)).append(":{\"height\":").append(std::to_string(picture.height));
    json.append(",\"groups\":").append(std::to_string(picture.groups));
    json.append(",\"red\":\"").append(HexOf(picture.red)).append("\",\"green\":\"").append(HexOf(picture.green));
    json.append("\"}");
    comma = ",";
  }
  json += "},\"sequence\":" + JsonString(tables_.sequence) + ",\"dayTable\":[";
  comma = "";
  for (const DayEntry& entry : tables_.days) {
    json.append(comma).append("{\"label\":").append(Label(entry.label));
    json.append(",\"days\":").append(std::to_string(entry.days)).append("}");
    comma = ",";
  }
  json += "],\"timeTable\":[";
  comma = "";
  for (const TimeEntry& entry : tables_.times) {
    json.append(comma).append("{\"label\":").append(Label(entry.label));
    json.append(",\"start\":").append(std::to_string(entry.start));
    json.append(",\"stop\":").append(std::to_string(entry.stop)).append("}");
    comma = ",";
  }
  json += "],\"dimming\":";
  if (const auto& dimming = tables_.dimming) {
    json += "{\"on\":" + std::to_string(dimming->on) + ",\"off\":" + std::to_string(dimming->off) +
            ",\"level\":" + Label(dimming->level) + "}";
  } else {
    json += "null";
  }
  // Clock fields the sign has not been given come out as null.
  json += ",\"clock\":{\"date\":" + JsonOptional(clock_.date) + ",\"time\":" + JsonOptional(clock_.time) +
          ",\"weekday\":" + JsonOptional(clock_.weekday) + "}}";
  return json;
}
