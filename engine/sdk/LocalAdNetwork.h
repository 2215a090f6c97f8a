// The local stand-in of the ad network. Loads take `loadMs` on the engine
// clock, then fill (ads ok) or fail (ads fail: nothing ever fills, and the
// rewarded video raises failed-to-load). Events are queued when raised and
// delivered in phase 1 of the next frame, in the order raised.
//
// Every call the game makes and every event is recorded, and the world dump
// shows them under "ads": {"frame", "call", "unit"} (unit where there is one;
// for init_network the application identifier).
#pragma once
#include <cstdint>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

struct LocalAdSettings {
  bool fill = true;        ///< false: every load fails
  uint32_t loadMs = 500;   ///< time a load takes, on the engine clock
};

struct AdCall {
  uint64_t frame = 0;
  std::string call;  ///< init_adapter, banner_load, video_reward, ...
  std::string unit;  ///< empty when the call has none
};

/// One banner as the player would see it.
struct BannerState {
  AdId id = 0;
  std::string unit;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool loaded = false;
  bool visible = false;
  bool destroyed = false;
};

class LocalAdNetwork : public EngineSystem, public AdNetwork {
 public:
  LocalAdNetwork(Engine& engine, LocalAdSettings settings = {});

  const LocalAdSettings& settings() const { return settings_; }
  void setSettings(LocalAdSettings s) { settings_ = s; }
  /// Every call and event so far, in order.
  const std::vector<AdCall>& calls() const { return calls_; }
  /// Banners made so far, destroyed ones included.
  const std::map<AdId, BannerState>& banners() const { return banners_; }
  /// The interstitial on screen (the top one when several are), 0 when none.
  AdId shownInterstitial() const;

  // AdNetwork
  void initializeAdapter() override;
  void initialize(const std::string& appId) override;
  AdId createBanner(const std::string& unit, AdSize size, AdPosition position) override;
  void loadBanner(AdId banner, const AdRequest& request) override;
  void showBanner(AdId banner) override;
  void hideBanner(AdId banner) override;
  void destroyBanner(AdId banner) override;
  AdId createInterstitial(const std::string& unit) override;
  void loadInterstitial(AdId ad, const AdRequest& request) override;
  bool isInterstitialLoaded(AdId ad) const override;
  void showInterstitial(AdId ad) override;
  void destroyInterstitial(AdId ad) override;
  void onInterstitialClosed(AdId ad, Behaviour& owner, std::function<void(AdId)> handler) override;
  void loadRewardedVideo(const AdRequest& request, const std::string& unit) override;
  bool isRewardedVideoLoaded() const override;
  void showRewardedVideo() override;
  void onRewardEarned(Behaviour& owner, std::function<void()> handler) override;
  void onRewardedVideoClosed(Behaviour& owner, std::function<void()> handler) override;
  void onRewardedVideoFailedToLoad(Behaviour& owner, std::function<void()> handler) override;
  AdShowing showing() const override;
  void closeInterstitial() override;
  void finishVideo(bool complete) override;

  // EngineSystem
  void onInput() override;
  void dump(nlohmann::json& root) const override;

 private:
  enum class Load { None, Loading, Loaded, Failed };
  enum class EventKind { InterstitialClosed, VideoReward, VideoClosed, VideoFailed };
  struct Interstitial {
    std::string unit;
    Load load = Load::None;
    double due = 0;
    bool destroyed = false;
  };
  struct Subscription {
    AdId ad = 0;  // interstitial subscriptions only
    Handle<Behaviour> owner;
    std::function<void(AdId)> fn;
  };
  struct Event {
    EventKind kind;
    AdId ad = 0;
  };

  void record(const std::string& call, const std::string& unit = "");
  void raise(EventKind kind, AdId ad = 0) { queue_.push_back({kind, ad}); }
  void completeLoads();
  void deliver(const Event& ev);
  void callAll(std::vector<Subscription>& subs, AdId sender, bool matchAd);
  double now() const;

  Engine& engine_;
  LocalAdSettings settings_;
  std::vector<AdCall> calls_;
  AdId nextId_ = 1;
  std::map<AdId, BannerState> banners_;
  std::map<AdId, double> bannerDue_;
  std::map<AdId, Interstitial> interstitials_;
  struct Screen {
    AdShowing kind;
    AdId ad;
  };
  bool dropScreen(AdShowing kind, AdId ad);
  std::vector<Screen> screens_;  // full-screen ads on screen, the last one on top
  std::string videoUnit_;
  Load videoLoad_ = Load::None;
  double videoDue_ = 0;
  std::vector<Subscription> closedSubs_, rewardSubs_, videoClosedSubs_, failedSubs_;
  std::deque<Event> queue_;
};

}  // namespace engine::sdk
