// The advertising SDK as the game uses it: a mediation adapter, the ad
// network, banner views, interstitials and the application's one rewarded
// video. Every event is delivered on the main thread between frames (phase 1
// of the frame), in the order raised, each handler call guarded like any
// other step of its behaviour: a missing reference ends that handler only.
//
// The game reaches the network through adNetwork(engine) (Services.h) and the
// small SDK objects below; the local stand-in is LocalAdNetwork.h.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Behaviour;
class Engine;
}  // namespace engine

namespace engine::sdk {

/// Identifies a banner or an interstitial; 0 is none.
using AdId = uint32_t;

enum class AdPosition { Top, Bottom };

struct AdSize {
  int width = 320;
  int height = 50;
  /// The standard banner, 320 x 50.
  static constexpr AdSize banner() { return {320, 50}; }
};

/// An ad request; the game adds nothing to it.
struct AdRequest {};

/// What the player sees of the ad network right now (the desktop draws a
/// full-screen placeholder for the two full-screen kinds).
enum class AdShowing { None, Interstitial, RewardedVideo };

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // ---- start-up
  virtual void initializeAdapter() = 0;
  virtual void initialize(const std::string& appId) = 0;

  // ---- banners: created at a size and position, then loaded, shown, hidden
  virtual AdId createBanner(const std::string& unit, AdSize size, AdPosition position) = 0;
  virtual void loadBanner(AdId banner, const AdRequest& request) = 0;
  virtual void showBanner(AdId banner) = 0;
  virtual void hideBanner(AdId banner) = 0;
  /// Afterwards every call on `banner` does nothing.
  virtual void destroyBanner(AdId banner) = 0;

  // ---- interstitials
  virtual AdId createInterstitial(const std::string& unit) = 0;
  virtual void loadInterstitial(AdId ad, const AdRequest& request) = 0;
  virtual bool isInterstitialLoaded(AdId ad) const = 0;
  /// Shows a loaded interstitial; one that has not loaded shows nothing and
  /// will raise no closed event.
  virtual void showInterstitial(AdId ad) = 0;
  virtual void destroyInterstitial(AdId ad) = 0;
  /// `handler(sender)` runs when interstitial `ad` is closed; the subscription
  /// ends with `owner`.
  virtual void onInterstitialClosed(AdId ad, Behaviour& owner, std::function<void(AdId sender)> handler) = 0;

  // ---- the application's one rewarded video
  virtual void loadRewardedVideo(const AdRequest& request, const std::string& unit) = 0;
  virtual bool isRewardedVideoLoaded() const = 0;
  /// Shows the loaded video; with none loaded, nothing is shown.
  virtual void showRewardedVideo() = 0;
  virtual void onRewardEarned(Behaviour& owner, std::function<void()> handler) = 0;
  virtual void onRewardedVideoClosed(Behaviour& owner, std::function<void()> handler) = 0;
  virtual void onRewardedVideoFailedToLoad(Behaviour& owner, std::function<void()> handler) = 0;

  // ---- the player's side of a full-screen ad
  virtual AdShowing showing() const = 0;
  /// Closes the interstitial on screen (raises its closed event); nothing when none is shown.
  virtual void closeInterstitial() = 0;
  /// Ends the video on screen: watched to the end raises reward-earned then
  /// closed, closed early raises closed only. Nothing when no video is shown.
  virtual void finishVideo(bool complete) = 0;
};

/// A banner view of the SDK. Holds its network by reference: it lives no
/// longer than the run that made it.
class BannerView {
 public:
  BannerView(AdNetwork& network, const std::string& unit, AdSize size, AdPosition position)
      : network_(&network), id_(network.createBanner(unit, size, position)) {}
  void loadAd(const AdRequest& request) { network_->loadBanner(id_, request); }
  void show() { network_->showBanner(id_); }
  void hide() { network_->hideBanner(id_); }
  void destroy() { network_->destroyBanner(id_); }
  AdId id() const { return id_; }

 private:
  AdNetwork* network_;
  AdId id_;
};

/// An interstitial ad of the SDK, for one unit.
class InterstitialAd {
 public:
  InterstitialAd(AdNetwork& network, const std::string& unit)
      : network_(&network), id_(network.createInterstitial(unit)) {}
  void loadAd(const AdRequest& request) { network_->loadInterstitial(id_, request); }
  bool isLoaded() const { return network_->isInterstitialLoaded(id_); }
  void show() { network_->showInterstitial(id_); }
  void destroy() { network_->destroyInterstitial(id_); }
  void onAdClosed(Behaviour& owner, std::function<void(AdId sender)> handler) {
    network_->onInterstitialClosed(id_, owner, std::move(handler));
  }
  AdId id() const { return id_; }

 private:
  AdNetwork* network_;
  AdId id_;
};

}  // namespace engine::sdk
