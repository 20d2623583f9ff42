/*
 * Runs a bundle's read in the background and gives out loaded assets no earlier than the next
 * frame. A BundleRequest queues its read when it is made; the IsDone call that finds the read
 * finished also opens the bundle, on the calling thread, so GetBundle stays null until someone
 * polls. An AssetRequest starts nothing in the background: its getters do the load themselves,
 * anew on each call, once the frame has changed.
 */
#include "engine/bundle/requests.h"

#include <future>

#include "engine/base/background_work.h"
#include "engine/base/clock.h"
#include "engine/bundle/bundle_contents.h"

namespace lantern {
namespace {

using Task = std::packaged_task<BundleContents()>;

}  // namespace

struct BundleRequest::Job {
  explicit Job(std::function<BundleContents()> read)
      : task(std::make_shared<Task>(std::move(read))),
        result(task->get_future()),
        run(std::make_shared<BackgroundWork::Job>([task = task] { (*task)(); })) {}

  std::shared_ptr<Task> task;
  std::future<BundleContents> result;
  std::shared_ptr<BackgroundWork::Job> run;
};

BundleRequest::BundleRequest(std::string path, std::function<BundleContents()> read)
    : _path(std::move(path)), _job(std::make_shared<Job>(std::move(read))), _startFrame(Clock::Frame()) {
  BackgroundWork::Add(_job->run);
}

bool BundleRequest::IsDone() {
  if (!_job) return true;
  if (Clock::Frame() == _startFrame) return false;
  // Lockstep skips the question of whether the read is ready; result.get() below then waits for
  // it, so its speed cannot change the frame in which the load ends.
  if (!BackgroundWork::InLockstep() &&
      _job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;

  // Emptying _job first makes the opening a single attempt: later calls return true at the top,
  // even if this one throws.
  const std::shared_ptr<Job> job = std::move(_job);
  _bundle = AssetBundle::Open(_path, [&] { return job->result.get(); });
  return true;
}

AssetRequest::AssetRequest(AssetBundle& bundle, std::optional<std::string> name, const Kind& kind)
    : _bundle(&bundle), _name(std::move(name)), _kind(kind), _startFrame(Clock::Frame()) {}

bool AssetRequest::IsDone() const { return Clock::Frame() != _startFrame; }

Object* AssetRequest::GetAsset() const {
  const std::vector<Object*> assets = GetAllAssets();
  return assets.empty() ? nullptr : assets.front();
}

std::vector<Object*> AssetRequest::GetAllAssets() const {
  if (!IsDone() || !_bundle) return {};
  if (!_name) return _bundle->LoadAllAssets(_kind);
  Object* asset = _bundle->LoadAsset(*_name, _kind);
  return asset ? std::vector{asset} : std::vector<Object*>();
}

}  // namespace lantern
