// A web request while it is in flight: its libcurl handle, and the bytes that have arrived.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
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
  int64_t GetReceivedBytes() const { return _received; }

  // Moves every transfer on as far as it can go without waiting, and finishes the requests that have ended.
  static void PollAll();

 private:
  class Pool;

  void SetUpConnection();
  void SetUpMessage();
  // A request's own headers go to the host that it names, and nowhere else; a body's description goes where
  // the body goes.
  void SetHeaders(bool toItsHost);
  void OpenDestination();
  void Finish(int result);
  // The redirect that the answer asks for, if it is to be followed.
  std::optional<std::string> FindRedirect(int result) const;
  // Sends the request on to the URL, on the same handle. Returns the failure that stops it instead.
  int Follow(const std::string& url, long status);
  bool IsRedirect() const;
  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) noexcept;
  static size_t ReceiveHeader(char* line, size_t, size_t length, void* transfer) noexcept;
  bool Keep(const char* bytes, size_t count);
  std::string DescribeFailure(int result) const;

  WebRequest& _request;
  std::shared_ptr<Pool> _pool;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers;
  std::unique_ptr<void, void (*)(void*)> _easy;
  // The body goes to one of these: to the file when the request names one.
  std::string _reply;
  std::string _reasonPhrase;  // of the last status line, since redirects and interim answers come first
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
  int64_t _received = 0;
  int64_t _limit;
  bool _tooLarge = false;
  bool _fileFailed = false;
  // Redirects are followed here: libcurl would send the request's headers to any host that a redirect names.
  int _redirects = 0;
  bool _sendsBody;
  bool _skippedRedirectBody = false;
  std::optional<std::string> _location;  // of the last answer
  std::chrono::steady_clock::time_point _deadline;
};

}  // namespace lantern
