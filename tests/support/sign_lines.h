// The two lines a virtual sign can be reached on, for tests that run over both.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum class SignLine { PseudoTerminal, Tcp };

// The virtualsign options that put a sign on the line: a pseudo-terminal, or a
// free loopback TCP port.
inline std::vector<std::string> SignLineArgs(SignLine line) {
  if (line == SignLine::Tcp) return {"--listen", "127.0.0.1:0"};
  return {};
}

inline std::string SignLineName(const ::testing::TestParamInfo<SignLine>& info) {
  return info.param == SignLine::Tcp ? "Tcp" : "PseudoTerminal";
}

#define INSTANTIATE_OVER_SIGN_LINES(suite) \
  INSTANTIATE_TEST_SUITE_P(Lines, suite, ::testing::Values(SignLine::PseudoTerminal, SignLine::Tcp), SignLineName)
