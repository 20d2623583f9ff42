#include "engine/http/transfer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

#include <curl/curl.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "engine/base/text_util.h"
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

// The scheme, host and port; nothing for a URL that does not parse.
std::optional<std::string> OriginOf(const std::string& url) {
  const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  std::string origin;
  for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    char* text = nullptr;
    if (curl_url_get(parsed.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return std::nullopt;
    origin.append(text).push_back('\n');
    curl_free(text);
  }
  std::ranges::transform(origin, origin.begin(), [](unsigned char c) { return std::tolower(c); });
  return origin;
}

bool IsSameOrigin(const std::string& url, const std::string& other) {
  const std::optional<std::string> origin = OriginOf(url);
  return origin && origin == OriginOf(other);
}

// Such a header describes the body, and travels with it.
bool DescribesBody(std::string_view name) {
  constexpr std::string_view kPrefix = "content-";
  return name.size() > kPrefix.size() &&
         std::ranges::equal(name.substr(0, kPrefix.size()), kPrefix,
                            [](unsigned char a, char b) { return std::tolower(a) == b; });
}

// As browsers do, and libcurl by default: a 303 asks for the result with a GET, and a POST that is moved
// becomes one.
bool TurnsIntoGet(long status, HttpMethod method) {
  constexpr long kMovedPermanently = 301, kFound = 302, kSeeOther = 303;
  if (method == HttpMethod::Head || method == HttpMethod::Get) return false;
  return status == kSeeOther ||
         (method == HttpMethod::Post && (status == kMovedPermanently || status == kFound));
}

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
      _limit(std::min(request.GetDestination().empty() ? kMaxHeldReply : kMaxStreamedReply,
                      request.GetSizeLimit())),
      _sendsBody(request.GetMethod() == HttpMethod::Post || request.GetMethod() == HttpMethod::Put) {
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
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReadBufferSize);
  // Refuses at once a reply that announces a length above the limit.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limit));
  // Without this, ending a transfer waits for its name lookup.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  if (_request.GetTimeout() > 0) {
    const int milliseconds = std::max(1, Saturate<int>(_request.GetTimeout() * 1000.0));
    _deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long{milliseconds});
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

  SetHeaders(true);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

void Transfer::SetHeaders(bool toItsHost) {
  // The empty "Expect:" sends a large body at once, without asking the server first.
  _headers.reset(curl_slist_append(nullptr, "Expect:"));
  for (const auto& [name, value] : _request.GetHeaders()) {
    if (!toItsHost && !(_sendsBody && DescribesBody(name))) continue;
    curl_slist_append(_headers.get(), (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  curl_easy_setopt(_easy.get(), CURLOPT_HTTPHEADER, _headers.get());
}

size_t Transfer::Receive(char* bytes, size_t, size_t count, void* transfer) noexcept {
  auto& self = *static_cast<Transfer*>(transfer);
  if (self._request.GetMethod() == HttpMethod::Head) return count;
  // What a redirect says besides its target is of no use, and may be endless.
  if (self.IsRedirect()) {
    self._skippedRedirectBody = true;
    return 0;
  }
  if (static_cast<int64_t>(count) > self._limit - self._received) {
    self._tooLarge = true;
    return 0;
  }
  if (!self.Keep(bytes, count)) return 0;
  self._received += static_cast<int64_t>(count);
  return count;
}

size_t Transfer::ReceiveHeader(char* line, size_t, size_t length, void* transfer) noexcept {
  auto& self = *static_cast<Transfer*>(transfer);
  const std::string_view header(line, length);
  constexpr std::string_view kLocation = "location:";
  try {
    if (const std::optional<std::string_view> phrase = ReasonPhraseOf(header)) {
      self._reasonPhrase = *phrase;
      self._location.reset();
    } else if (header.size() > kLocation.size() &&
               EqualsIgnoringCase(header.substr(0, kLocation.size()), kLocation)) {
      self._location = Trim(header.substr(kLocation.size()));
    }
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
    return _limit >= (1 << 20)
               ? fmt::format("The reply is larger than {} MiB, so it was refused", _limit >> 20)
               : fmt::format("The reply is larger than {} bytes, so it was refused", _limit);
  }
  if (_fileFailed) return fmt::format("Cannot write the reply to {}", _request.GetDestination());
  return curl_easy_strerror(CURLcode(result));
}

bool Transfer::IsRedirect() const {
  long status = 0;
  curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
  constexpr long kFirstRedirect = 300, kLastRedirect = 399;
  return _location && !_location->empty() && status >= kFirstRedirect && status <= kLastRedirect;
}

// The target, made whole against the URL that answered; nothing when it is no URL.
std::optional<std::string> Transfer::FindRedirect(int result) const {
  const bool whole = result == CURLE_OK || (result == CURLE_WRITE_ERROR && _skippedRedirectBody);
  if (!whole || !IsRedirect()) return std::nullopt;
  char* answered = nullptr;
  curl_easy_getinfo(_easy.get(), CURLINFO_EFFECTIVE_URL, &answered);
  const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), &curl_url_cleanup);
  char* target = nullptr;
  if (!url || !answered || curl_url_set(url.get(), CURLUPART_URL, answered, 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, _location->c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) !=
          CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_URL, &target, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  std::string absolute(target);
  curl_free(target);
  return absolute;
}

int Transfer::Follow(const std::string& url, long status) {
  if (_redirects == kMaxRedirects) return CURLE_TOO_MANY_REDIRECTS;
  CURL* easy = _easy.get();
  if (_request.GetTimeout() > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return CURLE_OPERATION_TIMEDOUT;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  }
  curl_multi_remove_handle(_pool->multi, easy);
  ++_redirects;
  _skippedRedirectBody = false;
  _location.reset();
  _reply.clear();
  _received = 0;
  if (TurnsIntoGet(status, _request.GetMethod())) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    _sendsBody = false;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // A redirect never reaches the device's own files.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  SetHeaders(IsSameOrigin(PercentEncode(_request.GetUrl(), &IsIllegalInUrl), url));
  if (curl_multi_add_handle(_pool->multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
  return CURLE_OK;
}

// This destroys the transfer, unless it follows a redirect.
void Transfer::Finish(int result) {
  if (const std::optional<std::string> redirect = FindRedirect(result)) {
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    result = Follow(*redirect, status);
    if (result == CURLE_OK) return;
  }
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
                  whole ? "" : DescribeFailure(result),
                  !whole && (_tooLarge || result == CURLE_FILESIZE_EXCEEDED));
}

}  // namespace lantern
