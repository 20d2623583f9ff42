#include "engine/bundle/requests.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/bundle/bundle_contents.h"

namespace lantern {
namespace {

using Task = std::packaged_task<BundleContents()>;

bool inLockstep = false;

// The threads that read bundles. A task that nobody holds any more is skipped.
class Readers {
 public:
  static Readers& Get() {
    static Readers readers;
    return readers;
  }

  void Add(std::weak_ptr<Task> task) {
    const std::scoped_lock lock(_lock);
    _tasks.push_back(std::move(task));
    _changed.notify_one();
  }

 private:
  Readers() {
    for (std::jthread& thread : _threads)
      thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
  }

  void Serve(std::stop_token stop) {
    std::unique_lock lock(_lock);
    while (_changed.wait(lock, stop, [this] { return !_tasks.empty(); }) && !stop.stop_requested()) {
      const std::weak_ptr<Task> next = std::move(_tasks.front());
      _tasks.pop_front();
      lock.unlock();
      if (const std::shared_ptr<Task> task = next.lock()) (*task)();
      lock.lock();
    }
  }

  std::mutex _lock;
  std::condition_variable_any _changed;
  std::deque<std::weak_ptr<Task>> _tasks;
  std::jthread _threads[3];  // last, so that they end before the rest goes
};

}  // namespace

struct BundleRequest::Job {
  explicit Job(std::function<BundleContents()> read)
      : task(std::make_shared<Task>(std::move(read))), result(task->get_future()) {}

  std::shared_ptr<Task> task;
  std::future<BundleContents> result;
};

void BundleRequest::SetLockstep(bool lockstep) { inLockstep = lockstep; }

BundleRequest::BundleRequest(std::string path, std::function<BundleContents()> read)
    : _path(std::move(path)), _job(std::make_shared<Job>(std::move(read))), _startFrame(Clock::Frame()) {
  Readers::Get().Add(_job->task);
}

bool BundleRequest::IsDone() {
  if (!_job) return true;
  if (Clock::Frame() == _startFrame) return false;
  if (!inLockstep && _job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;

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
