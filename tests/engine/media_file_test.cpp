/*
 * Feeds the image and sound decoders bytes built in memory or read from test data, and checks the
 * pixels, samples, errors and memory charges that come out. Wav assembles a RIFF file through
 * LittleEndian, and DecodeDamagedCopies runs a decoder over broken variants of a good file. The
 * budget is state shared by the whole program, so the last test measures it against its starting
 * value and puts the limit back.
 */
#include <algorithm>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/base/compression.h"
#include "engine/base/content_budget.h"
#include "engine/base/scope_exit.h"
#include "engine/render/image_file.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string LittleEndian(uint32_t number, int size) {
  // Copies the number's first bytes as they lie in memory, so the result is little-endian on a
  // little-endian host. A negative argument wraps to unsigned first: -2000 with size 2 gives the
  // bytes of the 16-bit sample -2000.
  return std::string(reinterpret_cast<char*>(&number), size);
}

// `claimed` stands in the data chunk's header in place of the data's true size.
std::string Wav(int channels, int bits, const std::string& data, std::optional<uint32_t> claimed = {}) {
  // Bytes for one sample in every channel: 2 channels at 16 bits make 4, so the byte rate below is
  // 32000.
  const int frameSize = channels * bits / 8;
  const std::string format = LittleEndian(1, 2) + LittleEndian(channels, 2) + LittleEndian(8000, 4) +
                             LittleEndian(8000 * frameSize, 4) + LittleEndian(frameSize, 2) +
                             LittleEndian(bits, 2);
  const std::string body = "WAVEfmt " + LittleEndian(16, 4) + format + "data" +
                           LittleEndian(claimed.value_or(data.size()), 4) + data;
  return "RIFF" + LittleEndian(body.size(), 4) + body;
}

// Whatever comes of it, it must be a result or an Error.
template <class Decode>
void DecodeDamagedCopies(const std::string& bytes, Decode decode) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    // Each position yields two inputs: the bytes before it, starting with the empty string, and
    // the full file with one bit changed. The bit moves with the position, so byte 10 has bit 2
    // flipped.
    std::string flipped = bytes;
    flipped[at] ^= 1 << at % 8;
    for (const std::string& damaged : {bytes.substr(0, at), flipped}) {
      try {
        decode(damaged);
      } catch (const Error&) {
      }
    }
  }
}

TEST(ImageFileTest, PngKeepsEveryPixel) {
  Bitmap bitmap(3, 2, {1, 2, 3, 4});
  // A fully transparent pixel with a colour: the colour must come back too, so neither coding step
  // may drop or premultiply it.
  bitmap.At(2, 0) = {200, 100, 50, 0};
  const Bitmap decoded = DecodeImage(EncodePng(bitmap));
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.pixels, bitmap.pixels);
}

TEST(ImageFileTest, JpegRowsRunFromTheBottom) {
  const std::string bytes = ReadTestFile("engine/data/red_over_blue.jpg");
  const Bitmap bitmap = DecodeImage(bytes);
  ASSERT_EQ(bitmap.height, 32);
  // Row 0 is the lowest, so y = 2 lies in the blue half and y = 29 in the red one.
  EXPECT_THAT(bitmap.At(4, 2), IsColor(0, 0, 255));
  EXPECT_THAT(bitmap.At(4, 29), IsColor(255, 0, 0));
  EXPECT_THROW(DecodeImage(bytes.substr(0, bytes.size() - 6)), Error);
}

TEST(ImageFileTest, RefusesAHugeImageBeforeAllocatingIt) {
  std::string png = EncodePng(Bitmap(1, 1));
  // Bytes 16 to 19 and 20 to 23 hold width and height, highest byte first. Setting the second byte
  // of each turns 1 into 0x000F0001, which is 983041 pixels a side.
  png[17] = png[21] = 0x0F;
  // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12. It must
  // match the edited size, or the image could be refused for a bad checksum instead. PNG stores it
  // highest byte first, hence the reversed copy.
  const std::string crc = LittleEndian(Crc32(png.substr(12, 17)), 4);
  std::ranges::reverse_copy(crc, png.begin() + 29);
  EXPECT_THAT([&] { DecodeImage(png); }, ThrowsMessage<Error>(HasSubstr("too large")));
}

TEST(ImageFileTest, SurvivesDamage) {
  const auto decode = [](const std::string& bytes) { DecodeImage(bytes); };
  DecodeDamagedCopies(EncodePng(Bitmap(5, 5, {9, 8, 7, 6})), decode);
  DecodeDamagedCopies(ReadTestFile("engine/data/red_over_blue.jpg"), decode);
}

TEST(AudioFileTest, ReadsWavAndOgg) {
  const AudioSamples stereo = DecodeAudio(Wav(2, 16, LittleEndian(1000, 2) + LittleEndian(-2000, 2)));
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_THAT(stereo.values, ElementsAre(1000, -2000));
  // Eight-bit samples are unsigned around 128: 0xC0 is 192, and (192 - 128) * 256 = 16384.
  EXPECT_NEAR(DecodeAudio(Wav(1, 8, "\xC0")).values.at(0), 16384, 2);
  EXPECT_THROW(DecodeAudio(Wav(3, 8, "abc")), Error);
  // A chunk that claims far more than the file holds gives what it holds.
  EXPECT_THAT(DecodeAudio(Wav(1, 16, LittleEndian(1000, 2) + LittleEndian(-2000, 2), 1u << 30)).values,
              ElementsAre(1000, -2000));

  const AudioSamples tone = DecodeAudio(ReadTestFile("engine/data/tone.ogg"));
  EXPECT_EQ(tone.frequency, 8000);
  // Stops the test on a wrong count, since taking the maximum of an empty range is undefined.
  ASSERT_EQ(tone.values.size(), 2000u);
  EXPECT_NEAR(std::ranges::max(tone.values), 16384, 2500);
}

TEST(AudioFileTest, SurvivesDamage) {
  const auto decode = [](const std::string& bytes) { DecodeAudio(bytes); };
  DecodeDamagedCopies(Wav(2, 16, std::string(32, 'x')), decode);
  DecodeDamagedCopies(ReadTestFile("engine/data/tone.ogg"), decode);
}

// What a decode holds is charged to the budget for as long as it is held, and a decode that the budget cannot
// hold is refused by the file's name before it takes the memory.
TEST(MediaBudgetTest, DecodesAreChargedAndRefusedByName) {
  const size_t before = ContentBudget::Used();
  // Runs on every way out of the test, so the lowered limit can't reach the tests that follow.
  const ScopeExit restore([] { ContentBudget::SetLimit(ContentBudget::kDefaultLimit); });
  {
    const Bitmap picture = DecodeImage(EncodePng(Bitmap(64, 64)), "face.png");
    EXPECT_EQ(ContentBudget::Used(), before + 64 * 64 * 4);
    const Bitmap copy = picture;  // the program's own
    EXPECT_EQ(ContentBudget::Used(), before + 64 * 64 * 4);
    const AudioSamples sound = DecodeAudio(Wav(1, 8, std::string(11000, '\xC0')), "step.wav");
    // The 11000 one-byte samples are held as 16-bit values, hence 22000 bytes.
    EXPECT_EQ(ContentBudget::Used(), before + 64 * 64 * 4 + 22000);

    // Leaves 1000 bytes free. The second picture needs 64 * 64 * 4 = 16384 bytes and the tone 2000
    // samples of 2 bytes, so both go over.
    ContentBudget::SetLimit(ContentBudget::Used() + 1000);
    EXPECT_THAT([] { DecodeImage(EncodePng(Bitmap(64, 64)), "second.png"); },
                ThrowsMessage<Error>(HasSubstr("cannot load second.png: it needs 16 KiB of memory")));
    EXPECT_THAT([] { DecodeAudio(ReadTestFile("engine/data/tone.ogg"), "tone.ogg"); },
                ThrowsMessage<Error>(HasSubstr("cannot load tone.ogg")));
  }
  EXPECT_EQ(ContentBudget::Used(), before);
}

}  // namespace
}  // namespace lantern
