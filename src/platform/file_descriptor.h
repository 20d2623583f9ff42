// Owns one of the system's file descriptors.
#pragma once

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace lantern {

// Passes on the result of a system call, or throws its error.
template <class Result>
Result CheckSystemCall(Result result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
  return result;
}

class FileDescriptor {
 public:
  // A negative number, as a failed call returns it, makes an empty one.
  explicit FileDescriptor(int number) : _number(number) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int Get() const { return _number; }
  explicit operator bool() const { return _number >= 0; }

  void Close() {
    if (_number >= 0) close(_number);
    _number = -1;
  }

 private:
  int _number;
};

}  // namespace lantern
