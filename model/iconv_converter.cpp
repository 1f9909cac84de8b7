// Converting a whole text through one iconv descriptor.
#include "model/iconv_converter.h"

#include <cerrno>

bool IconvConverter::Convert(std::string_view in, std::string& out, std::size_t* consumed) {
  // Null input puts the descriptor back in its initial shift state, so each call starts fresh.
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  bool ok = true;
  while (inLeft > 0) {
    char buffer[256];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // E2BIG only means the 256-byte buffer filled; its bytes are already appended, so the loop
    // goes on. Any other error stops with inLeft at the bad sequence.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (consumed != nullptr) *consumed = in.size() - inLeft;
  return ok;
}
