// Host lookups bounded in time: numeric addresses at once, names on a helper thread.
#include "protocol/host_lookup.h"

#include <netdb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Longest wait between two calls to idle while a name is being looked up; it also caps each wait
// on the condition variable.
constexpr auto kIdleSlice = std::chrono::milliseconds(50);

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// One lookup, shared by the caller and the thread that runs it, so that a
// caller who stops waiting leaves the thread something valid to finish into.
struct PendingLookup {
  std::mutex mutex;
  std::condition_variable done;
  // Set only under mutex by the lookup thread; the waiter's predicate reads it, so a notify that
  // comes before the wait starts is not lost.
  bool finished = false;
  int status = 0;
  AddrInfoList list;
};

// Returns getaddrinfo's status; list holds the answer only on success and is reset to null
// otherwise, so the deleter never gets an unset pointer. AI_NUMERICSERV holds because the port is
// always passed as digits.
int Resolve(const TcpAddress& address, LookupUse use, int flags, AddrInfoList& list) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags | AI_NUMERICSERV | (use == LookupUse::Listen ? AI_PASSIVE : 0);
  addrinfo* found = nullptr;
  const int status = ::getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found);
  list.reset(status == 0 ? found : nullptr);
  return status;
}

std::vector<SocketAddress> AddressesOf(const addrinfo* list) {
  std::vector<SocketAddress> addresses;
  for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
    // An entry longer than sockaddr_storage is skipped, since copying it would overrun storage.
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SocketAddress address;
    std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
    addresses.push_back(address);
  }
  return addresses;
}

std::string LookupFailure(const TcpAddress& address, int status) {
  return "cannot look up " + address.host + ": " + ::gai_strerror(status);
}

}  // namespace

Result<std::vector<SocketAddress>> LookUpHost(const TcpAddress& address, LookupUse use,
                                              SteadyClock::time_point deadline, const std::function<void()>& idle) {
  AddrInfoList list;
  // The first pass allows only a numeric host, so a literal address is answered at once without a
  // name server. EAI_NONAME then means the host is a name and needs the slow pass; any other error
  // fails here.
  int status = Resolve(address, use, AI_NUMERICHOST, list);
  if (status == 0) return AddressesOf(list.get());
  if (status != EAI_NONAME) return Failure{LookupFailure(address, status)};

  // A name: the resolver may take long (an unreachable name server), so it runs
  // apart and the wait stays bounded.
  auto pending = std::make_shared<PendingLookup>();
  // The thread holds its own shared_ptr and copies of address and use, so it can outlive a caller
  // who has timed out. It is detached and never joined.
  std::thread([pending, address, use] {
    AddrInfoList found;
    const int result = Resolve(address, use, 0, found);
    const std::lock_guard lock(pending->mutex);
    pending->status = result;
    pending->list = std::move(found);
    pending->finished = true;
    pending->done.notify_one();
  }).detach();
  std::unique_lock lock(pending->mutex);
  for (;;) {
    // Wake at the next slice or at the deadline, whichever comes first: with the deadline 120 ms
    // away, the waits end at about 50, 100 and 120 ms.
    const auto until = std::min(SteadyClock::now() + kIdleSlice, deadline);
    if (pending->done.wait_until(lock, until, [&] { return pending->finished; })) break;
    // On a timeout the thread keeps running. Its result lands in pending, which is freed when the
    // thread drops the last reference.
    if (SteadyClock::now() >= deadline) return Failure{"cannot look up " + address.host + ": timed out"};
    if (idle) {
      // The lock is released around idle, so the thread can store its result while idle runs.
      lock.unlock();
      idle();
      lock.lock();
    }
  }
  status = pending->status;
  if (status != 0) return Failure{LookupFailure(address, status)};
  return AddressesOf(pending->list.get());
}

TcpAddress NumericAddressOf(const SocketAddress& address) {
  char host[NI_MAXHOST] = {};
  char service[NI_MAXSERV] = {};
  if (::getnameinfo(address.Get(), address.length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    // A failed conversion yields a default TcpAddress.
    return {};
  }
  return {host, std::atoi(service)};
}
