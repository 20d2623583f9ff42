// A web request while it is in flight: its libcurl handle, and the bytes that have arrived.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct curl_slist;

namespace lantern {

class WebRequest;

class Transfer {
 public:
  // Starts the exchange. The request owns the transfer and drops it when it finishes.
  explicit Transfer(WebRequest& request);
  ~Transfer();

  float GetProgress() const;
  int64_t GetReceivedBytes() const { return std::ssize(_reply); }

  // Moves every transfer on as far as it can go without waiting, and finishes the requests that have ended.
  static void PollAll();

 private:
  class Pool;

  void SetUpConnection();
  void SetUpMessage();
  void Finish(int result);
  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) noexcept;
  static size_t ReceiveHeader(char* line, size_t, size_t length, void* transfer) noexcept;

  WebRequest& _request;
  std::shared_ptr<Pool> _pool;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers;
  std::unique_ptr<void, void (*)(void*)> _easy;
  std::string _reply;
  std::string _reasonPhrase;  // of the last status line, since redirects and interim answers come first
};

}  // namespace lantern
