// The small helpers beside the animations: colour and vector edits, the
// random pick, local wall-clock seconds and folder creation.
#include "game/core/animation/core_extensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/core/animation/io_utils.h"
#include "game/core/animation/time_utils.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Both meanings of the argument are tried on one colour, so a mix-up of the byte scale and the
// fraction scale shows as a wrong alpha.
TEST(CoreExtensions, SetAlphaTakesAByteOrAFractionAndKeepsTheColour) {
  const Color c{0.2f, 0.4f, 0.6f, 1.0f};
  struct Row {
    Color got;
    float alpha;
  };
  // The argument's type picks the meaning: the integer 128 becomes 128 / 255 = 0.5019608, while
  // 0.3f is taken as it is. Keep the literals in their integer or float form.
  const Row rows[] = {
      {CoreExtensions::SetAlpha(c, 128), 0.5019608f},
      {CoreExtensions::SetAlpha(c, 255), 1.0f},
      {CoreExtensions::SetAlpha(c, 0), 0.0f},
      {CoreExtensions::SetAlpha(c, 0.3f), 0.3f},
  };
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(row.got.a, row.alpha);
    // c has alpha 1, so putting alpha back to 1 lets one comparison cover the other three
    // channels.
    EXPECT_EQ(row.got.WithAlpha(1.0f), c) << "red, green and blue unchanged";
  }
}

TEST(CoreExtensions, VectorEditsReplaceOrAddToOneComponent) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(CoreExtensions::SetX(v, 9), (Vector3{9, 2, 3}));
  EXPECT_EQ(CoreExtensions::SetY(v, 9), (Vector3{1, 9, 3}));
  EXPECT_EQ(CoreExtensions::SetZ(v, 9), (Vector3{1, 2, 9}));
  EXPECT_EQ(CoreExtensions::AddToX(Vector2{1, 2}, 0.5f), (Vector2{1.5f, 2}));
}

TEST(CoreExtensions, GetRandomItemPicksAUniformIndexAndGivesNoneForAnEmptyList) {
  const std::vector<std::string> empty;
  // Both halves start from the same seed. If the call on the empty list had drawn a number, the
  // next draw would differ from the first draw of a fresh seed 7.
  Random::InitState(7);
  EXPECT_EQ(CoreExtensions::GetRandomItem(empty), nullptr);
  const int next = Random::Range(0, 1000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), next) << "an empty list draws no number";

  const std::vector<std::string> items{"a", "b", "c"};
  std::vector<int> seen(3, 0);
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random::InitState(seed);
    // Makes the draw the function is expected to make, then rewinds to the same seed so that the
    // call repeats it.
    const int expected = Random::Range(0, 3);
    Random::InitState(seed);
    const std::string* got = CoreExtensions::GetRandomItem(items);
    ASSERT_NE(got, nullptr);
    // Compares addresses, not text: the result must point into the list itself, which the
    // subtraction below relies on as well.
    EXPECT_EQ(got, &items[expected]) << "the index is drawn from [0, count)";
    ++seen[got - items.data()];
  }
  // 300 draws over 3 items average 100 each, so 50 leaves a wide margin. The seeds are fixed, so
  // the counts do not vary between runs.
  for (int n : seen) EXPECT_GT(n, 50) << "every element comes up";

  const int array[] = {4};
  EXPECT_EQ(*CoreExtensions::GetRandomItem(array), 4);
}

/// Sets the time zone for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The value is copied before setenv, which may invalidate the pointer from getenv. hadOld_
    // keeps a variable that was unset apart from one that was set but empty.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    // The C library reads TZ again here; the destructor needs the same call after it restores the
    // variable.
    tzset();
  }
  ~TimeZone() {
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(TimeUtils, TheTimestampReadsTheLocalClockAsIfItWereUniversalTime) {
  struct Row {
    const char* zone;  // POSIX: "XXX-1" is one hour ahead of universal time
    double offset;
  };
  // POSIX offsets count westwards, so "TST+5" lies behind: 12:00 universal reads 07:00 there, and
  // the stamp is 5 x 3600 = 18000 s smaller.
  for (const Row& row : {Row{"UTC0", 0.0}, Row{"TST-1", 3600.0}, Row{"TST+5", -18000.0}}) {
    TimeZone zone(row.zone);
    const double before = static_cast<double>(std::time(nullptr));
    const double stamp = TimeUtils::GetCurrentUnixTimestamp();
    // std::time drops the fraction of a second. A stamp of 100.7 can meet a clock reading of 100,
    // so the upper bound gets one second more.
    const double after = static_cast<double>(std::time(nullptr)) + 1.0;
    EXPECT_GE(stamp, before + row.offset) << row.zone;
    EXPECT_LE(stamp, after + row.offset) << row.zone;
  }
}

class IOUtilsTest : public testing_support::EngineTest {};

TEST_F(IOUtilsTest, CreatePathMakesEveryMissingFolderAndReportsABlockedOne) {
  testing_support::TempDir dir;
  const std::string root = dir.path().string();
  EXPECT_TRUE(IOUtils::CreatePath(root + "/a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b/c"));
  EXPECT_TRUE(IOUtils::CreatePath(root + "/a//b/d/")) << "existing parts and empty parts are fine";
  EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b/d"));
  // The temporary stream closes at the end of the statement, so a plain file stands in the way of
  // the folder before CreatePath is called.
  std::ofstream(root + "/file") << "x";
  EXPECT_FALSE(IOUtils::CreatePath(root + "/file/sub"));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "[IOUtils] Could not create the folder"), 1);
}

}  // namespace
