/*
 * Runs the host against a scratch folder: command line parsing, the input file that drives it, the
 * frame loop, deployment settings, preferences and the clearing of leftover files. The fixture's
 * options point the package, data and input paths into that folder. Tests either step frames
 * themselves while a Host exists or let Run go on until it ends. Calling Application::Configure
 * again plays the part of a restart on the same data.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/host/deployment.h"
#include "engine/host/preferences.h"
#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Mailbox : Component {
  std::vector<std::string> letters;
};

// Registers the component and its message by name, which is how the input file's "message Box
// Post" line reaches it.
const Kind& kMailboxKind =
    Describe<Mailbox, Component>("HostTestMailbox").Message("Post", [](Mailbox& self, std::string text) {
      self.letters.push_back(text);
    });

// Puts a program name in front, as the first argument of a real command line is not an option.
Options Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "lantern");
  return Options::Parse(static_cast<int>(arguments.size()), arguments.data()).value();
}

TEST(OptionsTest, ReadsTheCommandLine) {
  const Options options =
      Parse({"--package", "p", "--size", "2340x1080", "--headless", "--fixed-step", "0.5", "--frames", "3"});
  EXPECT_EQ(options.width, 2340);
  EXPECT_EQ(options.height, 1080);
  EXPECT_EQ(options.fixedStep, 0.5);
  EXPECT_EQ(options.frames, 3);
  EXPECT_THROW(Parse({}), Error);

  for (const char* bad : {"--size=12", "--size=0x5", "--size=5x5x5", "--size=99999x5", "--fixed-step=0",
                          "--fixed-step=nan", "--frames=-1", "--frames=many", "--colour"}) {
    // The message has to name the option at fault: "--size=12" is cut to "--size", and "--colour",
    // having no equals sign, stays whole.
    const std::string name(bad, std::strcspn(bad, "="));
    EXPECT_THAT([&] { Parse({"--package", "p", bad}); }, ThrowsMessage<Error>(HasSubstr(name))) << bad;
  }
}

class HostTest : public EngineTest {
 protected:
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next frame reads it.
  void Append(const std::string& text) { std::ofstream(_options.input, std::ios::app) << text; }

  // Must be declared before the options, whose initializers use its path.
  ScratchFolder _folder;
  Options _options{.package = _folder.GetPath(),
                   .data = _folder / "deep/data",
                   .width = 64,
                   .height = 48,
                   .headless = true,
                   .fixedStep = 0.25,
                   .input = _folder / "input.txt"};
};

TEST_F(HostTest, TakesOneCompleteLineOfTheInputFileEachFrame) {
  // The last line has no line break yet and must wait. The next Append completes it to "wheel
  // -1.5".
  Append("down 10 8\r\nwait 2\nkey F5\nwhee");
  const Host host(_options);
  RunFrames();
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
  // The file counts y from the top and Input from the bottom: 48 - 8 = 40.
  EXPECT_EQ(Input::GetMousePosition(), Vector2(10, 40));
  // Two frames for "wait 2", and a third for the key.
  RunFrames(3);
  EXPECT_TRUE(Input::GetKeyDown(Key::F5));
  RunFrames(2);

  auto* mailbox = Holon::Create("Box")->AddComponent<Mailbox>();
  Append("l -1.5\ntext  a\nmessage Box Post {\"a\": 1}\nmessage Box Post\norientation 4\npause\nblur\n");
  RunFrames();
  EXPECT_EQ(Input::GetWheelDelta().y, -1.5f);
  RunFrames();
  // One space separates the command from its text, so the second one belongs to the text: a space
  // and an "a" make two events.
  EXPECT_EQ(Input::GetKeyEvents().size(), 2u);
  RunFrames(5);
  EXPECT_THAT(mailbox->letters, ElementsAre("{\"a\": 1}", ""));
  EXPECT_EQ(Screen::GetDeviceOrientation(), DeviceOrientation::LandscapeRight);
  EXPECT_TRUE(Application::IsPaused());
  EXPECT_FALSE(Application::IsFocused());

  Append("jump\nkey Nonsense\nmove 1 nan\nresume\n");
  RunFrames(4);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("line 11"), HasSubstr("Nonsense"), HasSubstr("nan")));
  EXPECT_FALSE(Application::IsPaused());
}

TEST_F(HostTest, RunsAtTheFixedStepUntilItIsToldToQuit) {
  Append("screenshot " + _folder / "a shot.png" + "\nquit\npause\n");
  Host host(_options);
  Camera::CreateMain()->SetBackgroundColor({0, 1, 0, 0});
  Screen::SetResolution(32, 24, true);
  int farewells = 0;
  Application::Quitting().AddListener([&] { ++farewells; });
  const double start = Clock::PreciseRealTime();
  host.Run();

  // The clock advances by the fixed step and not by the time that passes: the screenshot and quit
  // lines take two frames of 0.25. The pause line after them isn't reached.
  EXPECT_NEAR(Clock::PreciseRealTime() - start, 0.5, 1e-6);
  EXPECT_EQ(farewells, 1);
  const Bitmap shot = DecodeImage(ReadWholeFile(_folder / "a shot.png").value());
  EXPECT_EQ(shot.width, 32);
  EXPECT_EQ(shot.At(3, 3), (Color32{0, 255, 0, 255}));
}

TEST_F(HostTest, StopsAfterTheGivenNumberOfFrames) {
  // Without an input path no file is expected; a path to a file that doesn't exist is an error, as
  // the next test shows.
  _options.input.clear();
  _options.frames = 5;
  const int start = Clock::Frame();
  Host(_options).Run();
  EXPECT_EQ(Clock::Frame() - start, 5);
}

TEST_F(HostTest, NamesWhatIsMissing) {
  EXPECT_THAT([&] { Host host(_options); }, ThrowsMessage<Error>(HasSubstr("input.txt")));
  EXPECT_EQ(Deployment::GetApplicationId(), "lantern");
  EXPECT_THAT(Deployment::GetCipherKey, ThrowsMessage<Error>(HasSubstr("cipherKey")));
  // The input file is still missing too, but the message has to name the package.
  _options.package = _folder / "nowhere";
  EXPECT_THAT([&] { Host host(_options); }, ThrowsMessage<Error>(HasSubstr("nowhere")));
}

TEST_F(HostTest, ReadsTheDeploymentAndKeepsPreferences) {
  WriteFileAtomically(_folder / "deployment.json",
                      R"({"applicationId": "a.b", "passwordSeparator": "00fF"})");
  Application::Configure(_options);
  EXPECT_EQ(Deployment::GetApplicationId(), "a.b");
  // The length is given because the first byte is zero and would otherwise end the string.
  EXPECT_EQ(Deployment::GetPasswordSeparator(), std::string("\0\xFF", 2));

  Preferences::SetString("installed", "是");
  Application::Configure(_options);
  EXPECT_EQ(Preferences::GetString("installed"), "是");
  // JSON cut off in the middle counts as no preferences at all, instead of stopping the start.
  WriteFileAtomically(_options.data + "/preferences.json", "{\"insta");
  Application::Configure(_options);
  EXPECT_FALSE(Preferences::HasKey("installed"));
}

// What a killed write left is gone at the next start; a name that only looks like one, what a live process is
// still writing, and whatever lies outside the data directory stay.
TEST_F(HostTest, DropsWhatKilledWritesLeftInTheDataDirectory) {
  // Yields the id of a process that has ended. Waiting for it matters, as an ended child keeps its
  // id until it is collected; _exit keeps the child from running the parent's exit handlers.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const auto leftover = [](pid_t process) { return fmt::format(".{}-7.tmp", process); };
  // This process's own id counts as a leftover too: at the start it can't have a write under way.
  const std::vector<std::string> left{leftover(ended), "res/android/" + leftover(getpid()),
                                      "logs/.99999999-0.tmp"};
  const std::vector<std::string> kept{"settings.tmp",  ".tmp",     ".-1.tmp",
                                      ".12-.tmp",      ".0-1.tmp", ".+12-1.tmp",
                                      ".12-1.tmp.ver", "12-1.tmp", "res/" + leftover(1)};
  for (const std::string& name : left) WriteFileAtomically(_options.data + "/" + name, "cut short");
  for (const std::string& name : kept) WriteFileAtomically(_options.data + "/" + name, "keep");
  const std::string outside = _folder / "outside/" + leftover(ended);
  WriteFileAtomically(outside, "not ours");
  // A folder with a matching name stays, and the link below must not lead the search out of the
  // data directory.
  MakeFolders(_options.data + "/res/" + leftover(ended));
  std::filesystem::create_directory_symlink(_folder / "outside", _options.data + "/link");

  Application::Configure(_options);
  for (const std::string& name : left) EXPECT_FALSE(FileExists(_options.data + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(FileExists(_options.data + "/" + name)) << name;
  EXPECT_TRUE(FileExists(outside));
  EXPECT_TRUE(FolderExists(_options.data + "/res/" + leftover(ended)));
}

}  // namespace
}  // namespace lantern
