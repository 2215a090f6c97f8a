// A burst of confetti: small coloured flakes thrown up and out from the
// object's position when the object first becomes active, falling and
// fluttering for `lifetime` seconds. The flakes are a pure function of the
// time since the burst, so a run draws the same confetti every time and
// nothing about them enters the simulation.
//
// Scene file:
//   {"type": "Confetti", "count": 120, "speed": 9, "spread": 35, "lifetime": 3.5,
//    "size": 0.16, "gravity": 6, "seed": 1, "colors": ["#FF5858", "#FFD35E", ...]}
// `spread` is the half-angle in degrees of the cone around the object's up axis.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct ConfettiFlake {
  Vec3 position;
  Quat rotation;
  Color color;
  float size = 0.1f;
};

struct ConfettiSettings {
  int count = 120;  ///< 0 to 5000
  float speed = 9.0f;
  float spread = 35.0f;
  float lifetime = 3.5f;
  float size = 0.16f;
  float gravity = 6.0f;
  uint32_t seed = 1;
  std::vector<Color> colors{{1, 0.345f, 0.345f, 1}, {1, 0.827f, 0.369f, 1}, {0.4f, 0.85f, 0.45f, 1},
                            {0.27f, 0.55f, 1, 1},   {0.8f, 0.45f, 1, 1},    {1, 0.69f, 0.86f, 1}};
};

class Confetti : public Component, public ConfettiSettings {
 public:
  Confetti() = default;
  explicit Confetti(const ConfettiSettings& s) : ConfettiSettings(s) {}
  /// What a scene file sets, and a copy takes (not the burst).
  const ConfettiSettings& settings() const { return *this; }

  /// Engine time (seconds) of the burst; negative before it.
  double burstTime() const { return burst_; }
  /// The flakes `seconds` after the burst (none before it or after `lifetime`).
  void flakesAt(float seconds, std::vector<ConfettiFlake>& out) const;
  /// The flakes at the engine's current time.
  void flakes(std::vector<ConfettiFlake>& out) const;

  std::string typeName() const override { return "Confetti"; }
  std::unique_ptr<Component> clone() const override;
  void onAttach() override;
  void onActiveChanged(bool active) override;
  void dump(nlohmann::json& entry) const override;

 private:
  double burst_ = -1;
  Vec3 origin_;
  Quat orientation_;
};

}  // namespace engine
