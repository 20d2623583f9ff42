/*
 * Serves one connection at a time on a detached thread: read the request, ask the responder for
 * the reply, send it, drain the peer, close. The fuzzing thread swaps the responder between cases,
 * and the mutex guards that one shared field.
 */
#include "support/loopback_server.h"

#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/sandbox.h"

namespace lantern::fuzz {

LoopbackServer::LoopbackServer() {
  _listener = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port, which getsockname then writes back into the
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  Check(bind(_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(_listener, 8) == 0 &&
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
        "the loopback server cannot listen");
  _port = ntohs(address.sin_port);
  // The thread never ends and keeps using this object, which must therefore live as long as the
  // process.
  std::thread([this] { Serve(); }).detach();
}

void LoopbackServer::SetReply(std::string_view reply) {
  // The reply is copied into the responder, so the caller's bytes may go away.
  SetResponder([reply = std::string(reply)](std::string_view) { return reply; });
}

void LoopbackServer::SetResponder(Responder responder) {
  const std::lock_guard lock(_mutex);
  _responder = std::move(responder);
}

void LoopbackServer::Serve() {
  for (;;) {
    const int client = accept(_listener, nullptr, nullptr);
    if (client < 0) continue;
    // A request is whole once its headers end, or when nothing more comes within a moment.
    std::string request;
    char buffer[4096];
    pollfd readable{.fd = client, .events = POLLIN};
    while (request.find("\r\n\r\n") == std::string::npos && poll(&readable, 1, 20) > 0) {
      const ssize_t count = read(client, buffer, sizeof buffer);
      if (count <= 0) break;
      request.append(buffer, count);
    }
    std::string reply;
    {
      // Held while the responder runs, so a responder must not set another one: that would
      // deadlock.
      const std::lock_guard lock(_mutex);
      if (_responder) reply = _responder(request);
    }
    for (size_t sent = 0; sent < reply.size();) {
      // One send may take only part of the reply, and MSG_NOSIGNAL turns a closed peer into an
      // error instead of a SIGPIPE that ends the process.
      const ssize_t written = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (written <= 0) break;
      sent += written;
    }
    // What the peer sends meanwhile is read, so that closing does not reset the connection under the reply.
    while (poll(&readable, 1, 20) > 0 && read(client, buffer, sizeof buffer) > 0) {
    }
    shutdown(client, SHUT_RDWR);
    close(client);
  }
}

}  // namespace lantern::fuzz
