#include "platform/socket/connection.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace lantern {
namespace {

using namespace std::chrono_literals;

constexpr int kMaxUnreadBodies = 1024;

// The server's end, on loopback, with blocking calls that give up after a minute.
class Peer {
 public:
  Peer() : _listener(CheckSystemCall(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    CheckSystemCall(bind(_listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address));
    socklen_t size = sizeof address;
    CheckSystemCall(getsockname(_listener.Get(), reinterpret_cast<sockaddr*>(&address), &size));
    _port = ntohs(address.sin_port);
  }

  int GetPort() const { return _port; }
  void Listen() { CheckSystemCall(listen(_listener.Get(), 1)); }

  // The caller owns the descriptor.
  int Accept() {
    const int peer = CheckSystemCall(accept4(_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    const timeval limit{.tv_sec = 60};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    return peer;
  }

 private:
  FileDescriptor _listener;
  int _port = 0;
};

// Fewer bytes only at the end of the stream.
std::string ReadUpTo(int socket, size_t count) {
  std::string bytes(count, '\0');
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got = CheckSystemCall(recv(socket, bytes.data() + filled, count - filled, 0));
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

std::string Frame(std::string_view body) {
  std::string frame(Connection::kHeaderSize, '\0');
  frame += body;
  Connection::WriteHeader(frame);
  return frame;
}

std::string BodyNumber(int number) {
  return std::string(1 + number * 37 % 8000, static_cast<char>('a' + number % 26));
}

void Send(Mailbox& mailbox, std::string_view body) {
  std::unique_ptr<BufferedMessage> message = mailbox.msgFactory.Get();
  message->SetLength(Connection::kHeaderSize + body.size());
  const std::string frame = Frame(body);
  std::ranges::copy(frame, message->GetBytes().begin());
  mailbox.sendQueue.Push(std::move(message));
}

std::unique_ptr<Connection> ConnectTo(int port, Mailbox& mailbox) {
  auto connection = std::make_unique<Connection>(ADDRESSFAM::IPv4, mailbox);
  connection->Start({"127.0.0.1"}, port);
  return connection;
}

void AwaitStatus(const Connection& connection, Connection::Status status) {
  for (auto until = std::chrono::steady_clock::now() + 60s; connection.GetStatus() != status;) {
    ASSERT_LT(std::chrono::steady_clock::now(), until)
        << "status " << static_cast<int>(connection.GetStatus());
    std::this_thread::yield();
  }
}

// The peer sends more bodies than may wait unread while it reads what the client sends, and then hangs up.
TEST(ConnectionAcrossThreads, CarriesBothWaysAtOnceUntilThePeerCloses) {
  constexpr int kBodies = 3000;
  Peer peer;
  peer.Listen();
  Mailbox mailbox;
  const auto connection = ConnectTo(peer.GetPort(), mailbox);

  std::vector<size_t> lengthsAtPeer;
  std::jthread server([&] {
    const FileDescriptor socket(peer.Accept());
    std::jthread sender([&] {
      std::string stream;
      for (int i = 0; i < kBodies; ++i) stream += Frame(BodyNumber(i));
      ASSERT_EQ(send(socket.Get(), stream.data(), stream.size(), MSG_NOSIGNAL), std::ssize(stream));
    });
    while (lengthsAtPeer.size() < kBodies) {
      const std::string header = ReadUpTo(socket.Get(), Connection::kHeaderSize);
      ASSERT_EQ(header.size(), Connection::kHeaderSize);
      const size_t length = static_cast<uint8_t>(header[0]) | static_cast<uint8_t>(header[1]) << 8;
      ASSERT_EQ(ReadUpTo(socket.Get(), length).size(), length);
      lengthsAtPeer.push_back(length);
    }
    sender.join();
  });

  AwaitStatus(*connection, Connection::Status::Connected);
  int sent = 0;
  int received = 0;
  for (auto until = std::chrono::steady_clock::now() + 60s; received < kBodies;) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << received << " bodies arrived";
    if (sent < kBodies) {
      // The token changes under the send thread's feet; it only hides the bytes, and keeps their number.
      mailbox.scrambler.SetToken(sent % 3 ? u"" : u"ab");
      Send(mailbox, BodyNumber(sent++));
    }
    if (std::unique_ptr<BufferedMessage> message = mailbox.receiveQueue.TryTake()) {
      const std::span<const char> body = message->GetBytes();
      ASSERT_EQ(std::string(body.begin(), body.end()), BodyNumber(received++));
      mailbox.msgFactory.Put(std::move(message));
    }
  }
  AwaitStatus(*connection, Connection::Status::ClosedByPeer);
  EXPECT_FALSE(mailbox.receiveQueue.TryTake());
  server.join();
  ASSERT_EQ(lengthsAtPeer.size(), kBodies);
  for (int i = 0; i < kBodies; ++i) ASSERT_EQ(lengthsAtPeer[i], BodyNumber(i).size()) << i;
}

// Puts back what it took. True when the queue held at least `count`.
bool HoldsAtLeast(MessageQueue& queue, size_t count) {
  std::vector<std::unique_ptr<BufferedMessage>> taken;
  while (taken.size() < count) {
    std::unique_ptr<BufferedMessage> message = queue.TryTake();
    if (!message) break;
    taken.push_back(std::move(message));
  }
  const bool holds = taken.size() == count;
  for (auto& message : taken) queue.Push(std::move(message));
  return holds;
}

// The peer reads nothing and floods the client, which reads nothing either. Both threads of the connection
// wait when it ends, and the peer then sees the end of the stream.
TEST(ConnectionAcrossThreads, EndsAtOnceWhileBothThreadsWait) {
  Peer peer;
  peer.Listen();
  Mailbox mailbox;
  auto connection = ConnectTo(peer.GetPort(), mailbox);
  const FileDescriptor socket(peer.Accept());
  AwaitStatus(*connection, Connection::Status::Connected);

  std::jthread flood([&] {
    const std::string frame = Frame("flood");
    while (send(socket.Get(), frame.data(), frame.size(), MSG_NOSIGNAL) > 0) {
    }
  });
  constexpr int kOutgoing = 4000;
  for (int i = 0; i < kOutgoing; ++i) Send(mailbox, std::string(8000, 'x'));
  for (auto until = std::chrono::steady_clock::now() + 60s;
       !HoldsAtLeast(mailbox.receiveQueue, kMaxUnreadBodies) || !HoldsAtLeast(mailbox.sendQueue, 1);) {
    ASSERT_LT(std::chrono::steady_clock::now(), until);
    std::this_thread::yield();
  }

  connection.reset();
  // The client left bodies unread, so the system may end the stream with a reset. A time-out fails.
  for (ssize_t got = 1; got > 0;) {
    char bytes[1 << 16];
    got = recv(socket.Get(), bytes, sizeof bytes, 0);
    if (got < 0) {
      ASSERT_EQ(errno, ECONNRESET) << std::strerror(errno);
    }
  }
}

TEST(ConnectionAcrossThreads, ReportsAPortThatNobodyListensOn) {
  Peer bound;  // so that nothing else takes the port
  Mailbox mailbox;
  const auto connection = ConnectTo(bound.GetPort(), mailbox);
  AwaitStatus(*connection, Connection::Status::ConnectFailed);
}

}  // namespace
}  // namespace lantern
