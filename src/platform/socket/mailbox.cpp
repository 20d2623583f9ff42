/*
 * Passes messages between the main thread and the connection threads. Each queue guards its list
 * with one mutex and has two conditions, one for arriving messages and one for freed room. The
 * scrambler has a lock of its own.
 */
#include "platform/socket/mailbox.h"

namespace lantern {

void MessageQueue::Push(std::unique_ptr<BufferedMessage> message) {
  const std::lock_guard lock(_mutex);
  _messages.push_back(std::move(message));
  _filled.notify_one();
}

std::unique_ptr<BufferedMessage> MessageQueue::TryTake() {
  const std::lock_guard lock(_mutex);
  return PopFront();
}

std::unique_ptr<BufferedMessage> MessageQueue::Take(std::stop_token stop) {
  std::unique_lock lock(_mutex);
  // A stop request also ends the wait, but messages still queued are handed out first.
  _filled.wait(lock, stop, [this] { return !_messages.empty(); });
  return PopFront();
}

bool MessageQueue::WaitForRoom(size_t limit, std::stop_token stop) {
  std::unique_lock lock(_mutex);
  return _drained.wait(lock, stop, [this, limit] { return _messages.size() < limit; });
}

void MessageQueue::Clear() {
  const std::lock_guard lock(_mutex);
  _messages.clear();
  _drained.notify_all();
}

// Callers must already hold the mutex.
std::unique_ptr<BufferedMessage> MessageQueue::PopFront() {
  if (_messages.empty()) return nullptr;
  std::unique_ptr<BufferedMessage> message = std::move(_messages.front());
  _messages.pop_front();
  _drained.notify_all();
  return message;
}

void Scrambler::SetToken(std::u16string token) {
  const std::lock_guard lock(_mutex);
  _token = std::move(token);
}

void Scrambler::Apply(std::span<char> body, uint32_t counter) {
  const std::lock_guard lock(_mutex);
  if (_token.empty()) return;
  // The server expects the first byte under the token's second unit.
  size_t unit = 0;
  for (char& byte : body) {
    // A token of three units is used in the order 1, 2, 0, 1; a single unit is used for every
    // byte.
    if (++unit == _token.size()) unit = 0;
    // Only the low byte of the product is kept.
    byte ^= static_cast<char>(_token[unit] * counter);
  }
}

}  // namespace lantern
