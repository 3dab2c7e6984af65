// WavFile: RIFF chunk walk with bounds checks on every read; see wav_file.h.
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Converts WAV bytes to float samples and writes float samples back as 16-bit PCM. Read loads the
// whole file and passes it to Decode, which walks the RIFF chunks, has ReadFormat check the format
// and then converts each stored value with DecodeSample. The format must be accepted before any
// sample is converted, because the size arithmetic and DecodeSample rely on its bit depth and
// block size. A failure returns false with the reason in error, and Decode writes to out only
// after its last check.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Sound assets are short clips; anything claiming more than this is broken.
constexpr uint64_t kMaxDataBytes = 256ull * 1024 * 1024;

// WAV numbers are little-endian; building them byte by byte works on any host byte order and at
// any alignment. The bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.code = U16(p);
  f.channels = U16(p + 2);
  // Capped before the cast, since a value such as 0xFFFFFFFF would turn negative as an int. The
  // cap itself still fails the range check below.
  f.frequency = static_cast<int>(std::min<uint32_t>(U32(p + 4), 1u << 30));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.code == kFormatExtensible) {
    if (size < 40) {
      error = "the extensible format chunk is too short";
      return false;
    }
    f.code = U16(p + 24);  // first two bytes of the sub-format GUID
  }
  if (f.code != kFormatPcm && f.code != kFormatFloat) {
    error = "unsupported sample format " + std::to_string(f.code) + " (PCM or float only)";
    return false;
  }
  if (f.channels < 1 || f.channels > WavFile::kMaxChannels) {
    error = std::to_string(f.channels) + " channels (mono or stereo only)";
    return false;
  }
  if (f.frequency < 1000 || f.frequency > 384000) {
    error = "sample rate " + std::to_string(f.frequency) + " Hz is out of range";
    return false;
  }
  bool bitsOk = f.code == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!bitsOk) {
    error = std::to_string(f.bits) + "-bit samples are not supported";
    return false;
  }
  // Requires tightly packed samples, such as 4 bytes per frame for 16-bit stereo, because Decode
  // steps through them without gaps. Together with the checks above it also rules out a zero block
  // size, which Decode divides by.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "the block size does not match the channels and bits";
    return false;
  }
  return true;
}

float DecodeSample(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // 0.9921875.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of a 32-bit word, so shifting back down carries the sign
      // along: FF FF FF becomes -1 rather than 16777215.
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      uint32_t raw = U32(p);
      if (f.code == kFormatFloat) {
        float v;
        // Copying the bits reads them as a float without breaking the aliasing rules.
        std::memcpy(&v, &raw, 4);
        // One NaN or infinity would spread through every sum it is mixed into, so it is read as
        // silence.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      }
      return static_cast<float>(static_cast<int32_t>(raw) / 2147483648.0);
    }
  }
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavFile::Decode(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  uint64_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= n) {
    const uint8_t* chunk = b + pos;
    uint64_t size = U32(chunk + 4);
    // The loop condition guarantees 8 header bytes here, so this unsigned subtraction cannot wrap.
    uint64_t available = n - pos - 8;
    if (Tag(chunk, "fmt ")) {
      if (size > available) {
        error = "the format chunk runs past the end of the file";
        return false;
      }
      if (!ReadFormat(chunk + 8, static_cast<uint32_t>(size), format, error)) return false;
      haveFormat = true;
    } else if (Tag(chunk, "data")) {
      // A truncated data chunk (a common fault of interrupted writes) keeps what is there.
      data = chunk + 8;
      dataSize = std::min(size, available);
      // If the data came first, the walk goes on to find the format chunk; the samples are
      // converted only after the loop, so either order works.
      if (haveFormat) break;
    }
    // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. Limiting the
    // size to what is available keeps a false length from sending pos far past the end, and the 8
    // header bytes ensure that each pass moves forward.
    pos += 8 + static_cast<size_t>(std::min(size, available)) + (size & 1);
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  if (dataSize > kMaxDataBytes) {
    error = "the data chunk is too large";
    return false;
  }
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes per frame,
  // give 2 frames and 4 samples.
  const size_t frames = static_cast<size_t>(dataSize / format.blockAlign);
  const int bytesPerSample = format.bits / 8;
  out.channels = format.channels;
  out.frequency = format.frequency;
  out.samples.resize(frames * format.channels);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = DecodeSample(data + i * bytesPerSample, format);
  return true;
}

bool WavFile::Read(const std::string& path, WavData& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, out, error);
}

std::vector<uint8_t> WavFile::Encode16(const std::vector<float>& samples, int channels, int frequency) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, kFormatPcm);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(frequency));
  Put32(b, static_cast<uint32_t>(frequency * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within int16_t, where 32768 would not fit. DecodeSample divides by
    // 32768, so 1.0 comes back as about 0.99997 after a round trip.
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return b;
}

}  // namespace engine
