// AudioSource: voices, their play positions and their resampling mix.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Holds the voices of each source and mixes them into a stereo buffer. OnEnable puts a source on
// the process-wide list, and OnDisable or the destructor takes it off. Play and PlayOneShot only
// fill in a Voice; sound and movement come later from Mix, which hands each active voice to
// MixVoice, and that uses MixSamples for the sound before it moves the position. The paused_ flag
// covers the whole source, so the main clip and the one-shots stop and resume together.
std::vector<AudioSource*>& SourceList() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// NaN and both infinities become lo, so a bad volume is silent and a bad pitch stands still;
// std::clamp alone would let a NaN through.
float Clamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

bool Playable(const AudioClip* c) { return c && c->samples() > 0; }

/// Adds `count` output frames of `c` read from `position` in steps of `step` clip frames,
/// with linear interpolation; past the last frame a looping clip reads its start, another silence.
void MixSamples(const AudioClip& c, double position, double step, bool looping, float g, float* out, int count) {
  const int n = c.samples();
  const int channels = c.channels();
  const float* data = c.data();
  const double length = static_cast<double>(n);
  double p = looping ? std::fmod(position, length) : position;
  for (int i = 0; i < count; ++i, p += step) {
    if (p >= length) {
      if (!looping) break;
      p = std::fmod(p, length);
    }
    const int i0 = static_cast<int>(p);
    // Picks the frame to blend towards. In a 4-frame clip, frame 3 blends with frame 0 when
    // looping; otherwise the index is -1 and the sound fades towards zero.
    const int i1 = i0 + 1 < n ? i0 + 1 : (looping ? 0 : -1);
    const float f = static_cast<float>(p - i0);
    const float* a = data + static_cast<size_t>(i0) * channels;
    const float* b = i1 >= 0 ? data + static_cast<size_t>(i1) * channels : nullptr;
    // For a mono clip channels - 1 is 0, so left and right read the same sample.
    const float l0 = a[0], r0 = a[channels - 1];
    const float l1 = b ? b[0] : 0.0f, r1 = b ? b[channels - 1] : 0.0f;
    // Adds to the buffer because other voices and sources share it. At p = 2.25 the fraction is
    // 0.25, so neighbours 0.4 and 0.8 give 0.5 before the gain.
    out[2 * i] += (l0 + (l1 - l0) * f) * g;
    out[2 * i + 1] += (r0 + (r1 - r0) * f) * g;
  }
}

}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

const std::vector<AudioSource*>& AudioSource::activeSources() { return SourceList(); }

AudioSource::~AudioSource() { Unlist(); }

void AudioSource::Unlist() {
  auto& list = SourceList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::OnEnable() {
  auto& list = SourceList();
  // A source listed twice would be mixed twice per pass and run at double speed.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Unlist();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.Play: cannot play a disabled audio source (\"" + name() + "\")");
    return;
  }
  if (!Playable(clip)) {
    // Nothing to hear, and a source that claims to play nothing would never be reused.
    main_ = Voice{};
    paused_ = false;
    return;
  }
  // A voice that is still active, paused or not, restarts from 0. An idle one keeps a position
  // chosen earlier with SetTime, but only if the clip is still the same.
  double start = main_.active || main_.clip != clip ? 0.0 : main_.position;
  if (start >= clip->samples()) start = 0.0;
  main_.clip = clip;
  main_.position = start;
  main_.volumeScale = 1.0f;
  main_.startFrame = Time::frameCount();
  main_.active = true;
  paused_ = false;
}

void AudioSource::Stop() {
  AudioClip* keep = main_.clip;
  main_ = Voice{};
  main_.clip = keep;
  for (Voice& v : oneShots_) v = Voice{};
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored when nothing is sounding, so an idle source does not report itself as paused.
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (main_.active) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

float AudioSource::time() const {
  const AudioClip* c = main_.clip;
  return c && c->frequency() > 0 ? static_cast<float>(main_.position / c->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  // While a clip plays, the move applies to that clip even if the clip field has since changed;
  // otherwise it sets the start for the next Play.
  AudioClip* c = main_.active ? main_.clip : clip;
  if (!Playable(c)) return;
  if (!main_.active) main_.clip = c;
  double frames = static_cast<double>(Clamp(seconds, 0.0f, c->length())) * c->frequency();
  // Stays just short of the end, so the position still falls on an existing frame: 1 s into a
  // 44100-frame clip at 44100 Hz becomes 44099.999999.
  main_.position = std::min(frames, static_cast<double>(c->samples()) - 1e-6);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource.PlayOneShot: the clip is null (\"" + name() + "\")");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.PlayOneShot: cannot play a disabled audio source (\"" + name() + "\")");
    return;
  }
  if (!Playable(oneShot)) return;
  // A free slot, else the voice with the least left to play.
  Voice* slot = nullptr;
  double leastLeft = 0.0;
  for (Voice& v : oneShots_) {
    if (!v.active) {
      slot = &v;
      break;
    }
    // Compared in seconds because clips can differ in rate: 22050 frames left at 44100 Hz (0.5 s)
    // give way before 16000 frames at 16000 Hz (1 s). Pitch is shared by all voices of the source,
    // so it cannot change the ranking.
    double left = (v.clip->samples() - v.position) / v.clip->frequency();
    if (!slot || left < leastLeft) {
      slot = &v;
      leastLeft = left;
    }
  }
  *slot = Voice{oneShot, 0.0, Clamp(volumeScale, 0.0f, 1.0f), Time::frameCount(), true};
  // This also resumes a main clip that was paused, since all voices share the flag.
  paused_ = false;
}

void AudioSource::Mix(float* out, int frames, int outputRate, float masterGain) {
  if (paused_ || frames <= 0 || outputRate <= 0) return;
  // Muting only zeroes the gain; the voices still go through MixVoice so that their positions
  // advance.
  const float gain = mute ? 0.0f : Clamp(volume, 0.0f, 1.0f) * masterGain;
  const float speed = Clamp(pitch, 0.0f, kMaxPitch);
  if (main_.active) MixVoice(main_, loop, gain, out, frames, outputRate, speed);
  for (Voice& v : oneShots_)
    if (v.active) MixVoice(v, false, gain, out, frames, outputRate, speed);
}

void AudioSource::MixVoice(Voice& v, bool looping, float gain, float* out, int frames, int outputRate, float speed) {
  if (v.startFrame == Time::frameCount()) return;  // started this frame: first heard next frame
  const AudioClip* c = v.clip;
  const int n = c ? c->samples() : 0;
  if (n == 0) {
    v = Voice{};
    return;
  }
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves 0.5 per frame of 44100 Hz
  // output. At pitch 0 the step is 0, so the voice holds its place and does not end.
  const double step = static_cast<double>(speed) * c->frequency() / outputRate;
  // The position moves by whole chunks whether or not samples are made, so a device,
  // no device and a muted source all keep the same time.
  int count = frames;
  bool ends = false;
  if (!looping && step > 0.0) {
    // Output frames until the clip runs out; the test for a positive step avoids dividing by zero.
    // With 100 clip frames, position 90 and step 0.5, 20 output frames remain, so a chunk of 1024
    // mixes 20 and ends the voice. Rounding up keeps a last fractional step audible.
    double remaining = (n - v.position) / step;
    if (remaining <= frames) {
      count = std::max(0, static_cast<int>(std::ceil(remaining)));
      ends = true;
    }
  }
  const float g = gain * v.volumeScale;
  if (out && g > 0.0f) MixSamples(*c, v.position, step, looping, g, out, count);
  if (ends) {
    AudioClip* keep = v.clip;
    v = Voice{};
    v.clip = keep;
    return;
  }
  v.position += frames * step;
  // Wrapping keeps the position within 0..n, so a long-running loop does not lose precision as it
  // grows.
  if (looping) v.position = std::fmod(v.position, static_cast<double>(n));
}

}  // namespace engine
