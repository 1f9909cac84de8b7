// Sign addresses and address lists: how a list is read into addresses, which signs an address
// reaches, and which lists the sign would misread.
#pragma once

#include <string_view>
#include <vector>

#include "model/result.h"

// The address every sign takes.
inline constexpr std::string_view kBroadcastAddress = "Z00";

// The addresses of a list: separated by commas (blanks around them ignored), or following each other
// three by three; a piece shorter than three characters is no address.
std::vector<std::string_view> AddressesOf(std::string_view list);

// Whether a sign whose own address is signAddress takes a command for address ('?' matches any
// character; Z00 reaches every sign).
bool AddressReaches(std::string_view address, std::string_view signAddress);

// Whether some sign takes commands for both addresses: one of them is Z00, or they agree at each
// place where neither holds '?'.
bool AddressesOverlap(std::string_view first, std::string_view second);

// A list is sent verbatim as the address of every command, so a ']' (the start of a command) or a
// control byte would make the sign read another command than the one sent: such a list is refused,
// with the place and the reason.
Status CheckAddressList(std::string_view list);
