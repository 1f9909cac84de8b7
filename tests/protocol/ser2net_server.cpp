// Writing ser2net's configuration, starting it and waiting for its port to listen.
#include "tests/protocol/ser2net_server.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tests/protocol/loopback_socket.h"

namespace {

constexpr int kAttempts = 3;
constexpr auto kListenWait = std::chrono::seconds(10);
constexpr auto kListenPoll = std::chrono::milliseconds(20);

// Whether a socket of this machine listens on the loopback port, as /proc/net/tcp tells.
bool Listening(int port) {
  char local[32];
  std::snprintf(local, sizeof local, "0100007F:%04X", port);
  std::ifstream table("/proc/net/tcp");
  for (std::string line; std::getline(table, line);) {
    // "  sl  local_address rem_address   st ...": state 0A is LISTEN.
    if (line.find(local) != std::string::npos && line.find(" 0A ") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

Result<std::unique_ptr<Ser2netServer>> Ser2netServer::Start(const std::filesystem::path& folder,
                                                            const std::string& device) {
  std::string reason = "ser2net did not listen";
  // A port found free may be taken by someone else before ser2net binds it: then try another.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int port = BindLoopback("127.0.0.1", std::nullopt).address.port;
    const std::filesystem::path config = folder / ("ser2net-" + std::to_string(port) + ".yaml");
    std::ofstream(config) << "%YAML 1.1\n---\n"
                          << "define: &banner \\r\\nser2net port \\p device \\d [\\B] (Debian GNU/Linux)\\r\\n\\r\\n\n"
                          << "connection: &sign\n"
                          << "    accepter: tcp,127.0.0.1," << port << "\n"
                          << "    enable: on\n"
                          << "    options:\n"
                          << "      banner: *banner\n"
                          << "      kickolduser: true\n"
                          << "    connector: serialdev," << device << ",9600n81,local\n";
    const std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    // The shell prints the address the fixture reads first, then becomes ser2net (in the foreground).
    auto process = VirtualSignProcess::Start(
        "/bin/sh", {"-c", "echo " + address + "; exec " + std::string(kSer2netProgram) + " -n -d -c " +
                              config.string() + " >" + (folder / "ser2net.log").string() + " 2>&1"});
    if (!process) return Failure{process.Reason()};
    const auto deadline = std::chrono::steady_clock::now() + kListenWait;
    while (!Listening(port) && !(*process)->WaitForExit(std::chrono::milliseconds(0)) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kListenPoll);
    }
    if (Listening(port) && !(*process)->WaitForExit(std::chrono::milliseconds(0))) {
      return std::unique_ptr<Ser2netServer>(new Ser2netServer(std::move(*process), address));
    }
    reason = "ser2net did not listen on " + address;
  }
  return Failure{reason};
}
