// Strict reading of stage and page scene names.
#include <gtest/gtest.h>

#include "game/progress/SceneNames.h"

namespace {

// In both expected numbers 0 means that the name is not one of that kind, so a name has at most
// one of them above zero.
struct NameCase {
  const char* name;
  int stage;  ///< expected stageNumberOf
  int page;   ///< expected pageNumberOf
};

class SceneNameReading : public ::testing::TestWithParam<NameCase> {};

TEST_P(SceneNameReading, TakesOnlyPlainInRangeNumbers) {
  EXPECT_EQ(game::stageNumberOf(GetParam().name), GetParam().stage) << GetParam().name;
  EXPECT_EQ(game::pageNumberOf(GetParam().name), GetParam().page) << GetParam().name;
}

// Next to the first and last valid numbers stand near misses: leading zeros, signs, spaces,
// trailing text, wrong case and path parts. The 20-digit number does not fit in 64 bits and must
// give 0, not a wrapped value that might fall in range.
INSTANTIATE_TEST_SUITE_P(
    Names, SceneNameReading,
    ::testing::Values(NameCase{"shot1", 1, 0}, NameCase{"shot15", 15, 0}, NameCase{"shot180", 180, 0},
                      NameCase{"shot0", 0, 0}, NameCase{"shot181", 0, 0}, NameCase{"shot01", 0, 0},
                      NameCase{"shot+5", 0, 0}, NameCase{"shot-5", 0, 0}, NameCase{"shot 5", 0, 0},
                      NameCase{"shot5 ", 0, 0}, NameCase{" shot5", 0, 0}, NameCase{"Shot5", 0, 0},
                      NameCase{"shot", 0, 0}, NameCase{"shot5a", 0, 0}, NameCase{"shot99999999999999999999", 0, 0},
                      NameCase{"LEVEL1", 0, 1}, NameCase{"LEVEL12", 0, 12}, NameCase{"LEVEL13", 0, 0},
                      NameCase{"LEVEL0", 0, 0}, NameCase{"LEVEL07", 0, 0}, NameCase{"level2", 0, 0},
                      NameCase{"LEVEL", 0, 0}, NameCase{"", 0, 0}, NameCase{"LEVEL2/../shot1", 0, 0},
                      NameCase{"../LEVEL2", 0, 0}));

// The bound is the caller's and is inclusive: 34 is accepted although pages end at 12, and 35
// gives 0.
TEST(SceneNames, NumberAfterHonoursItsOwnBound) {
  EXPECT_EQ(game::numberAfter("LEVEL34", "LEVEL", 34), 34);
  EXPECT_EQ(game::numberAfter("LEVEL35", "LEVEL", 34), 0);
}

}  // namespace
