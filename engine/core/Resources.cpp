/*
 * Turns a resource path and its kind into a file name: the path is checked part by part, the kind
 * adds its extension, and fileInFolder() is given the result with the asset folder in use. The
 * folder override is process-wide state behind one mutex and is read again on each lookup, so
 * setResourceRoot() affects the next call.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/FolderFile.h"

#ifndef TOPPLE_DEFAULT_ASSETS
#define TOPPLE_DEFAULT_ASSETS "content/assets"
#endif

namespace engine {

namespace {
// A function-local static is built on first use, so a static initialiser in another source file
// can already use the override.
std::mutex& rootMutex() {
  static std::mutex m;
  return m;
}
std::string& rootOverride() {
  static std::string r;
  return r;
}

bool validPart(const std::string& part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (char c : part) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

const char* resourceExtension(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Texture: return ".png";
    case ResourceKind::Sound: return ".wav";
    case ResourceKind::Material: return ".json";
  }
  return "";
}

bool validResourcePath(const std::string& path) {
  if (path.empty() || path.size() > 256) return false;
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    // "UI/" splits into "UI" and "", so a trailing slash is refused, as is a leading or doubled
    // one.
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!validPart(part)) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::string resourceRoot() {
  std::lock_guard<std::mutex> lock(rootMutex());
  if (!rootOverride().empty()) return rootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TOPPLE_ASSETS"); env && *env) return env;
  return TOPPLE_DEFAULT_ASSETS;
}

void setResourceRoot(const std::string& folder) {
  std::lock_guard<std::mutex> lock(rootMutex());
  rootOverride() = folder;
}

std::string resourceFile(const std::string& path, ResourceKind kind) {
  if (!validResourcePath(path)) return "";
  return fileInFolder(resourceRoot(), path + resourceExtension(kind));
}

}  // namespace engine
