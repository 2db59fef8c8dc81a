#include "browser/loopback_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ketrel::browser {
namespace {

using namespace std::chrono_literals;

// A server with short deadlines: "/open" passes its checks, "/shut" does
// not, "/stream" answers a line every 50 ms until the client leaves.
struct Server {
  explicit Server(LoopbackServer::Limits limits) : server(limits) {
    server.Get("/open", [this](const httplib::Request&, httplib::Response& res) {
      ++opened;
      LoopbackServer::MarkTrusted();
      res.set_content("open", "text/plain");
    });
    server.Get("/shut", [](const httplib::Request&, httplib::Response& res) { res.set_content("shut", "text/plain"); });
    server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      LoopbackServer::MarkTrusted();
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(50ms);
        return sink.write("x\n", 2);
      });
    });
    EXPECT_TRUE(server.Listen("127.0.0.1", 0));
    server.Start();
  }
  ~Server() { server.Stop(); }
  // Waits until no request is coming in or being served.
  void Settle() {
    for (int i = 0; i < 200; ++i) {
      const LoopbackServer::Counts c = server.counts();
      if (c.pending == 0 && c.serving == 0) return;
      std::this_thread::sleep_for(10ms);
    }
  }
  LoopbackServer server;
  std::atomic<int> opened{0};  // requests that reached "/open"
};

LoopbackServer::Limits Short() {
  LoopbackServer::Limits l;
  l.workers = 2;
  l.pendingPerClient = 4;
  l.pendingTotal = 6;
  l.headerTime = 400ms;
  l.idleTime = 400ms;
  l.ioTime = 1000ms;
  return l;
}

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void Send(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

// What the server sent, waiting at most `wait` for the answer, and then a
// moment for the connection's end: "<open>" follows when it stayed open.
std::string Answer(int fd, std::chrono::milliseconds wait) {
  std::string got;
  auto until = std::chrono::steady_clock::now() + wait;
  bool whole = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return got + "<open>";
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return got;
    got.append(buf, static_cast<std::size_t>(n));
    const std::size_t head = got.find("\r\n\r\n");
    const std::size_t length = got.find("Content-Length: ");
    if (!whole && head != std::string::npos && length != std::string::npos &&
        got.size() >= head + 4 + std::stoul(got.substr(length + 16))) {
      whole = true;
      until = std::chrono::steady_clock::now() + 150ms;
    }
  }
}

bool Closed(int fd, std::chrono::milliseconds wait) { return Answer(fd, wait).find("<open>") == std::string::npos; }

// A loopback connection with both its ends in this process.
struct Pair {
  Pair() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(listener, 1), 0);
    EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n), 0);
    client = Connect(ntohs(a.sin_port));
    accepted = ::accept(listener, nullptr, nullptr);
  }
  ~Pair() {
    for (int fd : {client, accepted, listener})
      if (fd >= 0) ::close(fd);
  }
  int listener = -1, client = -1, accepted = -1;
};

constexpr PeerTable kTables[] = {PeerTable::kAny, PeerTable::kNetlink, PeerTable::kProc};

TEST(LoopbackServer, APeersUserIsKnown) {
  for (const PeerTable table : kTables) {
    Pair p;
    ASSERT_GE(p.accepted, 0);
    EXPECT_EQ(PeerUid(p.accepted, table), std::optional<uid_t>(::getuid())) << static_cast<int>(table);
    EXPECT_EQ(PeerUid(p.listener, table), std::nullopt) << static_cast<int>(table);
  }
}

// A peer that has left cannot be told: a reset leaves no socket to ask
// about, and a closed one lingers only as the kernel's record of a closing
// connection, which names no user (it reads as root's).
TEST(LoopbackServer, APeerThatHasLeftHasNoUser) {
  for (const PeerTable table : kTables) {
    for (const bool reset : {false, true}) {
      Pair p;
      ASSERT_GE(p.accepted, 0);
      if (reset) {
        const linger now{1, 0};
        ::setsockopt(p.client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
      }
      ::close(p.client);
      p.client = -1;
      std::this_thread::sleep_for(50ms);
      EXPECT_EQ(PeerUid(p.accepted, table), std::nullopt) << (reset ? "reset" : "closed") << ", table "
                                                          << static_cast<int>(table);
    }
  }
}

// Another user's client that leaves at once after sending its request, by a
// reset or a close, is gone before the server can ask whose it was: its
// request is refused all the same, never served.
TEST(LoopbackServer, AnotherUsersRequestIsRefusedThoughItsSocketIsGone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  Server s(Short());
  const int port = s.server.port();
  constexpr int kTries = 25;
  for (const bool reset : {true, false}) {
    const int before = s.opened.load();
    const pid_t child = ::fork();
    if (child == 0) {
      // Only system calls here: the parent has threads.
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      static constexpr char kRequest[] = "GET /open HTTP/1.1\r\nHost: x\r\n\r\n";
      for (int i = 0; i < kTries; ++i) {
        const int fd = Connect(port);
        if (fd < 0) ::_exit(3);
        if (reset) {
          const linger now{1, 0};
          ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL);
        ::close(fd);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::this_thread::sleep_for(100ms);
    s.Settle();
    EXPECT_EQ(s.opened.load() - before, 0) << (reset ? "reset" : "closed") << ": another user's requests were served";
  }
  // The user's own requests are served as ever.
  const int own = Connect(port);
  Send(own, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(Answer(own, 1000ms).find("200 OK"), std::string::npos);
  ::close(own);
}

TEST(LoopbackServer, AHeaderSentSlowlyIsCutOffAtItsDeadline) {
  Server s(Short());
  const int fd = Connect(s.server.port());
  ASSERT_GE(fd, 0);
  // A byte every 100 ms never lets a read time out; the deadline of the
  // whole header block ends it all the same.
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  for (const char c : std::string("GET /open HTTP/1.1\r\nHost: x")) {
    Send(fd, std::string(1, c));
    if (Closed(fd, 100ms)) {
      closed = true;
      break;
    }
  }
  EXPECT_TRUE(closed);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 350ms);
  EXPECT_LT(took, 2000ms);
  EXPECT_EQ(s.server.counts().serving, 0u);
  ::close(fd);
}

TEST(LoopbackServer, AClientHoldsFewWaitingConnectionsAndTheOldestGoFirst) {
  Server s(Short());
  std::vector<int> fds;
  for (int i = 0; i < 10; ++i) {
    fds.push_back(Connect(s.server.port()));
    Send(fds.back(), "GET /open HTTP/1.1\r\n");
  }
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(s.server.counts().pending, 4u);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Closed(fds[static_cast<std::size_t>(i)], 200ms)) << i;
  for (int i = 6; i < 10; ++i) EXPECT_FALSE(Closed(fds[static_cast<std::size_t>(i)], 10ms)) << i;
  // A request that comes whole is served however many wait.
  const int fresh = Connect(s.server.port());
  Send(fresh, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(Answer(fresh, 1000ms).find("200 OK"), std::string::npos);
  for (int fd : fds) ::close(fd);
  ::close(fresh);
}

TEST(LoopbackServer, OnlyATrustedConnectionWaitsForAnotherRequest) {
  Server s(Short());
  const int trusted = Connect(s.server.port());
  Send(trusted, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
  const std::string first = Answer(trusted, 1000ms);
  EXPECT_NE(first.find("200 OK"), std::string::npos) << first;
  EXPECT_NE(first.find("<open>"), std::string::npos) << first;
  Send(trusted, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(Answer(trusted, 1000ms).find("200 OK"), std::string::npos);
  // Idle past its time, it goes.
  EXPECT_TRUE(Closed(trusted, 1500ms));
  ::close(trusted);

  const int other = Connect(s.server.port());
  Send(other, "GET /shut HTTP/1.1\r\nHost: x\r\n\r\n");
  const std::string answer = Answer(other, 1000ms);
  EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("<open>"), std::string::npos) << answer;
  ::close(other);
}

TEST(LoopbackServer, AnotherUsersConnectionIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  Server s(Short());
  const int port = s.server.port();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = Connect(port);
    if (fd < 0) ::_exit(3);
    Send(fd, "GET /open HTTP/1.1\r\nHost: x\r\n\r\n");
    ::_exit(Answer(fd, 1000ms).empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user got an answer";
  EXPECT_EQ(s.server.counts().refused, 1u);
}

TEST(LoopbackServer, StopEndsAStreamAndTheWaitingConnectionsAtOnce) {
  auto s = std::make_unique<Server>(Short());
  std::vector<int> fds;
  for (int i = 0; i < 4; ++i) {
    fds.push_back(Connect(s->server.port()));
    Send(fds.back(), "GET /op");
  }
  const int stream = Connect(s->server.port());
  Send(stream, "GET /stream HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(Answer(stream, 1000ms).find("200 OK"), std::string::npos);
  const auto start = std::chrono::steady_clock::now();
  s.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
  for (int fd : fds) {
    EXPECT_TRUE(Closed(fd, 100ms));
    ::close(fd);
  }
  ::close(stream);
}

}  // namespace
}  // namespace ketrel::browser
