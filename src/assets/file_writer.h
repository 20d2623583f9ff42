// One requested write of a whole file.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/tasklet/tasklet.h"

namespace lantern {

// Shared between its requester and the write thread.
class KFileWriter : public std::enable_shared_from_this<KFileWriter> {
 public:
  KFileWriter(std::string path, std::optional<std::string> bytes);

  const std::string& GetPath() const { return _path; }
  std::optional<std::string> GetBytes() const;
  void SetBytes(std::optional<std::string> bytes);
  // Whether the write has been attempted, and whether that failed.
  bool IsWrited() const { return _writed; }
  bool HasError() const { return _error; }

  // Writes on the calling thread. No bytes at all count as an error, and leave the file alone.
  void Write();
  // Ends the request as failed, without writing.
  void Abandon();
  // Ends in the frame after the one that sees the write done.
  Tasklet Join() { return Join(shared_from_this()); }

 private:
  static Tasklet Join(std::shared_ptr<KFileWriter> writer);
  std::shared_ptr<const std::string> ShareBytes() const;

  const std::string _path;
  mutable std::mutex _bytesLock;
  std::shared_ptr<const std::string> _bytes;
  std::atomic<bool> _writed = false;
  std::atomic<bool> _error = false;
};

}  // namespace lantern
