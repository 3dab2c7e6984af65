// WavFile: reads and writes RIFF/WAVE sound files. Reading accepts PCM of 8,
// 16, 24 or 32 bits and 32-bit float, mono or stereo, plain or in the
// "extensible" header; everything else (and every truncated or inconsistent
// file) is refused with a reason, never read past its end. Writing makes the
// 16-bit PCM files the sound tool and the tests use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: interleaved samples in -1..1.
struct WavData {
  std::vector<float> samples;
  int channels = 0;
  int frequency = 0;
};

class WavFile {
 public:
  static constexpr int kMaxChannels = 2;

  /// Decodes `bytes`; on failure returns false and says why in `error`.
  static bool Decode(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
  /// Reads and decodes a file; on failure returns false and says why in `error`.
  static bool Read(const std::string& path, WavData& out, std::string& error);
  /// 16-bit PCM bytes of interleaved samples in -1..1 (clamped).
  static std::vector<uint8_t> Encode16(const std::vector<float>& samples, int channels, int frequency);
};

}  // namespace engine
