// Floats in log lines: the shortest text that reads back as the same float.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace {

TEST(FloatText, IsTheShortestTextThatReadsBackAsTheSameFloat) {
  const std::pair<float, const char*> cases[] = {
      {2.8125f, "2.8125"}, {-5.0f, "-5"}, {0.0f, "0"}, {0.1f, "0.1"}, {-2.4107144f, "-2.4107144"}, {1e-7f, "1e-07"},
  };
  for (auto [v, text] : cases) {
    EXPECT_EQ(engine::floatText(v), text);
    EXPECT_EQ(std::strtof(engine::floatText(v).c_str(), nullptr), v) << text;
  }
}

}  // namespace
