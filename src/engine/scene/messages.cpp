/*
 * Carries messages from any thread to scene objects through a queue guarded by a mutex. A frame
 * hook takes the whole queue in the Completions phase and delivers it in the order of sending.
 */
#include "engine/scene/messages.h"

#include <mutex>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/frame.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

struct Message {
  std::string objectName, method, text;
};

std::mutex queueMutex;
std::vector<Message> queue;

bool Deliver(const Message& message) {
  const Holon* receiver = Holon::Find(message.objectName);
  if (!receiver) return false;
  bool delivered = false;
  // Iterates over a copy, since a handler may add or destroy components. Those destroyed by an
  // earlier handler are skipped below.
  for (Component* component : std::vector(receiver->Components().begin(), receiver->Components().end())) {
    const Function* handler = component->GetKind().FindMessage(message.method);
    if (!handler || component->IsDestroyed()) continue;
    const Value arguments[] = {Value::Of(component), Value::BorrowedText(message.text)};
    RunGuarded([&] { (*handler)(arguments); });
    delivered = true;
  }
  return delivered;
}

void DeliverMessages() {
  std::vector<Message> messages;
  {
    const std::lock_guard lock(queueMutex);
    // Only the swap happens under the lock. A handler can therefore call SendMessage without a
    // deadlock, and its message waits for the next delivery.
    messages.swap(queue);
  }
  for (const Message& message : messages) {
    if (Deliver(message)) continue;
    EngineLog::Error(fmt::format("the message {} to {} has no receiver", message.method, message.objectName));
  }
}

const FrameHook kDelivery(FramePhase::Completions, &DeliverMessages);

}  // namespace

void SendMessage(std::string objectName, std::string method, std::string text) {
  const std::lock_guard lock(queueMutex);
  queue.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace lantern
