// The system language name the desktop reads from the locale.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

// Runs a table of locale strings through `languageFromLocale`. Codeset and modifier suffixes don't
// change the answer, so `zh_MO@stroke` gives ChineseTraditional. An empty string, `C` and `POSIX`
// count as English, and `zh` with no region, or with an unlisted one like `zh_XX`, stays plain
// Chinese.
TEST(LanguageFromLocale, NamesTheLanguageAndChineseByRegion) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "Japanese"},          {"de_DE.UTF-8", "German"},
      {"en_US", "English"},                 {"", "English"},
      {"C", "English"},                     {"POSIX", "English"},
      {"xx_YY", "Unknown"},                 {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},       {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},      {"zh_MO@stroke", "ChineseTraditional"},
      {"zh", "Chinese"},                    {"zh.UTF-8", "Chinese"},
      {"zh_XX", "Chinese"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(engine::languageFromLocale(locale), name) << locale;
}

}  // namespace
