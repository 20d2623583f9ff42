// Messages from outside, addressed to a scene object by name.
#pragma once

#include <string>

namespace lantern {

// Queues the message; any thread may call this. In the next frame it reaches every component of the object
// whose description has a Message of that name. A message without a receiver is logged.
void SendMessage(std::string objectName, std::string method, std::string text);

}  // namespace lantern
