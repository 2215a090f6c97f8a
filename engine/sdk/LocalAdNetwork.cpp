/*
 * Simulates banners, interstitials and one rewarded video without a network. A load call stores a
 * due time, and onInput() first settles the loads that are due, then delivers the queued events.
 * Showing a loaded full-screen ad pushes it on screens_; closeInterstitial() and finishVideo()
 * take it off and queue events, which deliver() records and hands to the subscribers. Banners and
 * interstitials keep their state per id, while the rewarded video is a single slot with one unit,
 * one load state and one due time.
 */
#include "engine/sdk/LocalAdNetwork.h"

#include <nlohmann/json.hpp>

namespace engine::sdk {

namespace {
// Slack in seconds, so a load whose due time differs from the clock only by rounding completes in
// this frame and not the next.
constexpr double kEpsilon = 1e-9;
}

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings settings) : engine_(engine), settings_(settings) {}

double LocalAdNetwork::now() const { return engine_.clock().time(); }

void LocalAdNetwork::record(const std::string& call, const std::string& unit) {
  calls_.push_back({engine_.frameCount(), call, unit});
}

// ---------------------------------------------------------------- start-up

void LocalAdNetwork::initializeAdapter() { record("init_adapter"); }
void LocalAdNetwork::initialize(const std::string& appId) { record("init_network", appId); }

// ---------------------------------------------------------------- banners

AdId LocalAdNetwork::createBanner(const std::string& unit, AdSize size, AdPosition position) {
  // Banners and interstitials draw ids from one counter that starts at 1, so an id names one ad of
  // either kind and 0 can mean "no ad".
  AdId id = nextId_++;
  BannerState b;
  b.id = id;
  b.unit = unit;
  b.size = size;
  b.position = position;
  banners_[id] = b;
  return id;
}

void LocalAdNetwork::loadBanner(AdId banner, const AdRequest&) {
  auto it = banners_.find(banner);
  // Unknown and destroyed ids are ignored before anything is recorded; the show, hide and destroy
  // calls below start with the same test.
  if (it == banners_.end() || it->second.destroyed) return;
  record("banner_load", it->second.unit);
  // A reload makes the banner count as not loaded again. With a 500 ms load time, a call at 2.0 s
  // is due at 2.5 s; a second call at 2.3 s replaces that with 2.8 s.
  it->second.loaded = false;
  bannerDue_[banner] = now() + settings_.loadMs / 1000.0;
}

void LocalAdNetwork::showBanner(AdId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end() || it->second.destroyed) return;
  record("banner_show", it->second.unit);
  it->second.visible = true;  // a banner still loading appears once it has loaded
}

void LocalAdNetwork::hideBanner(AdId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end() || it->second.destroyed) return;
  record("banner_hide", it->second.unit);
  it->second.visible = false;
}

void LocalAdNetwork::destroyBanner(AdId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end() || it->second.destroyed) return;
  record("banner_destroy", it->second.unit);
  // The entry stays in the map for banners() to list. Its due time has to go, or completeLoads()
  // would later mark a destroyed banner as loaded.
  it->second.destroyed = true;
  it->second.visible = false;
  bannerDue_.erase(banner);
}

// ---------------------------------------------------------------- interstitials

AdId LocalAdNetwork::createInterstitial(const std::string& unit) {
  AdId id = nextId_++;
  interstitials_[id].unit = unit;
  return id;
}

void LocalAdNetwork::loadInterstitial(AdId ad, const AdRequest&) {
  auto it = interstitials_.find(ad);
  if (it == interstitials_.end() || it->second.destroyed) return;
  record("interstitial_load", it->second.unit);
  // Replaces whatever state the ad had: one that was already loaded cannot be shown again until
  // the new due time has passed.
  it->second.load = Load::Loading;
  it->second.due = now() + settings_.loadMs / 1000.0;
}

bool LocalAdNetwork::isInterstitialLoaded(AdId ad) const {
  auto it = interstitials_.find(ad);
  return it != interstitials_.end() && !it->second.destroyed && it->second.load == Load::Loaded;
}

void LocalAdNetwork::showInterstitial(AdId ad) {
  auto it = interstitials_.find(ad);
  if (it == interstitials_.end() || it->second.destroyed) return;
  record("interstitial_show", it->second.unit);
  // The attempt is on record even if the ad is not ready, but nothing goes on screen and so no
  // closed event follows from it.
  if (it->second.load != Load::Loaded) return;
  it->second.load = Load::None;  // an interstitial is shown once
  screens_.push_back({AdShowing::Interstitial, ad});
}

void LocalAdNetwork::destroyInterstitial(AdId ad) {
  auto it = interstitials_.find(ad);
  if (it == interstitials_.end() || it->second.destroyed) return;
  it->second.destroyed = true;
  // This also cancels a running load, since completeLoads() looks only at ads in the Loading
  // state. The screen is then dropped without raising a closed event.
  it->second.load = Load::None;
  dropScreen(AdShowing::Interstitial, ad);
  // Emptying the owner marks these subscriptions as dead; callAll() erases them the next time it
  // goes through the list. A closed event for this ad that is still queued finds no handler to
  // call.
  for (auto& s : closedSubs_)
    if (s.ad == ad) s.owner.reset();
}

void LocalAdNetwork::onInterstitialClosed(AdId ad, Behaviour& owner, std::function<void(AdId)> handler) {
  // The owner is held by handle, so callAll() can notice that the behaviour is gone and drop the
  // subscription.
  closedSubs_.push_back({ad, Handle<Behaviour>(&owner), std::move(handler)});
}

// ---------------------------------------------------------------- rewarded video

void LocalAdNetwork::loadRewardedVideo(const AdRequest&, const std::string& unit) {
  videoUnit_ = unit;
  record("video_load", unit);
  // There is one video slot, so a new load restarts the wait and a video that was ready no longer
  // is.
  videoLoad_ = Load::Loading;
  videoDue_ = now() + settings_.loadMs / 1000.0;
}

bool LocalAdNetwork::isRewardedVideoLoaded() const { return videoLoad_ == Load::Loaded; }

void LocalAdNetwork::showRewardedVideo() {
  record("video_show", videoUnit_);
  if (videoLoad_ != Load::Loaded) return;
  videoLoad_ = Load::None;
  screens_.push_back({AdShowing::RewardedVideo, 0});
}

void LocalAdNetwork::onRewardEarned(Behaviour& owner, std::function<void()> handler) {
  // The video has no ad id: 0 fills the field, and the wrapper discards the argument callAll()
  // passes. That lets the video lists share the Subscription type with interstitials.
  rewardSubs_.push_back({0, Handle<Behaviour>(&owner), [h = std::move(handler)](AdId) { h(); }});
}
void LocalAdNetwork::onRewardedVideoClosed(Behaviour& owner, std::function<void()> handler) {
  videoClosedSubs_.push_back({0, Handle<Behaviour>(&owner), [h = std::move(handler)](AdId) { h(); }});
}
void LocalAdNetwork::onRewardedVideoFailedToLoad(Behaviour& owner, std::function<void()> handler) {
  failedSubs_.push_back({0, Handle<Behaviour>(&owner), [h = std::move(handler)](AdId) { h(); }});
}

// ---------------------------------------------------------------- the player's side

AdShowing LocalAdNetwork::showing() const {
  return screens_.empty() ? AdShowing::None : screens_.back().kind;
}

AdId LocalAdNetwork::shownInterstitial() const {
  // Searches from the top down and skips videos: with interstitial 3 under a video, showing()
  // answers RewardedVideo while this returns 3.
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    if (it->kind == AdShowing::Interstitial) return it->ad;
  return 0;
}

// Removes the topmost screen of this kind and tells whether there was one. The id matters only for
// interstitials, where 0 matches whichever is on top.
bool LocalAdNetwork::dropScreen(AdShowing kind, AdId ad) {
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    if (it->kind == kind && (kind != AdShowing::Interstitial || ad == 0 || it->ad == ad)) {
      // The base() of a reverse iterator points one past its element, so it is advanced once first
      // to make erase() hit the element itself.
      screens_.erase(std::next(it).base());
      return true;
    }
  return false;
}

void LocalAdNetwork::closeInterstitial() {
  AdId ad = shownInterstitial();
  if (ad == 0) return;
  dropScreen(AdShowing::Interstitial, ad);
  // The ad leaves the screen at once, but its handlers run only when a later onInput() delivers
  // this event.
  raise(EventKind::InterstitialClosed, ad);
}

void LocalAdNetwork::finishVideo(bool complete) {
  if (!dropScreen(AdShowing::RewardedVideo, 0)) return;
  // Queued ahead of the closed event, so a closed handler can rely on the reward handlers having
  // been called already.
  if (complete) raise(EventKind::VideoReward);
  raise(EventKind::VideoClosed);
}

// ---------------------------------------------------------------- the frame

void LocalAdNetwork::completeLoads() {
  double t = now() + kEpsilon;
  for (auto it = bannerDue_.begin(); it != bannerDue_.end();) {
    if (it->second <= t) {
      // The fill setting is read when a load falls due, not when it was requested, so
      // setSettings() also decides loads already under way. Their due times stay as they were.
      banners_[it->first].loaded = settings_.fill;
      it = bannerDue_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [id, ad] : interstitials_)
    if (ad.load == Load::Loading && ad.due <= t) ad.load = settings_.fill ? Load::Loaded : Load::Failed;
  if (videoLoad_ == Load::Loading && videoDue_ <= t) {
    if (settings_.fill) {
      videoLoad_ = Load::Loaded;
      record("video_loaded", videoUnit_);
    } else {
      videoLoad_ = Load::Failed;
      // A failed video is announced by an event; a failed banner or interstitial just stays
      // unavailable.
      raise(EventKind::VideoFailed);
    }
  }
}

void LocalAdNetwork::callAll(std::vector<Subscription>& subs, AdId sender, bool matchAd) {
  // Copy first: a handler may subscribe again (each new interstitial gets its own subscription).
  std::vector<Subscription> now = subs;
  for (auto& s : now) {
    // Closed events go only to subscribers of the ad that closed; the video events go to the whole
    // list.
    if (matchAd && s.ad != sender) continue;
    Behaviour* b = s.owner.get();
    if (!b || b->gameObject().destroyed()) continue;
    engine_.guarded(b, "ad event", [&] { s.fn(sender); });
  }
  // Prunes the member list and not the copy, so subscriptions added by a handler are kept. A live
  // owner stays subscribed for later events.
  subs.erase(std::remove_if(subs.begin(), subs.end(), [](const Subscription& s) { return !s.owner.get(); }),
             subs.end());
}

void LocalAdNetwork::deliver(const Event& ev) {
  switch (ev.kind) {
    case EventKind::InterstitialClosed: {
      // Destroyed interstitials stay in the map, so a close queued before the destroy is still
      // recorded with its unit.
      auto it = interstitials_.find(ev.ad);
      record("interstitial_closed", it == interstitials_.end() ? "" : it->second.unit);
      callAll(closedSubs_, ev.ad, true);
      break;
    }
    case EventKind::VideoReward:
      record("video_reward", videoUnit_);
      callAll(rewardSubs_, 0, false);
      break;
    case EventKind::VideoClosed:
      record("video_closed", videoUnit_);
      callAll(videoClosedSubs_, 0, false);
      break;
    case EventKind::VideoFailed:
      record("video_failed", videoUnit_);
      callAll(failedSubs_, 0, false);
      break;
  }
}

void LocalAdNetwork::onInput() {
  // Has to run before the queue is taken: a video failure found here then reaches its handlers in
  // this same call.
  completeLoads();
  if (queue_.empty()) return;
  // Events raised while these are delivered wait for the next frame.
  std::deque<Event> due = std::exchange(queue_, {});
  for (const Event& ev : due) deliver(ev);
}

void LocalAdNetwork::dump(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const AdCall& c : calls_) {
    nlohmann::json e = {{"frame", c.frame}, {"call", c.call}};
    if (!c.unit.empty()) e["unit"] = c.unit;
    list.push_back(e);
  }
  root["ads"] = list;
}

}  // namespace engine::sdk
