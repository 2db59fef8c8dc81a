// Connections of the browser's loopback servers: accepted, watched until
// their request is whole, served by a worker, and closed or kept by the
// rules of loopback_server.h.

#include "browser/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace ketrel::browser {

namespace {

using Clock = std::chrono::steady_clock;

thread_local bool tTrusted = false;

// What the kernel's socket table says of the peer's socket: its user while
// it is still a process's open socket, else nothing. A peer that has left
// is not: after a reset the table has no such socket, and a closed one
// lingers as a record of the closing connection that names no user (its
// uid reads 0, root's) and belongs to no file (inode 0), which is how it is
// told apart.

// From the socket diagnostics of netlink, for the one socket whose local
// end is the peer's and whose remote end is ours.
std::optional<uid_t> PeerUidByNetlink(const sockaddr_in& local, const sockaddr_in& peer) {
  std::optional<uid_t> uid;
  const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (nl < 0) return uid;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } ask{};
  ask.header.nlmsg_len = sizeof ask;
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST;
  ask.request.sdiag_family = AF_INET;
  ask.request.sdiag_protocol = IPPROTO_TCP;
  ask.request.idiag_states = ~0u;
  ask.request.id.idiag_sport = peer.sin_port;
  ask.request.id.idiag_dport = local.sin_port;
  ask.request.id.idiag_src[0] = peer.sin_addr.s_addr;
  ask.request.id.idiag_dst[0] = local.sin_addr.s_addr;
  ask.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
  ask.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  timeval wait{0, 200000};
  ::setsockopt(nl, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  if (::sendto(nl, &ask, sizeof ask, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
      static_cast<ssize_t>(sizeof ask)) {
    alignas(nlmsghdr) char answer[4096];
    const ssize_t n = ::recv(nl, answer, sizeof answer, 0);
    if (n > 0) {
      auto* h = reinterpret_cast<nlmsghdr*>(answer);
      if (NLMSG_OK(h, static_cast<unsigned>(n)) && h->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
          h->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
        const auto* m = reinterpret_cast<const inet_diag_msg*>(NLMSG_DATA(h));
        if (m->idiag_inode != 0) uid = static_cast<uid_t>(m->idiag_uid);
      }
    }
  }
  ::close(nl);
  return uid;
}

// The same from /proc/net/tcp, where the socket table is a text.
std::optional<uid_t> PeerUidByProc(const sockaddr_in& local, const sockaddr_in& peer) {
  char want[64];
  // The table prints addresses as the kernel holds them and ports in host order.
  std::snprintf(want, sizeof want, "%08X:%04X %08X:%04X", static_cast<unsigned>(peer.sin_addr.s_addr),
                ntohs(peer.sin_port), static_cast<unsigned>(local.sin_addr.s_addr), ntohs(local.sin_port));
  std::ifstream table("/proc/net/tcp");
  std::string line;
  while (std::getline(table, line)) {
    const std::size_t at = line.find(want);
    if (at == std::string::npos) continue;
    // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...
    char state[8], queues[40], timer[40];
    unsigned retransmits = 0;
    unsigned long uid = 0, inode = 0;
    int timeout = 0;
    if (std::sscanf(line.c_str() + at + std::strlen(want), " %7s %39s %39s %x %lu %d %lu", state, queues, timer,
                    &retransmits, &uid, &timeout, &inode) == 7 &&
        inode != 0)
      return static_cast<uid_t>(uid);
    return std::nullopt;
  }
  return std::nullopt;
}

// The stream a request is read from and answered on: a socket whose reads
// and writes each wait at most `io`, and fail at once when the server stops.
class SocketStream final : public httplib::Stream {
 public:
  SocketStream(int fd, std::chrono::milliseconds io) : fd_(fd), io_(static_cast<int>(io.count())) {}
  bool is_readable() const override { return Wait(POLLIN); }
  bool is_writable() const override { return Wait(POLLOUT); }
  ssize_t read(char* ptr, size_t size) override {
    for (;;) {
      const ssize_t n = ::recv(fd_, ptr, size, MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN)) return -1;
    }
  }
  ssize_t write(const char* ptr, size_t size) override {
    for (;;) {
      const ssize_t n = ::send(fd_, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLOUT)) return -1;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  bool Wait(short what) const {
    pollfd p{fd_, what, 0};
    int r;
    do r = ::poll(&p, 1, io_);
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & what) != 0 && (p.revents & (POLLERR | POLLNVAL)) == 0;
  }
  void Address(bool remote, std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    const int r = remote ? ::getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &n)
                         : ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    char text[INET_ADDRSTRLEN] = {};
    if (r == 0 && ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) != nullptr) {
      ip = text;
      port = ntohs(a.sin_port);
    }
  }

  int fd_;
  int io_;
};

}  // namespace

std::optional<uid_t> PeerUid(int fd, PeerTable table) {
  sockaddr_in local{}, peer{};
  socklen_t n = sizeof local, m = sizeof peer;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) != 0 ||
      ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &m) != 0 || local.sin_family != AF_INET ||
      peer.sin_family != AF_INET)
    return std::nullopt;
  if (table == PeerTable::kProc) return PeerUidByProc(local, peer);
  std::optional<uid_t> uid = PeerUidByNetlink(local, peer);
  // Both readings fail closed, so asking the second after the first found
  // nothing never lets a peer in that the first kept out.
  if (uid || table == PeerTable::kNetlink) return uid;
  return PeerUidByProc(local, peer);
}

bool PeerUsersKnown() {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int accepted = -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bool known = false;
  if (listener >= 0 && client >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::listen(listener, 1) == 0 && ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n) == 0 &&
      ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      (accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
    known = PeerUid(accepted) == ::getuid();
  for (int fd : {accepted, client, listener})
    if (fd >= 0) ::close(fd);
  return known;
}

LoopbackServer::LoopbackServer(Limits limits) : limits_(limits) {
  // The answer says what becomes of its connection.
  set_keep_alive_timeout(std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTime).count()));
  set_keep_alive_max_count(1000);
  set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    if (!tTrusted && res.get_header_value("Connection") != "close") res.set_header("Connection", "close");
  });
}

LoopbackServer::~LoopbackServer() {
  Stop();
  for (int fd : {listen_, epoll_, wake_})
    if (fd >= 0) ::close(fd);
}

bool LoopbackServer::Listen(const std::string& address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) return false;
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_ < 0) return false;
  const int yes = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  socklen_t n = sizeof a;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 128) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    ::close(listen_);
    listen_ = -1;
    return false;
  }
  port_ = ntohs(a.sin_port);
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_ < 0 || wake_ < 0) return false;
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.fd = listen_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &e);
  e.data.fd = wake_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
  // The library ends a streamed answer once its server socket is gone.
  svr_sock_ = listen_;
  return true;
}

void LoopbackServer::Start() {
  if (listen_ < 0 || watcher_.joinable()) return;
  watcher_ = std::thread([this] { Watch(); });
  for (int i = 0; i < std::max(1, limits_.workers); ++i) workers_.emplace_back([this] { Work(); });
}

void LoopbackServer::Stop() {
  if (stopping_.exchange(true)) return;
  svr_sock_ = INVALID_SOCKET;
  Wake();
  if (watcher_.joinable()) watcher_.join();
  {
    std::lock_guard lock(queueMutex_);
    for (int fd : serving_) ::shutdown(fd, SHUT_RDWR);
    for (auto& c : queue_) ::close(c->fd);
    queue_.clear();
  }
  queueReady_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  for (auto& c : held_) ::close(c->fd);
  held_.clear();
  byFd_.clear();
  for (auto& c : returned_) ::close(c->fd);
  returned_.clear();
}

LoopbackServer::Counts LoopbackServer::counts() const {
  std::lock_guard lock(queueMutex_);
  Counts c;
  c.pending = heldPending_ + queue_.size();
  c.idle = heldIdle_;
  c.serving = serving_.size();
  c.closedEarly = closedEarly_;
  c.refused = refused_;
  return c;
}

void LoopbackServer::MarkTrusted() { tTrusted = true; }

void LoopbackServer::Wake() {
  if (wake_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = ::write(wake_, &one, sizeof one);
}

void LoopbackServer::Watch() {
  epoll_event events[64];
  while (!stopping_) {
    const int n = ::epoll_wait(epoll_, events, 64, NextTimeout(Clock::now()));
    for (int i = 0; i < n && !stopping_; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listen_) {
        Accept();
      } else if (fd == wake_) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t ignored = ::read(wake_, &count, sizeof count);
        TakeReturned();
      } else if (auto it = byFd_.find(fd); it != byFd_.end()) {
        Readable(it->second);
      }
    }
    Expire(Clock::now());
    std::lock_guard lock(queueMutex_);
    heldIdle_ = static_cast<std::size_t>(std::count_if(held_.begin(), held_.end(), [](auto& c) { return c->idle; }));
    heldPending_ = held_.size() - heldIdle_;
  }
}

void LoopbackServer::Accept() {
  for (;;) {
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      // Out of descriptors: the queue of the listening socket waits a
      // moment rather than spinning this thread.
      if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return;
    }
    // A peer whose user cannot be told is refused like another user's: it
    // may be one that sent its request and left before it could be asked.
    const std::optional<uid_t> uid = PeerUid(fd);
    if (!uid || *uid != ::getuid()) {
      ::close(fd);
      std::lock_guard lock(queueMutex_);
      ++refused_;
      continue;
    }
    MakeRoomFor(*uid);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->uid = *uid;
    c->since = Clock::now();
    // Edge-triggered: the request is only peeked at, so its bytes stay
    // readable; a new event means new bytes.
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    e.data.fd = fd;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0) {
      ::close(fd);
      continue;
    }
    held_.push_back(std::move(c));
    byFd_[fd] = std::prev(held_.end());
  }
}

void LoopbackServer::MakeRoomFor(uid_t uid) {
  auto oldestPending = [&](bool sameClient) {
    return std::find_if(held_.begin(), held_.end(),
                        [&](const auto& c) { return !c->idle && (!sameClient || c->uid == uid); });
  };
  auto pendingOf = [&](bool sameClient) {
    return std::count_if(held_.begin(), held_.end(),
                         [&](const auto& c) { return !c->idle && (!sameClient || c->uid == uid); });
  };
  while (pendingOf(true) >= std::max(1, limits_.pendingPerClient)) Close(oldestPending(true), true);
  while (pendingOf(false) >= std::max(1, limits_.pendingTotal)) Close(oldestPending(false), true);
}

void LoopbackServer::Readable(Held::iterator it) {
  Connection& c = **it;
  std::vector<char> peek(limits_.maxHeaderBytes + 1);
  ssize_t n;
  do n = ::recv(c.fd, peek.data(), peek.size(), MSG_PEEK | MSG_DONTWAIT);
  while (n < 0 && errno == EINTR);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return Close(it, false);
  if (n < 0) return;
  if (c.idle) {
    // The next request has begun: from now on it has the time of a new one.
    c.idle = false;
    c.since = Clock::now();
    held_.splice(held_.end(), held_, it);
  }
  static constexpr char kEnd[] = "\r\n\r\n";
  if (std::search(peek.begin(), peek.begin() + n, kEnd, kEnd + 4) != peek.begin() + n) return Handoff(it);
  if (static_cast<std::size_t>(n) > limits_.maxHeaderBytes) {
    static constexpr char kTooLarge[] =
        "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    [[maybe_unused]] ssize_t ignored = ::send(c.fd, kTooLarge, sizeof kTooLarge - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    Close(it, true);
  }
}

void LoopbackServer::Close(Held::iterator it, bool early) {
  if (it == held_.end()) return;
  ::close((*it)->fd);
  byFd_.erase((*it)->fd);
  held_.erase(it);
  if (early) {
    std::lock_guard lock(queueMutex_);
    ++closedEarly_;
  }
}

void LoopbackServer::Handoff(Held::iterator it) {
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, (*it)->fd, nullptr);
  std::unique_ptr<Connection> c = std::move(*it);
  byFd_.erase(c->fd);
  held_.erase(it);
  {
    std::lock_guard lock(queueMutex_);
    // More whole requests than the workers will see soon: the newest waits
    // no longer (its client may try again).
    if (queue_.size() >= static_cast<std::size_t>(limits_.pendingTotal) * 4) {
      ::close(c->fd);
      ++closedEarly_;
      return;
    }
    queue_.push_back(std::move(c));
  }
  queueReady_.notify_one();
}

void LoopbackServer::TakeReturned() {
  std::vector<std::unique_ptr<Connection>> back;
  {
    std::lock_guard lock(queueMutex_);
    back.swap(returned_);
  }
  for (auto& c : back) {
    const uid_t uid = c->uid;
    while (std::count_if(held_.begin(), held_.end(), [&](auto& h) { return h->idle && h->uid == uid; }) >=
           std::max(1, limits_.idlePerClient))
      Close(std::find_if(held_.begin(), held_.end(), [&](auto& h) { return h->idle && h->uid == uid; }), false);
    c->idle = true;
    c->since = Clock::now();
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    e.data.fd = c->fd;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &e) != 0) {
      ::close(c->fd);
      continue;
    }
    const int fd = c->fd;
    held_.push_back(std::move(c));
    byFd_[fd] = std::prev(held_.end());
  }
}

void LoopbackServer::Expire(Clock::time_point now) {
  for (auto it = held_.begin(); it != held_.end();) {
    const Connection& c = **it;
    const auto limit = c.idle ? limits_.idleTime : limits_.headerTime;
    auto next = std::next(it);
    if (now - c.since >= limit) Close(it, !c.idle);
    it = next;
  }
}

int LoopbackServer::NextTimeout(Clock::time_point now) const {
  auto soonest = std::chrono::milliseconds(1000);
  for (const auto& c : held_) {
    const auto limit = c->idle ? limits_.idleTime : limits_.headerTime;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->since + limit - now);
    soonest = std::min(soonest, std::max(left, std::chrono::milliseconds(0)));
  }
  return static_cast<int>(soonest.count()) + 1;
}

void LoopbackServer::Work() {
  for (;;) {
    std::unique_ptr<Connection> c;
    {
      std::unique_lock lock(queueMutex_);
      queueReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      c = std::move(queue_.front());
      queue_.pop_front();
      serving_.insert(c->fd);
    }
    tTrusted = false;
    SocketStream stream(c->fd, limits_.ioTime);
    bool closed = false;
    const bool ok = process_request(stream, false, closed, nullptr);
    const bool keep = ok && !closed && tTrusted && !stopping_;
    {
      std::lock_guard lock(queueMutex_);
      serving_.erase(c->fd);
      if (keep) {
        c->trusted = true;
        returned_.push_back(std::move(c));
      }
    }
    if (c) ::close(c->fd);
    if (keep) Wake();
  }
}

}  // namespace ketrel::browser
