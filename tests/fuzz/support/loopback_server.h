// A loopback server for the fuzz targets that play a hostile peer: it answers every connection with what the
// case gives for the request that came, then closes it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace lantern::fuzz {

class LoopbackServer {
 public:
  // Listens on an ephemeral port of 127.0.0.1, and serves from a thread of its own for the life of the
  // process.
  LoopbackServer();

  // Takes what the peer sent within a moment, and gives the whole answer.
  using Responder = std::function<std::string(std::string_view request)>;

  int GetPort() const { return _port; }
  void SetReply(std::string_view reply);
  void SetResponder(Responder responder);

 private:
  void Serve();

  int _listener = -1;
  int _port = 0;
  std::mutex _mutex;
  Responder _responder;
};

}  // namespace lantern::fuzz
