#include "engine/http/transfer.h"

#include <algorithm>
#include <chrono>

#include <curl/curl.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "engine/http/form.h"
#include "engine/http/status_text.h"
#include "engine/http/web_request.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr long kMaxRedirects = 32;
constexpr long kReadBufferSize = 256 * 1024;
constexpr std::chrono::milliseconds kTimePerFrame{2};
// A server that never stops sending must not use up the memory, nor the disk. A reply that is held is text or
// a small file; what is larger streams to a file, and the largest download that a game ships stays far below.
constexpr int64_t kMaxHeldReply = int64_t{64} << 20;
constexpr int64_t kMaxStreamedReply = int64_t{4} << 30;

const FrameHook kPoll(FramePhase::Completions, &Transfer::PollAll);

// Callers put device names and file paths into URLs as they are.
bool IsIllegalInUrl(unsigned char byte) { return byte <= ' ' || byte >= 0x7F; }

// One call of libcurl reads a socket only once, which would tie a download's speed to the frame rate.
void PerformWhileReady(CURLM* multi) {
  const auto deadline = std::chrono::steady_clock::now() + kTimePerFrame;
  int running = 0;
  int ready = 0;
  do {
    curl_multi_perform(multi, &running);
    curl_multi_wait(multi, nullptr, 0, 0, &ready);
  } while (ready > 0 && std::chrono::steady_clock::now() < deadline);
}

}  // namespace

// The handle that all transfers run on. It keeps connections open between them.
class Transfer::Pool {
 public:
  Pool() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() { curl_multi_cleanup(multi); }

  // Made by the first transfer. Each shares it, because a request may outlive this variable at exit.
  static inline std::shared_ptr<Pool> shared;
  CURLM* multi;
};

Transfer::Transfer(WebRequest& request)
    : _request(request),
      _headers(nullptr, &curl_slist_free_all),
      _easy(nullptr, &curl_easy_cleanup),
      _file(nullptr, &std::fclose),
      _limit(request.GetDestination().empty() ? kMaxHeldReply : kMaxStreamedReply) {
  if (!Pool::shared) Pool::shared = std::make_shared<Pool>();
  _pool = Pool::shared;
  OpenDestination();
  _easy.reset(curl_easy_init());
  SetUpConnection();
  SetUpMessage();
  if (curl_multi_add_handle(_pool->multi, _easy.get()) != CURLM_OK) throw Error("Cannot start a web request");
  // Connect now rather than a frame later. Results wait for the next poll.
  int running = 0;
  curl_multi_perform(_pool->multi, &running);
}

// A file that the exchange did not fill to its end goes.
Transfer::~Transfer() {
  curl_multi_remove_handle(_pool->multi, _easy.get());
  if (_file) {
    _file.reset();
    RemoveFile(_request.GetDestination());
  }
}

void Transfer::OpenDestination() {
  const std::string& path = _request.GetDestination();
  if (path.empty()) return;
  MakeFolders(std::string(FolderOf(path)));
  _file.reset(std::fopen(path.c_str(), "wbe"));
  if (!_file) throw Error("Cannot write the reply to {}", path);
}

void Transfer::SetUpConnection() {
  CURL* easy = _easy.get();
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_URL, PercentEncode(_request.GetUrl(), &IsIllegalInUrl).c_str());
  const bool onlyReads = _request.GetMethod() == HttpMethod::Get || _request.GetMethod() == HttpMethod::Head;
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, onlyReads ? "http,https,file" : "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReadBufferSize);
  // Refuses at once a reply that announces a length above the limit.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limit));
  // Without this, ending a transfer waits for its name lookup.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  if (_request.GetTimeout() > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     long{std::max(1, Saturate<int>(_request.GetTimeout() * 1000.0))});
  }
}

void Transfer::SetUpMessage() {
  CURL* easy = _easy.get();
  const HttpMethod method = _request.GetMethod();
  if (method == HttpMethod::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (method == HttpMethod::Post || method == HttpMethod::Put) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.GetBody().size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _request.GetBody().data());
  }
  if (method == HttpMethod::Put || method == HttpMethod::Delete) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _request.GetMethodName());
  }

  // The empty "Expect:" sends a large body at once, without asking the server first.
  _headers.reset(curl_slist_append(nullptr, "Expect:"));
  for (const auto& [name, value] : _request.GetHeaders()) {
    curl_slist_append(_headers.get(), (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

size_t Transfer::Receive(char* bytes, size_t, size_t count, void* transfer) noexcept {
  auto& self = *static_cast<Transfer*>(transfer);
  if (self._request.GetMethod() == HttpMethod::Head) return count;
  if (static_cast<int64_t>(count) > self._limit - self._received) {
    self._tooLarge = true;
    return 0;
  }
  if (!self.Keep(bytes, count)) return 0;
  self._received += static_cast<int64_t>(count);
  return count;
}

size_t Transfer::ReceiveHeader(char* line, size_t, size_t length, void* transfer) noexcept {
  const std::optional<std::string_view> phrase = ReasonPhraseOf(std::string_view(line, length));
  if (!phrase) return length;
  try {
    static_cast<Transfer*>(transfer)->_reasonPhrase = *phrase;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return length;
}

// A held reply grows by doubling, but never to more room than its limit.
bool Transfer::Keep(const char* bytes, size_t count) {
  if (_file) {
    _fileFailed = std::fwrite(bytes, 1, count, _file.get()) != count;
    return !_fileFailed;
  }
  try {
    const size_t needed = _reply.size() + count;
    if (needed > _reply.capacity()) {
      _reply.reserve(std::min(std::max(needed, 2 * _reply.capacity()), static_cast<size_t>(_limit)));
    }
    _reply.append(bytes, count);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

float Transfer::GetProgress() const {
  curl_off_t announced = 0;
  curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  return announced > 0 ? std::min(1.0f, static_cast<float>(_received) / static_cast<float>(announced)) : 0;
}

void Transfer::PollAll() {
  if (Pool::shared.use_count() <= 1) return;
  CURLM* multi = Pool::shared->multi;
  PerformWhileReady(multi);
  int count = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    void* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<Transfer*>(transfer)->Finish(message->data.result);
  }
}

std::string Transfer::DescribeFailure(int result) const {
  if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    return fmt::format("The reply is larger than {} MiB, so it was refused", _limit >> 20);
  }
  if (_fileFailed) return fmt::format("Cannot write the reply to {}", _request.GetDestination());
  return curl_easy_strerror(CURLcode(result));
}

// This destroys the transfer.
void Transfer::Finish(int result) {
  long status = 0;
  curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
  bool whole = result == CURLE_OK;
  if (_file && whole) {
    whole = std::fflush(_file.get()) == 0;
    _fileFailed = !whole;
    if (whole) _file.reset();
  }
  if (whole && status == 0) status = 200;  // a file has no status
  if (_tooLarge) std::string().swap(_reply);
  _request.Finish(static_cast<int>(status), std::move(_reasonPhrase), std::move(_reply),
                  whole ? "" : DescribeFailure(result));
}

}  // namespace lantern
