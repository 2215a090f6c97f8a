/*
 * The hooks append "label.step" entries to one shared list or raise counters on the object, so a
 * test can run frames and then compare order and counts. The registrations at the end tie the
 * class and field names written in scene JSON to these members.
 */
#include "probe_support.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace probes {

std::vector<std::string>& trace() {
  // Lives until the program ends, so entries carry over from one test to the next unless a test
  // clears them.
  static std::vector<std::string> t;
  return t;
}

void Probe::onCreate() { trace().push_back(label + ".create"); }
void Probe::onStart() { trace().push_back(label + ".start"); }
void Probe::onFrame() {
  ++counter;
  trace().push_back(label + ".frame");
}
void Probe::ping() { trace().push_back(label + ".ping"); }
void Probe::later() { trace().push_back(label + ".later@" + std::to_string(engine().frameCount())); }

void Broken::onStart() {
  ++startBefore;
  target->name();  // missing: ends the start step here
  ++startAfter;
}

void Broken::onFrame() {
  ++before;
  // With a live target both counters rise; with a missing one only `before` does.
  target->name();
  ++after;
}

void Killer::onFrame() {
  if (victim) engine().destroy(victim.get());
}

void SelfRemover::onCreate() {
  if (how == "destroy")
    engine().destroy(&gameObject());
  else
    gameObject().setActive(false);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<Probe>("Probe")
      .field("label", &Probe::label)
      .field("counter", &Probe::counter)
      .method("ping", &Probe::ping)
      .method("later", &Probe::later);
  r.add<Broken>("Broken")
      .field("target", &Broken::target)
      .field("before", &Broken::before)
      .field("after", &Broken::after);
  r.add<Killer>("Killer").field("victim", &Killer::victim);
  r.add<SelfRemover>("SelfRemover").field("how", &SelfRemover::how);
});

}  // namespace probes
