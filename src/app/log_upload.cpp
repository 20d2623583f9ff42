/*
 * Packs the day's logs and posts them without blocking the main loop. UploadLogs starts one
 * tasklet that flushes the logs and watches the time, and that one starts a second for packing and
 * posting. The packing itself runs on a detached thread, whose bytes come back through a future
 * polled once per frame. The two tasklets share a reply slot, which stays empty unless the request
 * succeeds.
 */
#include "app/log_upload.h"

#include <future>
#include <thread>

#include "assets/file_helper.h"
#include "core/binary_writer.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/clock.h"
#include "engine/http/web_request.h"
#include "engine/reflect/script_value.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

constexpr float kTimeLimit = 300;
constexpr float kCheckInterval = 1;

using ReplySlot = std::shared_ptr<std::optional<std::string>>;

// The thread shares nothing but the result, so that nobody has to wait for it, not even at exit.
std::future<std::string> PackInBackground(std::string header) {
  // The header and the folder are captured by value, because the detached thread may outlive the
  // caller.
  std::packaged_task<std::string()> pack([header = std::move(header), folder = QZE::DayLogPath()] {
    BinaryWriter writer;
    writer.WriteString(header);
    KFileHelper::PackFiles(writer, folder, "*", "");
    return writer.GetBytes();
  });
  // The future has to be taken before the task is moved into the thread.
  std::future<std::string> body = pack.get_future();
  std::thread(std::move(pack)).detach();
  return body;
}

Tasklet PackAndPost(std::string url, std::string header, ReplySlot reply) {
  std::future<std::string> body = PackInBackground(std::move(header));
  while (body.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();

  const auto request = std::make_shared<WebRequest>(url, HttpMethod::Post);
  request->SetHeader("Content-Type", "application/octet-stream");
  // If the packing threw, get() rethrows it here, so nothing is sent and the slot stays empty.
  request->SetBody(body.get());
  request->Send();
  co_await request;
  if (!request->HasFailed()) *reply = ToValidUtf8(request->TakeReply());
}

// After the time limit the transfer goes on by itself, and its reply is dropped.
Tasklet UploadLogsTasklet(std::string url, std::optional<std::string> data, UploadCallback callback) {
  Logger::Info("start upload logs ...");
  QZE::FlushLogs();
  const auto reply = std::make_shared<std::optional<std::string>>();
  TaskletHandle worker;
  if (data) worker = Services::CreateTasklet(PackAndPost(url, *data, reply));

  const float startTime = Clock::Time();
  // The check follows the wait, so the callback comes after one interval at the earliest. A worker
  // that ends after 2.3 s is noticed at about 3 s.
  do {
    co_await Seconds(kCheckInterval);
  } while (worker.IsRunning() && Clock::Time() - startTime <= kTimeLimit);

  // The script that owns the callback may have gone during the wait, for instance through a
  // restart.
  if (callback && !IsExpired(callback)) callback(*reply, false);
  Logger::Info("upload logs completed!");
}

}  // namespace

void UploadLogs(std::string url, std::optional<std::string> data, UploadCallback callback) {
  Services::CreateTasklet(UploadLogsTasklet(std::move(url), std::move(data), std::move(callback)));
}

}  // namespace lantern
