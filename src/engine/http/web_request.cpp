/*
 * Carries one HTTP exchange from its settings to its result, while a Transfer made by Send moves
 * the bytes. The settings are open only until then. Finish records the outcome and lets OnReply
 * see a good reply. If OnReply has started a decode, the request turns back to not done and joins
 * a queue, which FinishDecodes empties from the front in the frame's completions. EndDecode runs
 * the step that the decode returned and marks the request done.
 */
#include "engine/http/web_request.h"

#include <deque>
#include <future>

#include <strings.h>

#include "engine/base/background_work.h"
#include "engine/base/error.h"
#include "engine/base/frame.h"
#include "engine/http/status_text.h"
#include "engine/http/transfer.h"

namespace lantern {

using namespace std::literals;

// The job holds the task through its own pointer, so the request can drop its Decoding while the
// decode still runs.
struct WebRequest::Decoding {
  explicit Decoding(std::function<Finishing()> decode)
      : task(std::make_shared<std::packaged_task<Finishing()>>(std::move(decode))),
        result(task->get_future()),
        run(std::make_shared<BackgroundWork::Job>([task = task] { (*task)(); })) {}

  // Must stay the first member: the other two are initialised from it, in the order of
  // declaration.
  std::shared_ptr<std::packaged_task<Finishing()>> task;
  std::future<Finishing> result;
  std::shared_ptr<BackgroundWork::Job> run;
};

namespace {

// The requests whose decode is under way, in the order of their replies.
std::deque<std::weak_ptr<WebRequest>> decoding;

const FrameHook kFinishDecodes(FramePhase::Completions, &WebRequest::FinishDecodes);
const ShutdownHook kForget([] { decoding.clear(); });

}  // namespace

WebRequest::WebRequest(std::string url, HttpMethod method) : _url(std::move(url)), _method(method) {}

WebRequest::~WebRequest() = default;

const char* WebRequest::GetMethodName() const {
  // Indexed by the enum's value, so the order must match HttpMethod: Post is 2 and gives "POST".
  static constexpr const char* kNames[] = {"GET", "HEAD", "POST", "PUT", "DELETE"};
  return kNames[static_cast<int>(_method)];
}

void WebRequest::SetBody(std::string bytes) {
  RequireUnsent();
  _body = std::move(bytes);
}

void WebRequest::SetHeader(std::string name, std::string value) {
  RequireUnsent();
  // The sv suffix keeps the characters after \0 in the set; a plain C string would end there. Both
  // checks come before the erase, so a refused value leaves the old header in place.
  if (name.empty() || name.find_first_of("\r\n\0:; "sv) != name.npos)
    throw Error("Invalid header name \"{}\"", name);
  if (value.find_first_of("\r\n\0"sv) != value.npos) throw Error("Invalid value for the header {}", name);
  std::erase_if(_headers,
                [&](const auto& header) { return strcasecmp(header.first.c_str(), name.c_str()) == 0; });
  _headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(float seconds) {
  RequireUnsent();
  _timeout = seconds;
}

void WebRequest::SetDestination(std::string path) {
  RequireUnsent();
  _destination = std::move(path);
}

void WebRequest::SetSizeLimit(int64_t bytes) {
  RequireUnsent();
  _sizeLimit = bytes;
}

void WebRequest::Send() {
  RequireUnsent();
  _transfer = std::make_unique<Transfer>(*this);
}

void WebRequest::Abort() {
  // Also ends a request that was never sent, whose later Send then throws, and one whose decode is
  // still running.
  if (!_done) Finish(0, {}, {}, "Request aborted");
}

void WebRequest::Dispose() {
  Abort();
  _disposed = true;
  // Swapping with a temporary gives the memory back, which clear() need not do.
  std::string().swap(_body);
  std::string().swap(_reply);
}

float WebRequest::GetProgress() const {
  if (_transfer) return _transfer->GetProgress();
  return _done && !_networkError ? 1 : 0;
}

int64_t WebRequest::GetReceivedBytes() const {
  return _transfer ? _transfer->GetReceivedBytes() : _receivedBytes;
}

void WebRequest::RequireUnsent() const {
  if (_transfer || _done) throw Error("The web request has already been sent");
}

void WebRequest::Finish(int status, std::string reasonPhrase, std::string reply, std::string failure,
                        bool tooLarge) {
  // After this, a decode found below can only be one that OnReply has just started.
  _decoding.reset();
  _receivedBytes = _transfer ? _transfer->GetReceivedBytes() : std::ssize(reply);
  _tooLarge = tooLarge;
  _transfer.reset();
  // Must precede IsHttpError, which is false until the request is done. A 404 without a failure
  // text takes its error from the status; an abort keeps its own text.
  _done = true;
  _status = status;
  _reply = std::move(reply);
  _networkError = !failure.empty();
  _error = IsHttpError() ? HttpStatusText(status, reasonPhrase) : std::move(failure);
  if (HasFailed()) return;
  try {
    OnReply();
  } catch (const std::exception& error) {
    _networkError = true;
    _error = error.what();
  }
  if (!_decoding) return;
  // In lockstep the decode has run already; a request that nobody shares could not be polled.
  if (BackgroundWork::InLockstep() || weak_from_this().expired()) return EndDecode();
  _done = false;
  // Held weakly, so that waiting in the queue does not keep a dropped request alive.
  decoding.push_back(weak_from_this());
}

void WebRequest::DecodeInBackground(std::function<Finishing()> decode) {
  _decoding = std::make_shared<Decoding>(std::move(decode));
  if (BackgroundWork::InLockstep()) return (*_decoding->run)();
  BackgroundWork::Add(_decoding->run);
}

void WebRequest::FinishDecodes() {
  while (!decoding.empty()) {
    const std::shared_ptr<WebRequest> request = decoding.front().lock();
    // False for a request that was dropped or aborted meanwhile; its entry is just removed.
    const bool waiting = request && request->_decoding;
    // Stops at the first unfinished decode, even if later ones are ready, which keeps the order of
    // the replies.
    if (waiting && request->_decoding->result.wait_for(0s) != std::future_status::ready) return;
    decoding.pop_front();
    if (waiting) request->EndDecode();
  }
}

void WebRequest::EndDecode() {
  // This local hides the queue of the same name. Moving the decode out keeps it alive should the
  // step abort the request.
  const std::shared_ptr<Decoding> decoding = std::move(_decoding);
  try {
    // get() waits if need be and rethrows what the decode threw; the second call runs the
    // finishing step. Both fail into the same handler.
    decoding->result.get()();
  } catch (const std::exception& error) {
    _networkError = true;
    _error = error.what();
  }
  _done = true;
}

}  // namespace lantern
