#include "game/progress/SceneNames.h"

namespace game {

int numberAfter(const std::string& name, const std::string& prefix, int max) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const size_t first = prefix.size();
  if (name[first] == '0') return 0;  // leading zero, or the number 0 itself
  long long n = 0;
  for (size_t i = first; i < name.size(); ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > max) return 0;  // also keeps long digit runs from overflowing
  }
  return static_cast<int>(n);
}

}  // namespace game
