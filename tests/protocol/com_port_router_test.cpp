// The ports programs use: each Open reads comports.ini and reaches a device or a server.
#include "protocol/com_port_router.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/protocol/loopback_socket.h"
#include "tests/protocol/port_checks.h"
#include "tests/support/temp_folder.h"

namespace {

class ComPortRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);  // the port opens the device by its path
    master_ = UniqueFd(master);
    device_ = name;
    server_ = BindLoopback("127.0.0.1", 4);
  }
  void WriteMap(const std::string& text) { WriteBytes(map_, Bytes(text)); }
  // Checks that port reaches the device (by its bytes, and its missing modem lines).
  void ExpectDevice(ComPortRouter& port, int number) {
    EXPECT_EQ(port.Write(number, View("to the device")), 13);
    EXPECT_EQ(FarEndRead(master_.Get(), 13), "to the device");
    EXPECT_LT(port.LineStatus(number), 0);
  }
  // Checks that port reaches the server (by its bytes, and a connection as the carrier).
  void ExpectServer(ComPortRouter& port, int number) {
    const UniqueFd far(::accept4(server_.fd.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(far.Valid());
    EXPECT_EQ(port.Write(number, View("to the server")), 13);
    EXPECT_EQ(FarEndRead(far.Get(), 13), "to the server");
    EXPECT_EQ(port.LineStatus(number), kLineCarrier);
  }

  TempFolder folder_;
  std::filesystem::path map_ = folder_ / "comports.ini";
  UniqueFd master_;
  std::string device_;
  LoopbackSocket server_;
};

TEST_F(ComPortRouterTest, EveryOpenReadsTheMapAndReachesADeviceOrAServer) {
  const std::string server = TcpUrlOf(server_.address);
  WriteMap("COM1=" + device_ + "\nCOM2=" + server + "\nCOM3=tcp://host\n");
  ComPortRouter port(map_);
  ASSERT_EQ(port.Open(1), 0) << port.LastErrorMessage(1);
  ASSERT_EQ(port.Open(2), 0) << port.LastErrorMessage(2);
  ExpectDevice(port, 1);
  ExpectServer(port, 2);

  EXPECT_EQ(port.Open(3), kPortErrFail);
  EXPECT_EQ(port.LastErrorMessage(3),
            map_.string() + " line 3: COM3: tcp://host has no port; COM3 cannot be used until it is mended");
  EXPECT_EQ(port.ConfigureLine(3, kBaud9600, kLineMode8N1), kPortErrArg);
  EXPECT_EQ(port.LastErrorMessage(3), "COM3 is not open");

  // The ports trade places in the file: the next opens follow it.
  (void)port.Close(1);
  (void)port.Close(2);
  WriteMap("COM1=" + server + "\nCOM2=" + device_ + "\n");
  ASSERT_EQ(port.Open(1), 0) << port.LastErrorMessage(1);
  ASSERT_EQ(port.Open(2), 0) << port.LastErrorMessage(2);
  ExpectServer(port, 1);
  ExpectDevice(port, 2);
}

TEST_F(ComPortRouterTest, AMappingOverridesTheFileAndAMalformedOneKeepsThePortOut) {
  WriteMap("COM4=" + device_ + "\n");
  ComPortRouter port(map_);
  port.MapPort(4, TcpUrlOf(server_.address));
  ASSERT_EQ(port.Open(4), 0) << port.LastErrorMessage(4);
  ExpectServer(port, 4);
  (void)port.Close(4);

  port.MapPort(4, "ttyUSB0");
  EXPECT_EQ(port.Open(4), kPortErrFail);
  EXPECT_EQ(port.LastErrorMessage(4), "the device of COM4 must be an absolute path or tcp://HOST:PORT");
  port.MapPort(4, "tcp://[::1]");
  EXPECT_EQ(port.Open(4), kPortErrFail);
  EXPECT_EQ(port.LastErrorMessage(4), "COM4: tcp://[::1] has no port");

  // Without a file every port is its default device unless mapped.
  ComPortRouter defaults;
  defaults.MapPort(1, device_);
  ASSERT_EQ(defaults.Open(1), 0);
  ExpectDevice(defaults, 1);
  EXPECT_EQ(defaults.Open(0), kPortErrArg);
  EXPECT_EQ(defaults.LastErrorMessage(0), "COM0 is not one of COM1..COM4");
  EXPECT_EQ(defaults.Close(9), 0);
}

}  // namespace
