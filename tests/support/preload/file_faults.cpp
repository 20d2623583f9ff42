// Preloaded into the client, it stands between the program and the system's file calls in one folder: it
// kills the process at a chosen write, rename or removal there, or lets that folder's disk run full.
//
//   FILE_FAULTS_FOLDER   the folder; its "logs" subfolder is left alone
//   FILE_FAULTS_JOURNAL  a file outside it that gets one line for each counted call: "open PATH", ...
//   FILE_FAULTS_KILL_AT  the number of the counted call that is cut off by SIGKILL. A write gets half its
//                        bytes first, as when the power goes in the middle of it
//   FILE_FAULTS_SPACE    the bytes that the folder's files may still grow by; then writes fail with ENOSPC
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMostDescriptors = 1 << 16;

struct Settings {
  std::string folder;  // with a closing '/'
  int journal = -1;
  long killAt = 0;
  long long space = -1;  // no limit
};

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

const auto realOpen = Next<int(const char*, int, ...)>("open");
const auto realOpenAt = Next<int(int, const char*, int, ...)>("openat");
const auto realWrite = Next<ssize_t(int, const void*, size_t)>("write");
const auto realRename = Next<int(const char*, const char*)>("rename");
const auto realUnlink = Next<int(const char*)>("unlink");
const auto realUnlinkAt = Next<int(int, const char*, int)>("unlinkat");

std::mutex lock;
long counted = 0;
std::array<std::atomic<bool>, kMostDescriptors> watched{};

const Settings& GetSettings() {
  static const Settings settings = [] {
    Settings read;
    if (const char* folder = getenv("FILE_FAULTS_FOLDER"); folder && *folder) {
      read.folder = folder;
      if (read.folder.back() != '/') read.folder += '/';
    }
    if (const char* journal = getenv("FILE_FAULTS_JOURNAL"); journal && *journal) {
      read.journal = realOpen(journal, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (const char* killAt = getenv("FILE_FAULTS_KILL_AT")) read.killAt = atol(killAt);
    if (const char* space = getenv("FILE_FAULTS_SPACE")) read.space = atoll(space);
    return read;
  }();
  return settings;
}

bool IsWatched(const char* path) {
  const std::string& folder = GetSettings().folder;
  return path && !folder.empty() && strncmp(path, folder.c_str(), folder.size()) == 0 &&
         strncmp(path + folder.size(), "logs/", 5) != 0;
}

bool IsWatched(int descriptor) {
  return descriptor >= 0 && descriptor < kMostDescriptors && watched[descriptor];
}

// Notes the call, and tells whether it is the one to cut off.
bool Count(const char* action, const char* path) {
  const Settings& settings = GetSettings();
  const std::scoped_lock guard(lock);
  ++counted;
  if (settings.journal >= 0) {
    const std::string line = std::to_string(counted) + ' ' + action + ' ' + path + '\n';
    realWrite(settings.journal, line.data(), line.size());
  }
  return counted == settings.killAt;
}

[[noreturn]] void Die() {
  raise(SIGKILL);
  abort();
}

int Opened(int descriptor, const char* path, int flags) {
  if (descriptor >= 0 && descriptor < kMostDescriptors) {
    watched[descriptor] = IsWatched(path) && (flags & (O_WRONLY | O_RDWR)) != 0;
  }
  return descriptor;
}

void CountOpen(const char* path, int flags) {
  if (IsWatched(path) && (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 && Count("open", path)) Die();
}

mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// What the disk still takes of `size` bytes.
size_t Fits(size_t size) {
  static std::atomic<long long> used = 0;
  const long long space = GetSettings().space;
  if (space < 0) return size;
  const long long before = used.fetch_add(static_cast<long long>(size));
  return before >= space ? 0 : static_cast<size_t>(std::min<long long>(size, space - before));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  CountOpen(path, flags);
  return Opened(realOpen(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  CountOpen(path, flags);
  return Opened(realOpen(path, flags, mode), path, flags);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  CountOpen(path, flags);
  return Opened(realOpenAt(folder, path, flags, mode), path, flags);
}

int close(int descriptor) {
  static const auto realClose = Next<int(int)>("close");
  if (descriptor >= 0 && descriptor < kMostDescriptors) watched[descriptor] = false;
  return realClose(descriptor);
}

ssize_t write(int descriptor, const void* bytes, size_t size) {
  if (!IsWatched(descriptor)) return realWrite(descriptor, bytes, size);
  if (Count("write", std::to_string(size).c_str())) {
    realWrite(descriptor, bytes, size / 2);
    Die();
  }
  const size_t fits = Fits(size);
  if (fits == 0 && size > 0) {
    errno = ENOSPC;
    return -1;
  }
  return realWrite(descriptor, bytes, fits);
}

int rename(const char* from, const char* to) {
  if ((IsWatched(from) || IsWatched(to)) && Count("rename", to)) Die();
  return realRename(from, to);
}

int unlink(const char* path) {
  if (IsWatched(path) && Count("unlink", path)) Die();
  return realUnlink(path);
}

int unlinkat(int folder, const char* path, int flags) {
  if (IsWatched(path) && Count("unlink", path)) Die();
  return realUnlinkAt(folder, path, flags);
}

}  // extern "C"
