// The play order of a sign's files.
#include "plan/sign_tables.h"

std::string PlayOrder(std::string_view sequence, std::string_view held) {
  if (sequence.empty()) return std::string(held);
  std::string order;
  for (const char label : sequence) {
    if (held.find(label) != std::string_view::npos) order += label;
  }
  return order;
}
