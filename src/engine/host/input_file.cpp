/*
 * Plays a script of commands from a file or pipe, taking at most one line a step. Step counts down
 * any wait, ReadLine gathers bytes until a line is complete, and Run picks the command and has
 * Words cut out its arguments. Most commands inject input or call the application and screen
 * directly; a screenshot path is only kept until it is taken.
 */
#include "engine/host/input_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/screen.h"
#include "engine/scene/messages.h"

namespace lantern {
namespace {

// Reads a line from left to right.
class Words {
 public:
  // Keeps a view, so the line must outlive this object and the words it gives.
  explicit Words(std::string_view line) : _rest(line) {}

  // Takes the blank after the word too. Empty at the line's end.
  std::string_view Next() {
    // With only blanks left the search gives npos; the minimum cuts that to the length, which
    // remove_prefix must not exceed.
    _rest.remove_prefix(std::min(_rest.find_first_not_of(kBlanks), _rest.size()));
    const std::string_view word = _rest.substr(0, _rest.find_first_of(kBlanks));
    // Only one blank goes with the word, so "text  hi" with two blanks leaves " hi" for Rest.
    _rest.remove_prefix(std::min(word.size() + 1, _rest.size()));
    return word;
  }

  std::string Name() {
    const std::string_view word = Next();
    if (word.empty()) throw Error("a name is missing");
    return std::string(word);
  }

  template <class T>
  T Number() {
    const std::string_view word = Next();
    T number{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
    // from_chars stops at the first character that does not fit, so the end is compared to refuse
    // "12px". It also reads "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || end != word.end() || !std::isfinite(number)) {
      throw Error("\"{}\" is not a number", word);
    }
    return number;
  }

  // The file counts from the top.
  Vector2 Position() {
    // With a picture 720 high, "100 20" gives (100, 700). The height is the one in force when the
    // line runs.
    const float x = Number<float>();
    return {x, Screen::GetHeight() - Number<float>()};
  }

  std::string_view Rest() const { return _rest; }

  std::string_view TrimmedRest() const {
    const size_t first = _rest.find_first_not_of(kBlanks);
    if (first == _rest.npos) throw Error("a name is missing");
    return _rest.substr(first, _rest.find_last_not_of(kBlanks) - first + 1);
  }

 private:
  static constexpr std::string_view kBlanks = " \t";

  std::string_view _rest;
};

void StrikeKey(std::string_view name) {
  const Key key = KeyFromName(name);
  if (key == Key::None) throw Error("there is no key \"{}\"", name);
  Input::InjectKeyStroke(key);
}

void Turn(int orientation) {
  // Checked before the cast, so only 0 to 6 become an orientation.
  if (orientation < 0 || orientation > static_cast<int>(DeviceOrientation::FaceDown)) {
    throw Error("there is no orientation {}", orientation);
  }
  Screen::SetDeviceOrientation(DeviceOrientation(orientation));
}

}  // namespace

// Without blocking, so that a pipe serves as well as a file.
InputFile::InputFile(const std::string& path)
    : _descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (_descriptor < 0) throw Error("--input: cannot open \"{}\": {}", path, std::strerror(errno));
}

InputFile::~InputFile() { close(_descriptor); }

// After "wait 3" the next two steps return early and the third reads a line; a count of 1 or less
// delays nothing.
void InputFile::Step() {
  // The frame that reads `wait` is the first of those it waits.
  if (_framesToWait > 0 && --_framesToWait > 0) return;
  const std::optional<std::string> line = ReadLine();
  if (!line) return;
  // Counted before the line runs, so that an error names the right one.
  ++_lineNumber;
  try {
    Run(*line);
  } catch (const Error& error) {
    throw Error("input file, line {}: {}", _lineNumber, error.what());
  }
}

std::optional<std::string> InputFile::TakeScreenshotPath() {
  return std::exchange(_screenshotPath, std::nullopt);
}

std::optional<std::string> InputFile::ReadLine() {
  size_t end;
  while ((end = _unread.find('\n')) == _unread.npos) {
    char buffer[4096];
    const ssize_t count = read(_descriptor, buffer, sizeof buffer);
    // Covers the end of the file and a pipe that has nothing yet. An unfinished line stays in
    // _unread, and the next call tries again.
    if (count <= 0) return std::nullopt;
    _unread.append(buffer, count);
  }
  std::string line = _unread.substr(0, end);
  _unread.erase(0, end + 1);
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

void InputFile::Run(std::string_view line) {
  Words words(line);
  const std::string_view command = words.Next();
  if (command == "down" || command == "move" || command == "up") {
    // The move is queued before the button, so the press or release happens at the new position.
    Input::InjectMouseMove(words.Position());
    if (command != "move") Input::InjectMouseButton(MouseButton::Left, command == "down");
  } else if (command == "wheel") {
    Input::InjectWheel({0, words.Number<float>()});
  } else if (command == "key") {
    StrikeKey(words.TrimmedRest());
  } else if (command == "text") {
    Input::InjectText(words.Rest());
  } else if (command == "pause" || command == "resume") {
    Application::SetPaused(command == "pause");
  } else if (command == "focus" || command == "blur") {
    Application::SetFocused(command == "focus");
  } else if (command == "orientation") {
    Turn(words.Number<int>());
  } else if (command == "message") {
    // Read in separate statements, because the order in which call arguments are evaluated is not
    // fixed.
    std::string object = words.Name();
    std::string method = words.Name();
    SendMessage(std::move(object), std::move(method), std::string(words.Rest()));
  } else if (command == "screenshot") {
    _screenshotPath = words.TrimmedRest();
  } else if (command == "wait") {
    _framesToWait = words.Number<int>();
  } else if (command == "quit") {
    Application::Quit();
  } else if (!command.empty()) {
    // A blank line gets past this and merely uses up its step.
    throw Error("there is no command \"{}\"", command);
  }
}

}  // namespace lantern
