/*
 * Wraps the system's file calls for whole files and folders. Operations that must succeed throw an
 * Error with the system's reason, while queries, ReadWholeFile and RemoveFile answer with false or
 * nothing. New contents are written to a temporary file beside the target and then renamed over
 * it. The temporary's name carries the number of the writing process, which the two RemoveLeftover
 * functions read back to clear up after processes that have ended.
 */
#include "engine/base/files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// The system would cut such a path short, and so act on another file.
bool HoldsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

void RequireUsable(const std::string& path) {
  if (HoldsNul(path)) throw Error("a path must not hold a NUL character");
}

[[noreturn]] void Fail(std::string_view action, const std::string& path, std::error_code error) {
  throw Error("cannot {} {}: {}", action, path, error.message());
}

// Reads errno, so it must be called before anything else that may change it.
std::error_code LastError() { return {errno, std::generic_category()}; }

// write may take only part of the bytes, so the loop drops what was taken and offers the rest. A
// call interrupted by a signal is repeated with the same bytes. On false, errno still holds the
// reason.
bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(file, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) return false;
    if (count > 0) bytes.remove_prefix(count);
  }
  return true;
}

constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Digits only, as TemporaryPathBeside writes them.
template <typename Number>
std::optional<Number> DigitsOf(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars would accept a minus sign for a signed type, hence the test of the first character.
  // The last test refuses trailing text, such as the x in 12x.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || error != std::errc() ||
      stop != end)
    return std::nullopt;
  return number;
}

// The process that named a file so with TemporaryPathBeside, if that is what named it.
std::optional<pid_t> WriterOfTemporary(std::string_view name) {
  // The length test keeps the prefix and suffix from sharing a character: the name .tmp passes
  // both other tests but has only 4 of the 5 characters needed. A name such as .4120-7.tmp is cut
  // to 4120-7 and gives process 4120.
  if (name.size() < kTemporaryPrefix.size() + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
    return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || !DigitsOf<unsigned>(name.substr(dash + 1))) return std::nullopt;
  const std::optional<pid_t> process = DigitsOf<pid_t>(name.substr(0, dash));
  // Process 0 is refused because kill would take it to mean the caller's own process group.
  return process && *process > 0 ? process : std::nullopt;
}

// A process of another user is alive as well.
bool IsOtherLiveProcess(pid_t process) {
  // Signal 0 delivers nothing and only asks whether the process exists.
  return process != getpid() && (kill(process, 0) == 0 || errno == EPERM);
}

}  // namespace

// Unique among the threads and processes that may write the same path. WriterOfTemporary reads it back.
std::string TemporaryPathBeside(std::string_view path) {
  static std::atomic<unsigned> serial = 0;
  // What is left is the folder with its slash, so data/save.bin gives a name like
  // data/.4120-0.tmp. Staying in the same folder keeps the later rename within one file system,
  // which rename needs.
  path.remove_suffix(FileNameOf(path).size());
  return fmt::format("{}{}{}-{}{}", path, kTemporaryPrefix, getpid(), serial++, kTemporarySuffix);
}

// Symbolic links are not followed, so nothing outside the folder is touched.
int RemoveLeftoverTemporaries(const std::string& folder) {
  RequireUsable(folder);
  int removed = 0;
  std::error_code error;
  fs::recursive_directory_iterator at(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && at != fs::recursive_directory_iterator(); at.increment(error)) {
    std::error_code statusError;
    if (!fs::is_regular_file(at->symlink_status(statusError))) continue;
    const std::optional<pid_t> writer = WriterOfTemporary(at->path().filename().native());
    // Files that carry this process's own number count as left over, since a new process can be
    // given an old number. Call this before the process starts writing below the folder.
    if (writer && !IsOtherLiveProcess(*writer) && RemoveFile(at->path())) ++removed;
  }
  return removed;
}

// Only the folder's own entries are looked at, and symbolic links are not followed.
int RemoveLeftoverTemporaryFolders(const std::string& folder) {
  RequireUsable(folder);
  int removed = 0;
  std::error_code error;
  fs::directory_iterator at(folder, fs::directory_options::skip_permission_denied, error);
  // A folder that cannot be opened, or an error on the way, ends the walk quietly with the count
  // so far.
  for (; !error && at != fs::directory_iterator(); at.increment(error)) {
    std::error_code statusError;
    if (!fs::is_directory(at->symlink_status(statusError))) continue;
    const std::optional<pid_t> writer = WriterOfTemporary(at->path().filename().native());
    std::error_code removeError;
    // On failure remove_all returns the largest value of its unsigned type, which is also above 0,
    // so the error has to be tested too.
    if (writer && !IsOtherLiveProcess(*writer) && fs::remove_all(at->path(), removeError) > 0 && !removeError)
      ++removed;
  }
  return removed;
}

void ReplaceFile(const std::string& from, const std::string& to) {
  RequireUsable(from);
  RequireUsable(to);
  // An existing target is replaced in one step, so a reader finds either the old file or the new
  // one.
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail("move a file to", to, LastError());
}

// Reads at most limit bytes: a longer file is cut there and not refused. Anything but a regular
// file gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit) {
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  const int file = HoldsNul(path) ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return std::nullopt;
  const ScopeExit closeFile([file] { close(file); });
  struct stat status;
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  // The size is only a hint: the system's own files report 0. One spare byte lets the end be seen without
  // growing.
  constexpr size_t kGrowth = 4096;
  // A file of 100 bytes gets a buffer of 101: the first read fills 100, and the second has room
  // for one more and returns 0, which marks the end.
  std::string bytes(std::min(static_cast<size_t>(status.st_size) + 1, limit), '\0');
  size_t filled = 0;
  while (filled < limit) {
    // A file that reports size 0 starts with 1 byte and grows to 4098, then roughly doubles up to
    // the limit.
    if (filled == bytes.size()) bytes.resize(std::min(filled * 2 + kGrowth, limit));
    const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) filled += count;
  }
  bytes.resize(filled);
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  RequireUsable(path);
  if (const std::string_view folder = FolderOf(path); !folder.empty()) MakeFolders(std::string(folder));

  const std::string temporary = TemporaryPathBeside(path);
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) Fail("write", path, LastError());
  const ScopeExit closeFile([file] { close(file); });
  // The order matters: the data must reach the disk before the rename, or a power cut could leave
  // the new name on an incomplete file. The first step that fails skips the rest, so the old file
  // stays as it was.
  if (WriteAll(file, bytes) && fdatasync(file) == 0 && rename(temporary.c_str(), path.c_str()) == 0) return;

  // Taken before RemoveFile, whose unlink may overwrite errno.
  const std::error_code error = LastError();
  RemoveFile(temporary);
  Fail("write", path, error);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  // Passing an error code turns failures, such as a folder that may not be searched, into false
  // instead of an exception.
  return !HoldsNul(path) && fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  return !HoldsNul(path) && fs::is_directory(path, error);
}

bool RemoveFile(const std::string& path) { return !HoldsNul(path) && unlink(path.c_str()) == 0; }

void MakeFolders(const std::string& path) {
  RequireUsable(path);
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("make the folder", path, error);
}

void RemoveFolder(const std::string& path) {
  // A missing folder is no error, and a path that names a file is left alone.
  if (!FolderExists(path)) return;
  std::error_code error;
  fs::remove_all(path, error);
  if (error) Fail("remove", path, error);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  RequireUsable(folder);
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator at(folder, error); !error && at != fs::directory_iterator();
       at.increment(error)) {
    // FileExists follows symbolic links, so a link to a regular file is listed as well.
    if (FileExists(at->path())) names.push_back(at->path().filename());
  }
  if (error) Fail("list", folder, error);
  // The system gives entries in no particular order; sorting makes the result repeatable.
  std::ranges::sort(names);
  return names;
}

std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is returned. A
// path that ends in a slash gives an empty name.
std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  // The dot is part of the result: pack.tar.gz gives .gz, while a name that ends in a dot has no
  // extension.
  return dot == std::string_view::npos || dot + 1 == name.size() ? std::string_view() : name.substr(dot);
}

// Judges the text alone and does not look at the disk, so symbolic links are not resolved. Only a
// whole part equal to two dots is refused: a/../b fails, while a..b/c passes.
bool StaysInsideFolder(std::string_view relativePath) {
  if (relativePath.starts_with('/') || relativePath.find('\\') != std::string_view::npos) return false;
  for (size_t start = 0; start < relativePath.size();) {
    // After the last slash, find gives npos, and min turns it into the end of the path, so the
    // last part is tested too.
    const size_t end = std::min(relativePath.find('/', start), relativePath.size());
    if (relativePath.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return !HoldsNul(relativePath);
}

}  // namespace lantern
