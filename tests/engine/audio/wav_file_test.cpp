// WAV decoding: the formats we accept, and broken files refused with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/wav_file.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace engine;

namespace {

// The helpers assemble WAV files in memory, writing numbers least significant byte first, and the
// tests pass the bytes to WavFile::Decode. A decode that succeeds is checked by its samples, one
// that fails by a piece of its error text. The last test makes its input with WavFile::Encode16
// instead, so it checks that the two directions agree.
void Put16(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters and no terminator, so t must have at least four; "fmt " needs its
// trailing space.
void PutTag(std::vector<uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

/// A WAV file with a given format chunk and raw data bytes (sizes filled in).
std::vector<uint8_t> Wav(int code, int channels, int rate, int bits, const std::vector<uint8_t>& data, bool extensible = false) {
  // Built apart from the file because its size is written ahead of it: 16 bytes plain, 40 when
  // extensible.
  std::vector<uint8_t> fmt;
  Put16(fmt, extensible ? 0xFFFE : code);
  Put16(fmt, channels);
  Put32(fmt, static_cast<uint32_t>(rate));
  Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
  // Bytes per frame, rounded down: 24-bit stereo gives 6, but the 4-bit mono row gives 0, so a
  // decoder must refuse that format before dividing by this.
  Put16(fmt, channels * bits / 8);
  Put16(fmt, bits);
  if (extensible) {
    // Counts the extension bytes that follow: 2 for the valid bits, 4 for the channel mask and 16
    // for the GUID.
    Put16(fmt, 22);
    Put16(fmt, bits);
    Put32(fmt, 0);
    Put16(fmt, code);  // sub-format GUID starts with the format code
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "LIST");  // an unrelated chunk before the format, with an odd size and its pad byte
  // The size excludes the pad byte, so a reader must skip 4 bytes here; skipping 3 would put every
  // later tag one byte off.
  Put32(b, 3);
  for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  PutTag(b, "fmt ");
  Put32(b, static_cast<uint32_t>(fmt.size()));
  for (uint8_t c : fmt) b.push_back(c);
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(data.size()));
  for (uint8_t c : data) b.push_back(c);
  return b;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> v) {
  std::vector<uint8_t> b;
  for (float f : v) {
    uint32_t u;
    // Copies the bit pattern unchanged; a cast to uint32_t would convert the value, turning 0.25
    // into 0.
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

TEST(WavFileTest, DecodesEverySupportedSampleFormat) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int channels;
    std::vector<float> expected;
  };
  // 8-bit samples are unsigned around 128, so 255 gives 127/128. Wider ones are signed: bytes 00
  // 40 make 0x4000, and 16384/32768 is 0.5.
  const Case cases[] = {
      {"8-bit", Wav(1, 1, 8000, 8, {0, 128, 255}), 1, {-1.0f, 0.0f, 127 / 128.0f}},
      {"16-bit", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
      {"24-bit stereo", Wav(1, 2, 48000, 24, {0, 0, 0x40, 0, 0, 0xC0}), 2, {0.5f, -0.5f}},
      {"32-bit", Wav(1, 1, 44100, 32, {0, 0, 0, 0x40}), 1, {0.5f}},
      {"float", Wav(3, 1, 44100, 32, FloatBytes({0.25f, -1.0f})), 1, {0.25f, -1.0f}},
      {"float out of range and NaN", Wav(3, 1, 44100, 32, FloatBytes({4.0f, NAN})), 1, {1.0f, 0.0f}},
      {"extensible 16-bit", Wav(1, 1, 22050, 16, {0x00, 0x40}, true), 1, {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavData out;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(c.file, out, error)) << error;
    EXPECT_EQ(out.channels, c.channels);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(out.samples.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(out.samples[i], c.expected[i], 1e-6f);
  }
}

TEST(WavFileTest, RefusesBrokenFilesWithAReason) {
  std::vector<uint8_t> good = Wav(1, 1, 22050, 16, {0, 0, 0, 0});
  // Twelve bytes are the data chunk's 8-byte header and its 4 bytes of samples.
  std::vector<uint8_t> noData(good.begin(), good.end() - 12);  // cut before the data chunk
  std::vector<uint8_t> hugeFmt = good;
  // The RIFF header takes 12 bytes and the LIST chunk 12 more, so the format tag is at 24 and its
  // size at 28. Setting the two low bytes makes that size 65535.
  hugeFmt[12 + 12 + 4] = 0xFF;  // the format chunk's size now runs past the end
  hugeFmt[12 + 12 + 5] = 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
      {"ADPCM", Wav(2, 1, 22050, 4, {0, 0}), "unsupported sample format 2"},
      {"six channels", Wav(1, 6, 22050, 16, {0, 0}), "6 channels"},
      {"12-bit", Wav(1, 1, 22050, 12, {0, 0}), "12-bit samples"},
      {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate 0 Hz"},
      {"no data chunk", noData, "no data chunk"},
      {"format chunk past the end", hugeFmt, "runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavData out;
    std::string error;
    EXPECT_FALSE(WavFile::Decode(c.file, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(WavFileTest, TruncatedDataKeepsTheWholeFramesThatArePresent) {
  std::vector<uint8_t> b = Wav(1, 2, 22050, 16, {0, 0x40, 0, 0xC0, 0, 0x40, 0, 0xC0});
  // The 8 data bytes hold two 4-byte frames; 5 remain, which is one whole frame, or 2 samples,
  // though the chunk header still says 8.
  b.resize(b.size() - 3);  // the last frame is cut in half
  WavData out;
  std::string error;
  ASSERT_TRUE(WavFile::Decode(b, out, error)) << error;
  EXPECT_EQ(out.samples.size(), 2u);
}

TEST(WavFileTest, EncodedFilesDecodeBack) {
  std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  WavData out;
  std::string error;
  ASSERT_TRUE(WavFile::Decode(WavFile::Encode16(in, 2, 32000), out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.frequency, 32000);
  ASSERT_EQ(out.samples.size(), in.size());
  // The tolerance is about two 16-bit steps, which covers rounding and full scale: 1.0 can be
  // stored as 32767 at most. The input 2.0 is expected back as 1.0.
  for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(out.samples[i], std::clamp(in[i], -1.0f, 1.0f), 1.0f / 16000);
}

}  // namespace
