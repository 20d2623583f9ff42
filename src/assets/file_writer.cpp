#include "assets/file_writer.h"

#include "assets/file_helper.h"
#include "core/logger.h"

namespace lantern {

KFileWriter::KFileWriter(std::string path, std::optional<std::string> bytes) : _path(std::move(path)) {
  SetBytes(std::move(bytes));
}

std::shared_ptr<const std::string> KFileWriter::ShareBytes() const {
  const std::scoped_lock lock(_bytesLock);
  return _bytes;
}

std::optional<std::string> KFileWriter::GetBytes() const {
  const auto bytes = ShareBytes();
  return bytes ? std::optional(*bytes) : std::nullopt;
}

void KFileWriter::SetBytes(std::optional<std::string> bytes) {
  auto shared = bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
  const std::scoped_lock lock(_bytesLock);
  _bytes.swap(shared);
}

void KFileWriter::Write() {
  const auto bytes = ShareBytes();
  if (bytes && !bytes->empty()) {
    _error = !KFileHelper::DirectWriteFile(_path, *bytes);
  } else {
    Logger::Error("Write file ", _path, " error: ", bytes ? " size 0" : " null");
    _error = true;
  }
  _writed = true;
}

void KFileWriter::Abandon() {
  _error = true;
  _writed = true;
}

Tasklet KFileWriter::Join(std::shared_ptr<KFileWriter> writer) {
  for (bool done = false; !done;) {
    done = writer->IsWrited();
    co_await NextFrame();
  }
}

}  // namespace lantern
