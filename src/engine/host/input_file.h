// A text file that stands in for the player and the phone, one line a frame.
#pragma once

#include <optional>
#include <string>

namespace lantern {

class InputFile {
 public:
  // Throws when the file cannot be opened.
  explicit InputFile(const std::string& path);
  InputFile(const InputFile&) = delete;
  ~InputFile();

  // Acts on the next complete line, if there is one. Throws for a bad line, which is then behind it.
  void Step();
  // Where this frame's picture is to be saved, once.
  std::optional<std::string> TakeScreenshotPath();

 private:
  std::optional<std::string> ReadLine();
  void Run(std::string_view line);

  int _descriptor;
  std::string _unread;
  int _lineNumber = 0;
  int _framesToWait = 0;
  std::optional<std::string> _screenshotPath;
};

}  // namespace lantern
