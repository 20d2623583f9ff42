// What a socket client shares with the threads of its connections: message buffers, their queues and the
// token.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/socket/object_factory.h"

namespace lantern {

// A whole frame on its way out, or the body alone on its way in.
class BufferedMessage {
 public:
  static constexpr size_t MAX_BUFFER_SIZE = 8192;

  std::span<char> GetBytes() { return {_bytes.data(), _length}; }
  // The buffer only ever grows, and no further than needed, so that a flood of tiny frames takes little
  // memory.
  void SetLength(size_t length) {
    if (length > _bytes.size()) _bytes.resize(length);
    _length = length;
  }

  void Reset() {}
  void Dispose() {}

 private:
  std::vector<char> _bytes;
  size_t _length = 0;
};

// First in, first out, for any thread.
class MessageQueue {
 public:
  void Push(std::unique_ptr<BufferedMessage> message);
  // Null when the queue is empty.
  std::unique_ptr<BufferedMessage> TryTake();
  // Waits for a message. Null once the queue is empty and a stop was requested.
  std::unique_ptr<BufferedMessage> Take(std::stop_token stop);
  // Waits until fewer than `limit` messages are queued. False when a stop was requested first.
  bool WaitForRoom(size_t limit, std::stop_token stop);
  void Clear();

 private:
  std::unique_ptr<BufferedMessage> PopFront();

  std::mutex _mutex;
  std::condition_variable_any _filled;
  std::condition_variable_any _drained;
  std::deque<std::unique_ptr<BufferedMessage>> _messages;
};

// Hides outgoing bodies under a token that the main thread may replace at any time.
class Scrambler {
 public:
  // An empty token switches scrambling off.
  void SetToken(std::u16string token);
  // `counter` numbers the messages of a connection from 1.
  void Apply(std::span<char> body, uint32_t counter);

 private:
  std::mutex _mutex;
  std::u16string _token;
};

struct Mailbox {
  static constexpr int kPoolCapacity = 256;

  KObjectFactory<BufferedMessage> msgFactory{kPoolCapacity};
  MessageQueue sendQueue;
  MessageQueue receiveQueue;
  Scrambler scrambler;
};

}  // namespace lantern
