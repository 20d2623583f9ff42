// One TCP connection to the game server, with its receive thread and its send thread.
//
// Both directions carry frames: a 16-bit little-endian length, then that many bytes of body.
#pragma once

#include <atomic>
#include <thread>

#include "platform/file_descriptor.h"
#include "platform/socket/address.h"
#include "platform/socket/mailbox.h"

namespace lantern {

// The threads sleep in the kernel until there is work. They report through the status and the mailbox alone.
class Connection {
 public:
  static constexpr size_t kHeaderSize = 2;

  enum class Status {
    Connecting,
    ConnectFailed,
    Connected,
    ClosedByPeer,
    ThreadFailed,
  };

  // Opens the socket; throws std::system_error when that is impossible. The mailbox must outlive the
  // connection. Its queues are emptied when the connect succeeds.
  Connection(ADDRESSFAM family, Mailbox& mailbox);
  // Ends both threads without waiting for the peer. Queued frames leave if the system takes them at once.
  ~Connection();

  // Starts connecting, once; throws std::system_error when that is impossible.
  void Start(const HostAddress& address, int port);

  Status GetStatus() const { return _status; }

  // Writes the length into the first two bytes of a frame.
  static void WriteHeader(std::span<char> frame);

 private:
  void StartConnect(const HostAddress& address, int port);
  // False when the connection is being closed.
  bool WaitUntil(short event) const;

  void Run(std::stop_token stop);
  bool FinishConnect();
  void ReceiveDataThread(std::stop_token stop);
  size_t QueueFrames(std::span<const char> bytes);
  void SendDataThread(std::stop_token stop);
  bool SendAll(std::span<const char> bytes) const;

  Mailbox& _mailbox;
  const FileDescriptor _socket;
  const FileDescriptor _closing;  // readable once the destructor runs
  std::atomic<Status> _status = Status::Connecting;
  std::jthread _threadSend;  // started by the receive thread
  std::jthread _threadReceive;
};

}  // namespace lantern
