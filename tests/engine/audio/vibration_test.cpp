// The vibration stand-in records what the game asks for and refuses calls a
// phone's vibrator would reject.
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;
using Kind = VibrationCall::Kind;

namespace {

// These tests call the static Vibration functions, then read back the recorded calls and the log.
// An accepted call appends one entry, in call order, while a refused one leaves the record
// unchanged. The record is shared static state, so checks on its size rely on it being empty when
// a test begins.
TEST_F(AudioTest, VibrationCallsAreRecordedInOrder) {
  Vibration::Vibrate(30);
  Vibration::Vibrate();
  Vibration::Vibrate({0, 100, 50, 100}, -1);
  Vibration::Vibrate({0, 20, 20}, 1);
  Vibration::Cancel();
  const auto& calls = Vibration::Recorded();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, Kind::Milliseconds);
  EXPECT_EQ(calls[0].milliseconds, 30);
  EXPECT_EQ(calls[1].kind, Kind::Default);
  EXPECT_EQ(calls[1].milliseconds, Vibration::kDefaultMilliseconds);
  EXPECT_EQ(calls[2].kind, Kind::Pattern);
  EXPECT_EQ(calls[2].pattern, (std::vector<int64_t>{0, 100, 50, 100}));
  EXPECT_EQ(calls[2].repeat, -1);
  EXPECT_EQ(calls[3].repeat, 1);
  EXPECT_EQ(calls[4].kind, Kind::Cancel);
  EXPECT_FALSE(Vibration::HasVibrator());
  EXPECT_FALSE(Vibration::IsOnMobile());
  EXPECT_EQ(log().Lines().size(), 0u);

  Vibration::ClearRecorded();
  EXPECT_TRUE(Vibration::Recorded().empty());
}

TEST_F(AudioTest, VibrationCallsAPhoneWouldRefuseAreLoggedNotRecorded) {
  struct Case {
    const char* what;
    std::vector<int64_t> pattern;
    int repeat;
  };
  // Each row breaks one rule just past its limit: {0, 10} has indices 0 and 1, so a repeat of 2 is
  // the first one out of range.
  const Case cases[] = {
      {"repeat past the end", {0, 10}, 2},
      {"repeat below -1", {0, 10}, -2},
      {"empty pattern repeating", {}, 0},
      {"negative length", {0, -5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clearing, errors from earlier rows would add up and the count of 1 would fail.
    log().Clear();
    Vibration::Vibrate(c.pattern, c.repeat);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "Vibration: "), 1);
  }
  Vibration::Vibrate(-1);
  EXPECT_TRUE(Vibration::Recorded().empty());
}

TEST_F(AudioTest, TheVibrationRecordKeepsOnlyTheLatestCalls) {
  // The lengths count up from 0, so ten calls too many push out 0 to 9 and leave 10 at the front.
  for (size_t i = 0; i < Vibration::kMaxRecorded + 10; ++i) Vibration::Vibrate(static_cast<int64_t>(i));
  ASSERT_EQ(Vibration::Recorded().size(), Vibration::kMaxRecorded);
  EXPECT_EQ(Vibration::Recorded().front().milliseconds, 10);
}

}  // namespace
