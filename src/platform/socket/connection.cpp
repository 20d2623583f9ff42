/*
 * Runs one non-blocking TCP connection on two threads. The receive thread completes the connect,
 * starts the send thread, then cuts the incoming bytes into frames for the receive queue, while
 * the send thread takes frames from the send queue, scrambles their bodies and writes them out.
 * Each wait on the socket also watches an eventfd that the destructor makes readable, so closing
 * can interrupt it. The owner learns the outcome by reading the atomic status.
 */
#include "platform/socket/connection.h"

#include <algorithm>

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include "core/logger.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

// More than the longest frame, so that one that is too long can be skipped whole.
constexpr size_t BUFFER_SIZE = 102400;
constexpr int kMaxPort = 65535;
// Bodies that the scripts have not read yet. Beyond these the rest waits in the network, and the server
// has to wait too, rather than the client holding whatever a flood brings.
constexpr size_t kMaxUnreadBodies = 1024;

// Without the casts to uint8_t a byte from 0x80 up could extend its sign over the other half. The
// bytes 2C 01 give 300.
uint16_t ReadShort(const char* bytes) {
  return static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8;
}

// Must be asked right after the call, while errno still belongs to it.
bool ShouldRetry(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EINTR); }

int OpenSocket(ADDRESSFAM family) {
  return CheckSystemCall(socket(ToSystemFamily(family), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

}  // namespace

Connection::Connection(ADDRESSFAM family, Mailbox& mailbox)
    : _mailbox(mailbox), _socket(OpenSocket(family)), _closing(CheckSystemCall(eventfd(0, EFD_CLOEXEC))) {
  // Messages are small, and the player waits for each.
  const int on = 1;
  setsockopt(_socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void Connection::Start(const HostAddress& address, int port) {
  // Connecting comes before the thread, so that a failure is thrown to the caller and leaves no
  // thread to join.
  StartConnect(address, port);
  _threadReceive = std::jthread([this](std::stop_token stop) { Run(stop); });
}

Connection::~Connection() {
  // A connection that never started has no thread to end.
  if (!_threadReceive.joinable()) return;
  // The stop request wakes a wait on the receive queue, the eventfd a wait in poll; the thread may
  // be in either. Nobody reads the eventfd, so it stays readable for the send thread too.
  _threadReceive.request_stop();
  eventfd_write(_closing.Get(), 1);
  // Only after this join is it certain whether there is a send thread, which then stops and joins by itself.
  _threadReceive.join();
}

void Connection::WriteHeader(std::span<char> frame) {
  const size_t length = frame.size() - kHeaderSize;
  // Low byte first: a body of 300 bytes gives 2C 01.
  frame[0] = static_cast<char>(length);
  frame[1] = static_cast<char>(length >> 8);
}

void Connection::StartConnect(const HostAddress& address, int port) {
  const addrinfo hints{.ai_family = ToSystemFamily(address.family), .ai_socktype = SOCK_STREAM};
  addrinfo* target = nullptr;
  if (port < 0 || port > kMaxPort ||
      getaddrinfo(address.text.c_str(), std::to_string(port).c_str(), &hints, &target)) {
    throw std::system_error(std::make_error_code(std::errc::address_not_available));
  }
  const ScopeExit release([target] { freeaddrinfo(target); });
  const int result = connect(_socket.Get(), target->ai_addr, target->ai_addrlen);
  // EINPROGRESS is the usual answer of a non-blocking socket; FinishConnect collects the real
  // outcome.
  if (result < 0 && errno != EINPROGRESS) CheckSystemCall(result);
}

bool Connection::WaitUntil(short event) const {
  pollfd watched[] = {{_closing.Get(), POLLIN, 0}, {_socket.Get(), event, 0}};
  int result = 0;
  do {
    result = poll(watched, std::size(watched), -1);
  } while (ShouldRetry(result));
  CheckSystemCall(result);
  // Closing wins even if the socket is ready as well. An error on the socket also ends the wait
  // with true, and the caller's next system call reports it.
  return watched[0].revents == 0;
}

void Connection::Run(std::stop_token stop) {
  if (!FinishConnect()) return;
  try {
    // This lambda's stop token belongs to the send thread itself, so stopping the receive thread
    // does not stop it.
    _threadSend = std::jthread([this](std::stop_token stop) { SendDataThread(stop); });
    ReceiveDataThread(stop);
  } catch (const std::exception& error) {
    Logger::Excepation("socket recv thread", error);
    _status = Status::ThreadFailed;
  }
}

bool Connection::FinishConnect() {
  try {
    if (!WaitUntil(POLLOUT)) return false;
    int failure = 0;
    socklen_t size = sizeof failure;
    // A failed connect makes the socket writable too, so only SO_ERROR tells success from failure.
    CheckSystemCall(getsockopt(_socket.Get(), SOL_SOCKET, SO_ERROR, &failure, &size));
    if (failure) throw std::system_error(failure, std::generic_category());
  } catch (const std::exception& error) {
    Logger::Excepation("luasocket connect callback", error);
    _status = Status::ConnectFailed;
    return false;
  }
  // Clearing must come before the status changes: once the main thread sees Connected it may queue
  // frames, and those must not be lost.
  _mailbox.sendQueue.Clear();
  _mailbox.receiveQueue.Clear();
  _status = Status::Connected;
  return true;
}

void Connection::ReceiveDataThread(std::stop_token stop) {
  std::vector<char> buffer(BUFFER_SIZE);
  size_t filled = 0;
  while (_mailbox.receiveQueue.WaitForRoom(kMaxUnreadBodies, stop) && WaitUntil(POLLIN)) {
    // There is always room here: an incomplete frame is at most 65536 bytes, which leaves 36864
    // free. A count of 0 therefore means that the peer closed.
    const ssize_t count = recv(_socket.Get(), buffer.data() + filled, buffer.size() - filled, 0);
    if (ShouldRetry(count)) continue;
    if (CheckSystemCall(count) == 0) {
      _status = Status::ClosedByPeer;
      return;
    }
    filled += count;
    const size_t framed = QueueFrames({buffer.data(), filled});
    // Moves the start of an incomplete frame to the front, where the next read continues it.
    std::shift_left(buffer.begin(), buffer.begin() + filled, framed);
    filled -= framed;
  }
}

// Returns how many bytes belonged to complete frames.
size_t Connection::QueueFrames(std::span<const char> bytes) {
  size_t at = 0;
  while (bytes.size() - at >= kHeaderSize) {
    const size_t length = ReadShort(&bytes[at]);
    // With 03 00 a b c 05 00, the first frame ends at 5; the second would need 12 bytes of the 7,
    // so 5 is returned.
    if (at + kHeaderSize + length > bytes.size()) break;
    const std::span<const char> body = bytes.subspan(at + kHeaderSize, length);
    if (length <= BufferedMessage::MAX_BUFFER_SIZE) {
      std::unique_ptr<BufferedMessage> message = _mailbox.msgFactory.Get();
      message->SetLength(length);
      std::ranges::copy(body, message->GetBytes().begin());
      _mailbox.receiveQueue.Push(std::move(message));
    } else {
      // Reading two bytes is in range, as this branch has a body of more than 8192.
      const auto id = static_cast<int16_t>(ReadShort(body.data()));
      Logger::Error("Socket recv pack too large by length ", length, " id ", id);
    }
    at += kHeaderSize + length;
  }
  return at;
}

void Connection::SendDataThread(std::stop_token stop) {
  try {
    uint32_t counter = 0;
    while (std::unique_ptr<BufferedMessage> message = _mailbox.sendQueue.Take(stop)) {
      // Scrambling changes the message in place, so it happens once, before any partial send. The
      // header stays readable, and the count starts at 1 again with each connection's thread.
      _mailbox.scrambler.Apply(message->GetBytes().subspan(kHeaderSize), ++counter);
      if (!SendAll(message->GetBytes())) return;
      _mailbox.msgFactory.Put(std::move(message));
    }
  } catch (const std::exception& error) {
    if (stop.stop_requested()) return;
    Logger::Error(" 2 exception Socket error", error.what());
    _status = Status::ThreadFailed;
  }
}

bool Connection::SendAll(std::span<const char> bytes) const {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would end the process.
    const ssize_t count = send(_socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (!ShouldRetry(count)) {
      // The system may take only part: of 100 bytes with 60 taken, the loop goes on with the last
      // 40.
      bytes = bytes.subspan(CheckSystemCall(count));
    } else if (!WaitUntil(POLLOUT)) {
      return false;
    }
  }
  return true;
}

}  // namespace lantern
