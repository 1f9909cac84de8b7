// A test fixture that starts virtualsign programs on pseudo-terminals or TCP ports and maps them to ports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/com_port_router.h"
#include "tests/support/sign_lines.h"
#include "tests/support/temp_folder.h"
#include "tools/virtualsign/child_process.h"

class VirtualSignTest : public ::testing::Test {
 protected:
  // Starts a sign on line_ with args plus its log and state files in the test
  // folder and maps port to its device or tcp:// address. Every sign started
  // here is stopped and reaped with the fixture.
  VirtualSignProcess* StartSign(std::vector<std::string> args, int port = 1);

  // Whether the sign has handled everything sent before: a stray 'T' on the open
  // port is answered 'N' only after the bytes before it (and its state and log
  // are written before any answer).
  bool SignHasCaughtUp(int port = 1);

  std::string StateText() const;
  std::string LogText() const;

  SignLine line_ = SignLine::PseudoTerminal;
  TempFolder folder_;
  ComPortRouter port_;
  std::vector<std::unique_ptr<VirtualSignProcess>> signs_;
};

// The same, with every sign on the line of the test's parameter.
class VirtualSignLineTest : public VirtualSignTest, public ::testing::WithParamInterface<SignLine> {
 protected:
  VirtualSignLineTest() { line_ = GetParam(); }
};

// A picture's plane bytes as the sign's state file shows them: uppercase hex.
std::string HexPlane(int slot, int height, int groups, bool red);
