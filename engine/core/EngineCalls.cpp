// Calls into behaviours by name: methods, delayed calls, routines, messages,
// and what the log says when one fails.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace engine {

// Counts per class and hook, not per object or method: two methods of one class that fail through
// sendMessage share one key, so only the first failure is logged. A null b counts under "engine".
void Engine::noteMissing(Behaviour* b, const char* hook, const char* what) {
  std::string key = (b ? b->typeName() : std::string("engine")) + "." + hook;
  if (missingNoted_[key]++ == 0)
    log_.warning("missing reference in " + key + ": " + what + " (repeats are not logged)");
}

void Engine::noteException(Behaviour* b, const char* hook, const char* what) {
  log_.error("exception in " + (b ? b->typeName() : std::string("engine")) + "." + hook + ": " + what);
}

// True says that the class has the method, not that the call succeeded: the result of guarded() is
// dropped.
bool Engine::callMethod(Behaviour& b, const std::string& method, const char* hook) {
  auto it = b.classInfo().methods.find(method);
  if (it == b.classInfo().methods.end()) return false;
  auto fn = it->second;
  guarded(&b, hook, [&] { fn(b); });
  return true;
}

void Engine::invoke(Behaviour& b, const std::string& method, double seconds) {
  if (!b.classInfo().hasMethod(method)) {
    log_.error("Trying to Invoke method: " + b.typeName() + "." + method + " couldn't be called.");
    return;
  }
  // The delay counts from the frame's start time: 2 seconds asked for at 1.5 is due at 3.5.
  // Routines draw their seq from the same counter.
  invocations_.push_back({Handle<Behaviour>(&b), method, clock_->time() + seconds, nextSeq_++});
}

// A null method matches every pending call of b.
void Engine::cancelInvoke(Behaviour& b, const std::string* method) {
  Handle<Behaviour> h(&b);
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [&](const Invocation& i) {
                                      return i.target == h && (!method || i.method == *method);
                                    }),
                     invocations_.end());
}

bool Engine::isInvoking(const Behaviour& b, const std::string& method) const {
  Handle<Behaviour> h(const_cast<Behaviour*>(&b));
  for (auto& i : invocations_)
    if (i.target == h && i.method == method) return true;
  return false;
}

void Engine::startRoutine(Behaviour& b, Routine routine) {
  if (!routine.valid() || b.gameObject().destroyed_ || !b.gameObject().activeInHierarchy_) return;
  double wait = 0;
  // The first stretch runs here and returns the seconds to wait; a routine that ends or throws in
  // it is never queued.
  bool ok = guarded(&b, "routine", [&] { wait = routine.resume(); });
  if (!ok || routine.done()) return;
  routines_.push_back({Handle<Behaviour>(&b), std::move(routine), clock_->time() + wait, nextSeq_++});
}

void Engine::stopRoutines(Behaviour& b) {
  Handle<Behaviour> h(&b);
  for (auto& r : routines_)
    if (r.owner == h) r.owner.reset();  // removed in the timer phase
}

void Engine::sendMessage(Behaviour*, GameObject& target, const std::string& method, bool requireReceiver) {
  bool received = false;
  if (!target.destroyed_ && target.activeInHierarchy_) {
    // Receivers are gathered before any call, since a method may add behaviours to the target and
    // upset a loop over its list; one added that way does not get this message.
    std::vector<Behaviour*> receivers;
    for (Behaviour* b : target.behaviours_)
      if (b->classInfo().hasMethod(method)) receivers.push_back(b);
    for (Behaviour* b : receivers) {
      received = true;
      callMethod(*b, method, "message");
    }
  }
  // An inactive or destroyed target counts as having no receiver.
  if (!received && requireReceiver) log_.error("SendMessage " + method + " has no receiver!");
}

}  // namespace engine
