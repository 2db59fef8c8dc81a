#pragma once

// The HTTP server under the browser's two loopback ports: cpp-httplib's
// request handling over connections that this class accepts and holds.
//
// A connection takes no thread while its request comes in: one thread
// watches every connection until the request's header block is there
// whole, and only then hands it to a worker, which reads and answers that
// one request. So a client that sends its headers slowly holds a socket,
// never a worker, and it holds it only for a while:
//   - the header block must be complete within kHeaderSeconds of the
//     connection (or of the first byte of a later request on it);
//   - a client (the local user its socket belongs to) holds at most
//     pendingPerClient connections whose request is not yet answered, and
//     all clients together at most pendingTotal; past either, the oldest
//     such connection of that client (or of all) is closed, so that a new
//     connection whose request is there at once always gets served;
//   - a connection whose last request did not pass the server's checks is
//     closed after its answer; one that passed waits for its next request
//     at most kIdleSeconds, and at most idlePerClient of them are kept;
//   - connections from another user's process are refused outright, and so
//     are those whose user cannot be told (a client that sent its request
//     and left at once leaves no socket to ask about).
// A request passes the checks when the server's pre-routing handler calls
// MarkTrusted on the worker that serves it.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace ketrel::browser {

// Where the kernel's socket table is read: netlink's socket diagnostics,
// else (when they tell nothing) /proc/net/tcp; or one of them alone.
enum class PeerTable { kAny, kNetlink, kProc };

// The user that the peer socket of a loopback connection belongs to, or
// nothing when it cannot be told: the table cannot be read, or the peer's
// socket is no longer a process's open socket (reset, or closed and
// lingering as a closing connection that names no user).
std::optional<uid_t> PeerUid(int fd, PeerTable table = PeerTable::kAny);

// Whether PeerUid tells this process's own loopback connection as its own:
// where it cannot, every connection would be refused.
bool PeerUsersKnown();

class LoopbackServer : public httplib::Server {
 public:
  struct Limits {
    int workers = 4;
    int pendingPerClient = 16;
    int pendingTotal = 64;
    int idlePerClient = 16;
    std::chrono::milliseconds headerTime{10000};
    std::chrono::milliseconds idleTime{60000};
    std::chrono::milliseconds ioTime{10000};  // one read or write of a request being served
    std::size_t maxHeaderBytes = 16384;
  };

  // What the server holds now (for tests and measurements).
  struct Counts {
    std::size_t pending = 0;   // requests still coming in, or waiting for a worker
    std::size_t idle = 0;      // trusted connections waiting for their next request
    std::size_t serving = 0;   // requests a worker is on
    std::size_t closedEarly = 0;  // connections dropped for a limit or a deadline
    std::size_t refused = 0;      // connections of other users
  };

  explicit LoopbackServer(Limits limits);
  ~LoopbackServer() override;

  // Listens on `address` (a loopback address) and `port` (0: any free one);
  // false when it cannot.
  bool Listen(const std::string& address, int port);
  int port() const { return port_; }
  // Serves on threads of its own until Stop.
  void Start();
  // Closes every connection and ends the threads; a request being served
  // ends at its next read or write.
  void Stop();

  Counts counts() const;

  // Called by a handler on the worker thread: the request being served
  // passed the server's checks, so its connection may wait for another.
  static void MarkTrusted();

 private:
  struct Connection {
    int fd = -1;
    uid_t uid = static_cast<uid_t>(-1);
    bool trusted = false;  // the last request served passed the checks
    bool idle = false;     // waiting for the next request's first byte
    std::chrono::steady_clock::time_point since;
  };
  using Held = std::list<std::unique_ptr<Connection>>;

  void Watch();
  void Work();
  void Accept();
  void Readable(Held::iterator it);
  void Close(Held::iterator it, bool early);
  void Handoff(Held::iterator it);
  void MakeRoomFor(uid_t uid);
  void Expire(std::chrono::steady_clock::time_point now);
  int NextTimeout(std::chrono::steady_clock::time_point now) const;
  void TakeReturned();
  void Wake();

  Limits limits_;
  int listen_ = -1;
  int epoll_ = -1;
  int wake_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
  std::vector<std::thread> workers_;

  // The watcher's connections, oldest first (only the watcher touches them).
  Held held_;
  std::map<int, Held::iterator> byFd_;

  // Connections with a whole request, for the workers.
  mutable std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<std::unique_ptr<Connection>> queue_;
  std::set<int> serving_;  // fds a worker holds (to end them on Stop)
  std::vector<std::unique_ptr<Connection>> returned_;  // back from the workers
  std::size_t closedEarly_ = 0;
  std::size_t refused_ = 0;
  std::size_t heldPending_ = 0;  // mirrors of the watcher's counts, for counts()
  std::size_t heldIdle_ = 0;
};

}  // namespace ketrel::browser
