// The behaviour phases of the frame: the physics step's events, start steps,
// per-frame steps, and the delayed calls and routines that are due.
#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Timer comparisons allow for the rounding of frame times kept in seconds.
constexpr double kTimeEpsilon = 1e-9;

/// Calls `fn` on each active, enabled behaviour of `o` whose class has the
/// hook `bit`, guarded, until `o` is destroyed. The behaviours are the ones `o`
/// had when the event came: one a hook adds hears the next event.
template <class F>
void callContactHooks(Engine& engine, GameObject& o, HookSet bit, const char* hook, F&& fn) {
  if (!(o.hooks() & bit) || o.destroyed() || !o.activeInHierarchy()) return;
  const std::vector<Behaviour*>& all = o.behaviours();
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = all[i];
    if (!(b->hooks() & bit)) continue;
    if (o.destroyed() || !b->isActiveAndEnabled()) continue;
    engine.guarded(b, hook, [&] { fn(*b); });
  }
}
}  // namespace

void Engine::deliverContacts(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) deliverContact(e);
}

void Engine::deliverContact(const ContactEvent& t) {
  GameObject* a = t.a.get();
  GameObject* b = t.b.get();
  if (!a || !b || a->destroyed() || b->destroyed()) return;
  Component* ca = t.colliderA.get();
  Component* cb = t.colliderB.get();
  if (!ca || !cb) return;
  if (t.kind == ContactKind::TriggerEnter) {
    callContactHooks(*this, *a, kTriggerEnterHook, "onTriggerEnter", [&](Behaviour& h) { h.onTriggerEnter(*cb); });
    if (a->destroyed() || b->destroyed()) return;
    callContactHooks(*this, *b, kTriggerEnterHook, "onTriggerEnter", [&](Behaviour& h) { h.onTriggerEnter(*ca); });
    return;
  }
  Collision forA{cb, b, t.point, t.normal, t.velocityB - t.velocityA};
  Collision forB{ca, a, t.point, -t.normal, t.velocityA - t.velocityB};
  auto send = [&](GameObject& o, const Collision& c) {
    switch (t.kind) {
      case ContactKind::ContactStart:
        callContactHooks(*this, o, kContactStartHook, "onContactStart", [&](Behaviour& h) { h.onContactStart(c); });
        break;
      case ContactKind::ContactStay:
        callContactHooks(*this, o, kContactStayHook, "onContactStay", [&](Behaviour& h) { h.onContactStay(c); });
        break;
      case ContactKind::ContactEnd:
        callContactHooks(*this, o, kContactEndHook, "onContactEnd", [&](Behaviour& h) { h.onContactEnd(c); });
        break;
      case ContactKind::TriggerEnter:
        break;
    }
  };
  send(*a, forA);
  if (a->destroyed() || b->destroyed()) return;
  send(*b, forB);
}

// Only the behaviours not started yet are visited, in scene order: a stage
// at rest has a few waiting on inactive screens, not hundreds to skip.
void Engine::runStarts() {
  size_t n = unstarted_.size();
  bool startedAny = false;
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = unstarted_[i];
    GameObject& o = b->gameObject();
    if (b->started_ || !b->created_ || !b->enabled_ || o.destroyed_ || !o.activeInHierarchy_) continue;
    b->started_ = true;
    startedAny = true;
    guarded(b, "onStart", [b] { b->onStart(); });
  }
  if (startedAny)
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](Behaviour* b) { return b->started_; }),
                     unstarted_.end());
}

void Engine::runFrames() {
  // Only the classes with onFrame, and of them only those there when the phase began.
  size_t n = framers_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = framers_[i];
    GameObject& o = b->gameObject();
    if (!b->started_ || !b->enabled_ || o.destroyed_ || !o.activeInHierarchy_) continue;
    guarded(b, "onFrame", [b] { b->onFrame(); });
  }
}

void Engine::runTimers() {
  double now = clock_->time() + kTimeEpsilon;
  uint64_t seqLimit = nextSeq_;
  // Delayed calls: due ones in order of due time, then of request.
  std::vector<Invocation> due;
  for (auto it = invocations_.begin(); it != invocations_.end();) {
    if (it->due <= now && it->seq < seqLimit) {
      due.push_back(std::move(*it));
      it = invocations_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  for (Invocation& inv : due) {
    Behaviour* b = inv.target.get();
    if (!b || b->gameObject().destroyed_) continue;
    callMethod(*b, inv.method, "invoke");
  }
  // Routines: resumed in the order they were started.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.seq >= seqLimit || r.resumeAt > now) continue;
    Behaviour* b = r.owner.get();
    if (!b || b->gameObject().destroyed_ || !b->gameObject().activeInHierarchy_) {
      r.owner.reset();
      continue;
    }
    double wait = 0;
    bool ok = guarded(b, "routine", [&] { wait = routines_[i].routine.resume(); });
    RoutineEntry& again = routines_[i];  // the routine may have started others
    if (!ok || again.routine.done())
      again.owner.reset();
    else
      again.resumeAt = clock_->time() + (wait > 0 ? wait : 1e-6);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& r) { return r.owner.isNull() || !r.owner.get(); }),
                  routines_.end());
}

}  // namespace engine
