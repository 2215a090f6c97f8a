// Application services: what the game asks of the device it runs on.
// The desktop and the headless runner both use this class; they differ only
// in the settings they give it.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Log;

enum class RuntimePlatform { Desktop, Android, IPhone, Editor };
enum class Reachability { None, Mobile, Wifi };

const char* toString(RuntimePlatform p);
const char* toString(Reachability r);
/// Parses "desktop", "android", "ios" or "editor"; false for anything else.
bool parsePlatform(const std::string& s, RuntimePlatform& out);
/// Parses "none", "mobile" or "wifi"; false for anything else.
bool parseReachability(const std::string& s, Reachability& out);
/// The system language name ("English", "Japanese", ...) for a locale such as
/// "ja_JP.UTF-8"; Chinese by region: "ChineseSimplified" (CN, SG),
/// "ChineseTraditional" (TW, HK, MO), "Chinese" otherwise.
std::string languageFromLocale(const std::string& locale);

/// The screen a run has unless told otherwise: 720 × 1280 pixels, portrait,
/// the window's first size on the desktop.
inline constexpr int kDefaultScreenWidth = 720;
inline constexpr int kDefaultScreenHeight = 1280;
/// The same as "720x1280", the form of the command line's sizes.
inline std::string defaultScreenSize() {
  return std::to_string(kDefaultScreenWidth) + "x" + std::to_string(kDefaultScreenHeight);
}

/// One address the game asked to open: the frame it asked in, and whether it
/// was opened (a configured store page that the opener, if any, started).
struct UrlRequest {
  uint64_t frame = 0;
  std::string url;
  bool opened = false;
};

struct PlatformSettings {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::string language = "English";
  Reachability reachability = Reachability::Wifi;
  std::string dataPath;            ///< application data folder
  std::string persistentDataPath;  ///< save data folder
  std::string deviceModel = "Desktop";
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
  uint32_t seed = 1;
  /// Store addresses the game may open; anything else is refused.
  std::vector<std::string> allowedUrls;
};

class Platform {
 public:
  Platform(PlatformSettings settings, Log& log);

  RuntimePlatform runningPlatform() const { return s_.platform; }
  /// Anything but the editor counts as a device (the desktop build does).
  bool onDevice() const { return s_.platform != RuntimePlatform::Editor; }
  const std::string& systemLanguage() const { return s_.language; }
  Reachability reachability() const { return s_.reachability; }
  const std::string& dataPath() const { return s_.dataPath; }
  const std::string& persistentDataPath() const { return s_.persistentDataPath; }
  const std::string& deviceModel() const { return s_.deviceModel; }
  int screenWidth() const { return s_.screenWidth; }
  int screenHeight() const { return s_.screenHeight; }

  void setPlatform(RuntimePlatform p) { s_.platform = p; }
  void setLanguage(std::string l) { s_.language = std::move(l); }
  void setReachability(Reachability r) { s_.reachability = r; }
  void setScreenSize(int w, int h) { s_.screenWidth = w; s_.screenHeight = h; }

  /// Uniform integer in [min, maxExclusive); min when the range is empty.
  int randomRange(int min, int maxExclusive);
  /// Uniform float in [min, max].
  float randomRange(float min, float max);

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Writes `bytes` to `path`; false (and a log line) on failure.
  bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
  /// Opens a store page. Only the configured addresses are opened; anything
  /// else is refused with a log line. The opener (set by the desktop
  /// front-end; headless runs have none and start nothing) is given the
  /// address, never a shell line, and says whether it could start.
  bool openUrl(const std::string& url);
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  /// Every address asked for, in order (opened or refused).
  const std::vector<UrlRequest>& urlRequests() const { return urls_; }

  Log& log() { return log_; }

 private:
  PlatformSettings s_;
  Log& log_;
  std::mt19937 rng_;
  int targetFrameRate_ = -1;
  std::function<bool(const std::string&)> opener_;
  std::vector<UrlRequest> urls_;
};

}  // namespace engine
