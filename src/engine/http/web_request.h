// One HTTP exchange, driven by the frame loop without ever blocking it:
//
//   const auto request = std::make_shared<WebRequest>(url);
//   request->Send();
//   co_await request;
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lantern {

class Transfer;

enum class HttpMethod { Get, Head, Post, Put, Delete };

// Takes http, https and file URLs. Dropping a request in flight aborts it. Main thread only.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  explicit WebRequest(std::string url, HttpMethod method = HttpMethod::Get);
  virtual ~WebRequest();

  // Exactly as it was given, whatever redirects follow.
  const std::string& GetUrl() const { return _url; }
  HttpMethod GetMethod() const { return _method; }
  const char* GetMethodName() const;

  // The setters throw once the request is sent. Only POST and PUT carry the body.
  const std::string& GetBody() const { return _body; }
  void SetBody(std::string bytes);
  const Headers& GetHeaders() const { return _headers; }
  // Replaces a header of that name, in any case. Throws for a name or value that would break the header's
  // line.
  void SetHeader(std::string name, std::string value);
  float GetTimeout() const { return _timeout; }
  // For the whole exchange, in seconds of the wall clock; 0 or less for none.
  void SetTimeout(float seconds);
  const std::string& GetDestination() const { return _destination; }
  // The body goes to this file, made anew, rather than to the reply, which stays empty; a failed exchange
  // leaves no file. A held reply is refused beyond 64 MiB, a reply to a file beyond 4 GiB.
  void SetDestination(std::string path);
  // A lower limit than those, for a reply whose kind never needs more.
  void SetSizeLimit(int64_t bytes);
  int64_t GetSizeLimit() const { return _sizeLimit; }

  // Once only. A bad URL does not throw: the request fails.
  void Send();
  // Ends a request that is not done with a network error.
  void Abort();
  // Aborts, and frees the body and the reply. Scripts can no longer use the request.
  virtual void Dispose();
  bool IsDisposed() const { return _disposed; }

  // True after success and failure alike.
  bool IsDone() const { return _done; }
  // 0 without an answer; 200 for a file that was read.
  int GetStatus() const { return _status; }
  // No whole answer: a bad URL or certificate, no connection, a time-out, a body shorter than announced.
  bool IsNetworkError() const { return _networkError; }
  // A whole answer with status 400 or above.
  bool IsHttpError() const { return _done && !_networkError && _status >= 400; }
  bool HasFailed() const { return IsNetworkError() || IsHttpError(); }
  // The reply passed its limit, and was refused.
  bool IsTooLarge() const { return _tooLarge; }
  // Empty unless the request has failed. For a status, its code and reason phrase: "503 Service Unavailable".
  const std::string& GetError() const { return _error; }

  // 0 to 1. It stays 0 until the end when the server announces no length.
  float GetProgress() const;
  int64_t GetReceivedBytes() const;
  // The reply's body, as text or bytes; empty until the request is done.
  const std::string& GetReply() const { return _reply; }
  std::string TakeReply() { return std::exchange(_reply, {}); }

 protected:
  // Runs after a successful exchange, for requests that decode their reply. An exception fails the request.
  virtual void OnReply() {}
  // The step that ends a decode, on the main thread.
  using Finishing = std::function<void()>;
  // From OnReply, for a decode that would hold the frame: `decode` runs on another thread, the step that it
  // gives runs in the completions of a later frame, and then the request is done. Requests that decode so are
  // done in the order of their replies. In lockstep both run at once, and the request is done in its reply's
  // frame. An exception from either fails the request.
  void DecodeInBackground(std::function<Finishing()> decode);

 public:
  // For the frame loop.
  static void FinishDecodes();

 private:
  friend class Transfer;
  struct Decoding;

  void EndDecode();

  void RequireUnsent() const;
  // An empty `failure` means that the whole answer arrived. `reasonPhrase` is the one of the status line.
  void Finish(int status, std::string reasonPhrase, std::string reply, std::string failure,
              bool tooLarge = false);

  std::string _url;
  HttpMethod _method;
  std::string _body;
  Headers _headers;
  float _timeout = 0;
  std::string _destination;
  int64_t _sizeLimit = std::numeric_limits<int64_t>::max();

  std::unique_ptr<Transfer> _transfer;
  std::shared_ptr<Decoding> _decoding;
  bool _done = false;
  bool _disposed = false;
  bool _networkError = false;
  bool _tooLarge = false;
  int _status = 0;
  int64_t _receivedBytes = 0;
  std::string _reply;
  std::string _error;
};

}  // namespace lantern
