/*
 * Converts enums and locales to and from text, and carries out the game's requests for random
 * numbers, file writes and opening addresses. The parsers compare their input with toString's
 * results, so both directions share one spelling. Integer and float draws come from one generator
 * seeded by the settings, so the order of calls decides the results. Failed writes and refused
 * addresses are logged and return false.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

const char* toString(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Desktop: return "desktop";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhone: return "ios";
    case RuntimePlatform::Editor: return "editor";
  }
  return "desktop";
}

const char* toString(Reachability r) {
  switch (r) {
    case Reachability::None: return "none";
    case Reachability::Mobile: return "mobile";
    case Reachability::Wifi: return "wifi";
  }
  return "none";
}

// The match is case-sensitive, and out is left alone on failure. A new platform must also join
// this list, or its name will not parse.
bool parsePlatform(const std::string& s, RuntimePlatform& out) {
  for (auto p : {RuntimePlatform::Desktop, RuntimePlatform::Android, RuntimePlatform::IPhone, RuntimePlatform::Editor})
    if (s == toString(p)) {
      out = p;
      return true;
    }
  return false;
}

bool parseReachability(const std::string& s, Reachability& out) {
  for (auto r : {Reachability::None, Reachability::Mobile, Reachability::Wifi})
    if (s == toString(r)) {
      out = r;
      return true;
    }
  return false;
}

std::string languageFromLocale(const std::string& locale) {
  static const std::pair<const char*, const char*> kLanguages[] = {
      {"ja", "Japanese"},  {"en", "English"}, {"zh", "Chinese"}, {"ko", "Korean"},  {"fr", "French"},
      {"de", "German"},    {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
      {"nl", "Dutch"},     {"sv", "Swedish"}, {"pl", "Polish"},  {"tr", "Turkish"}, {"ar", "Arabic"},
      {"th", "Thai"},      {"id", "Indonesian"}, {"vi", "Vietnamese"},
  };
  std::string code = locale.substr(0, locale.find_first_of("_.@"));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  if (code == "zh") {
    // The region picks the script; a bare "zh" names neither.
    std::string region;
    // For "zh_TW.UTF-8" the underscore is at 2 and the dot at 5, so two characters, "TW", are
    // taken. Without a suffix the length is huge and substr stops at the end of the string.
    if (size_t u = locale.find('_'); u != std::string::npos && u == code.size())
      region = locale.substr(u + 1, locale.find_first_of(".@", u) - u - 1);
    std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::toupper(c); });
    if (region == "CN" || region == "SG") return "ChineseSimplified";
    if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
  }
  for (auto& [k, v] : kLanguages)
    if (code == k) return v;
  // An empty locale, "C" and "POSIX" name no language and count as English; other unlisted codes
  // give "Unknown".
  return code.empty() || code == "c" || code == "posix" ? "English" : "Unknown";
}

// The generator reads the seed from s_, since settings has been moved from by then; s_ must
// therefore stay declared before rng_.
Platform::Platform(PlatformSettings settings, Log& log) : s_(std::move(settings)), log_(log), rng_(s_.seed) {}

int Platform::randomRange(int min, int maxExclusive) {
  // An empty range returns without drawing, so it does not advance the generator.
  if (maxExclusive <= min) return min;
  // The distribution includes its upper bound, hence the minus one: (0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(rng_);
}

float Platform::randomRange(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(rng_);
}

bool Platform::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state covers both a failed open and a failed write.
  if (!out) {
    ModuleLog(log_, "platform").error("cannot write file " + path);
    return false;
  }
  return true;
}

bool Platform::openUrl(const std::string& url) {
  // The request is recorded before the check, so a refused address stays in the list with opened
  // false.
  UrlRequest& r = urls_.emplace_back(UrlRequest{log_.frame(), url, false});
  if (std::find(s_.allowedUrls.begin(), s_.allowedUrls.end(), url) == s_.allowedUrls.end()) {
    ModuleLog(log_, "platform").warning("refused to open an address that is not a configured store page: " + url);
    return false;
  }
  // With no opener set, an allowed address counts as opened although nothing is started.
  r.opened = opener_ ? opener_(url) : true;
  return r.opened;
}

}  // namespace engine
