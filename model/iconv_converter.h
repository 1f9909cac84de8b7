// One glibc iconv conversion, closed when it goes out of scope.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (Valid()) iconv_close(handle_);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of in, appending to out; false at the first sequence that
  // cannot be converted, with *consumed bytes of in used so far. The shift
  // state starts afresh for every call.
  bool Convert(std::string_view in, std::string& out, std::size_t* consumed = nullptr);

 private:
  iconv_t handle_;
};
