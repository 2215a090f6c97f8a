// The ad network stand-in: load timing on the engine clock, fill and fail,
// events queued to phase 1 of the next frame in the order raised, handlers
// guarded and ended with their owner, and the "ads" dump.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/WorldDump.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/Services.h"
#include "tests_support/TestWorld.h"

using engine::sdk::AdId;
using engine::sdk::AdRequest;
using engine::sdk::AdShowing;
using engine::sdk::LocalAdNetwork;
using engine::sdk::LocalAdSettings;
using testing_support::TestWorld;

namespace {

/// An owner for subscriptions; records what it heard, with the frame.
class AdListener : public engine::Behaviour {
 public:
  // Entries have the form what@frame, for example reward@1, so one comparison checks the content,
  // the order and the time of delivery.
  std::vector<std::string> heard;
};

// Runs during static initialisation, before any test, so the class name AdListener in the scene
// below can be resolved.
static engine::Registrar reg([](engine::Registry& r) { r.add<AdListener>("AdListener"); });

// A test world with its own ad network and one listener object. The network is added before the
// scene is loaded, and the listener is the owner passed with each subscription.
struct World {
  explicit World(LocalAdSettings s = {}) : net(w->addSystem<LocalAdNetwork>(w.engine(), s)) {
    w.loadJson("s", {{"objects", {{{"id", 1}, {"name", "listener"}, {"behaviours", {{{"class", "AdListener"}}}}}}}});
    listener = w->find("listener")->getComponent<AdListener>();
  }
  // Frames count from 0, so what is heard during the second frame is marked @1.
  void hear(const std::string& what) { listener->heard.push_back(what + "@" + std::to_string(w->frameCount())); }
  // Must stay declared before net: members are initialised in this order, and net is created
  // through this world.
  TestWorld w;
  LocalAdNetwork& net;
  // Belongs to the world. Once its game object is destroyed the pointer is stale, and hear() must
  // not be called any more.
  AdListener* listener = nullptr;
};

std::vector<std::string> callNames(const LocalAdNetwork& net) {
  std::vector<std::string> out;
  for (auto& c : net.calls()) out.push_back(c.call);
  return out;
}

TEST(LocalAdNetwork, ServicesFindTheRunsNetworkOrAddAStandIn) {
  World a;
  EXPECT_EQ(&engine::sdk::adNetwork(a.w.engine()), static_cast<engine::sdk::AdNetwork*>(&a.net));
}

TEST(LocalAdNetwork, VideoLoadsAfterTheLoadTimeOnTheEngineClock) {
  // The second setting is the load time in milliseconds; the first decides whether loads succeed.
  World a(LocalAdSettings{true, 500});
  a.net.loadRewardedVideo(AdRequest{}, "unit-r");
  int frames = a.w.runUntil([&] { return a.net.isRewardedVideoLoaded(); }, 100);
  EXPECT_EQ(frames, 31);  // loaded in the frame whose time reaches 0.5 s (frame 30), seen after it
  EXPECT_EQ(callNames(a.net), (std::vector<std::string>{"video_load", "video_loaded"}));
  // 0.5 s at 60 frames per second is frame 30, which is the 31st frame run because counting starts
  // at 0.
  EXPECT_EQ(a.net.calls().back().frame, 30u);
}

TEST(LocalAdNetwork, FailModeRaisesFailedToLoadAndFillsNothing) {
  World a(LocalAdSettings{false, 100});
  a.net.onRewardedVideoFailedToLoad(*a.listener, [&] { a.hear("failed"); });
  AdId inter = a.net.createInterstitial("unit-i");
  a.net.loadInterstitial(inter, AdRequest{});
  a.net.loadRewardedVideo(AdRequest{}, "unit-r");
  a.w.frames(30);
  EXPECT_FALSE(a.net.isRewardedVideoLoaded());
  EXPECT_FALSE(a.net.isInterstitialLoaded(inter));
  // 100 ms at 60 frames per second is frame 6. The interstitial failed as well, but the rewarded
  // video handler hears only of its own kind, so there is one entry.
  EXPECT_EQ(a.listener->heard, (std::vector<std::string>{"failed@6"}));
  // Showing something that never loaded is ignored, so there is nothing on screen that would need
  // closing.
  a.net.showInterstitial(inter);
  a.net.showRewardedVideo();
  EXPECT_EQ(a.net.showing(), AdShowing::None);
}

TEST(LocalAdNetwork, WatchedVideoRaisesRewardThenClosedInTheNextFrame) {
  World a(LocalAdSettings{true, 0});
  a.net.onRewardEarned(*a.listener, [&] { a.hear("reward"); });
  a.net.onRewardedVideoClosed(*a.listener, [&] { a.hear("closed"); });
  a.net.loadRewardedVideo(AdRequest{}, "unit-r");
  // Even with a load time of 0 the video is not ready in the call itself; a frame has to run
  // first.
  a.w.frames(1);
  a.net.showRewardedVideo();
  EXPECT_EQ(a.net.showing(), AdShowing::RewardedVideo);
  EXPECT_FALSE(a.net.isRewardedVideoLoaded());  // a video is shown once
  // true means watched to the end, which queues the reward and then the close. The screen is free
  // at once, while the handlers wait for the next frame.
  a.net.finishVideo(true);
  EXPECT_EQ(a.net.showing(), AdShowing::None);
  EXPECT_TRUE(a.listener->heard.empty());  // nothing is delivered outside phase 1
  a.w.frames(1);
  // The reward has to come first, so that a close handler can already rely on it.
  EXPECT_EQ(a.listener->heard, (std::vector<std::string>{"reward@1", "closed@1"}));
}

TEST(LocalAdNetwork, VideoClosedEarlyRaisesClosedOnlyAndFinishingNothingDoesNothing) {
  World a(LocalAdSettings{true, 0});
  a.net.onRewardEarned(*a.listener, [&] { a.hear("reward"); });
  a.net.onRewardedVideoClosed(*a.listener, [&] { a.hear("closed"); });
  // Had this queued anything, the first frame would have delivered it and the list would hold
  // entries marked @0.
  a.net.finishVideo(true);  // nothing on screen
  a.net.loadRewardedVideo(AdRequest{}, "unit-r");
  a.w.frames(1);
  a.net.showRewardedVideo();
  a.net.finishVideo(false);
  a.w.frames(1);
  EXPECT_EQ(a.listener->heard, (std::vector<std::string>{"closed@1"}));
}

TEST(LocalAdNetwork, InterstitialClosedGoesToItsOwnSubscriptionWithTheSender) {
  World a(LocalAdSettings{true, 0});
  // Both ads use the same unit name, so only the AdId can tell their subscriptions apart.
  AdId first = a.net.createInterstitial("unit-i");
  AdId second = a.net.createInterstitial("unit-i");
  // Writes 1 when the id handed to the handler is the ad that closed, which gives first:1.
  a.net.onInterstitialClosed(first, *a.listener, [&](AdId s) { a.hear("first:" + std::to_string(s == first)); });
  a.net.onInterstitialClosed(second, *a.listener, [&](AdId) { a.hear("second"); });
  a.net.loadInterstitial(first, AdRequest{});
  a.net.showInterstitial(first);  // not loaded yet: nothing shows and no close will come
  EXPECT_EQ(a.net.showing(), AdShowing::None);
  a.w.frames(1);
  a.net.showInterstitial(first);
  EXPECT_EQ(a.net.showing(), AdShowing::Interstitial);
  EXPECT_EQ(a.net.shownInterstitial(), first);
  a.net.closeInterstitial();
  a.net.closeInterstitial();  // nothing left on screen
  a.w.frames(1);
  // A single entry covers three things: the early show led to no close, the second
  // closeInterstitial() did nothing, and the other ad's handler stayed silent.
  EXPECT_EQ(a.listener->heard, (std::vector<std::string>{"first:1@1"}));
}

TEST(LocalAdNetwork, HandlersOfADestroyedOwnerAreNotCalledAndAMissingReferenceEndsOnlyThatHandler) {
  World a(LocalAdSettings{true, 0});
  // Refers to no object, so using it inside the handler below raises the engine's missing
  // reference error.
  engine::Handle<engine::GameObject> never;
  a.net.onRewardedVideoClosed(*a.listener, [&] {
    a.hear("before");
    never->setActive(false);  // a missing reference ends this handler here
    a.hear("after");
  });
  a.net.onRewardedVideoClosed(*a.listener, [&] { a.hear("second"); });
  a.net.loadRewardedVideo(AdRequest{}, "u");
  a.w.frames(1);
  a.net.showRewardedVideo();
  a.net.finishVideo(false);
  a.w.frames(1);
  // The error cuts off the first handler after before, yet the network goes on to the next
  // subscription.
  EXPECT_EQ(a.listener->heard, (std::vector<std::string>{"before@1", "second@1"}));

  // The lambdas still reach the listener through a, so calling one after this would touch a
  // destroyed object. The subscriptions have to end together with their owner.
  a.w->destroy(&a.listener->gameObject());
  a.w.frames(1);
  a.net.loadRewardedVideo(AdRequest{}, "u");
  a.w.frames(1);
  a.net.showRewardedVideo();
  a.net.finishVideo(false);
  a.w.frames(1);  // no handler left; nothing crashes
  // The close is still recorded when nobody is subscribed to it.
  EXPECT_EQ(a.net.calls().back().call, "video_closed");
}

TEST(LocalAdNetwork, BannersRecordTheirCallsAndADestroyedBannerTakesNoMore) {
  World a(LocalAdSettings{true, 500});
  AdId b = a.net.createBanner("unit-b", engine::sdk::AdSize::banner(), engine::sdk::AdPosition::Bottom);
  a.net.loadBanner(b, AdRequest{});
  a.net.hideBanner(b);
  a.net.showBanner(b);
  EXPECT_TRUE(a.net.banners().at(b).visible);
  // Visible and loaded are separate states: a banner can be switched on while its content is still
  // loading.
  EXPECT_FALSE(a.net.banners().at(b).loaded);
  a.w.frames(31);
  EXPECT_TRUE(a.net.banners().at(b).loaded);
  EXPECT_EQ(a.net.banners().at(b).size.width, 320);
  EXPECT_EQ(a.net.banners().at(b).size.height, 50);
  a.net.destroyBanner(b);
  a.net.showBanner(b);
  a.net.hideBanner(b);
  // The two calls made after the destroy leave no trace, and a finished banner load adds no entry
  // of its own, unlike video_loaded.
  EXPECT_EQ(callNames(a.net),
            (std::vector<std::string>{"banner_load", "banner_hide", "banner_show", "banner_destroy"}));
  // The entry stays in banners() after the destroy, so at() still finds it, but it is no longer
  // visible.
  EXPECT_FALSE(a.net.banners().at(b).visible);
}

TEST(LocalAdNetwork, DumpListsEveryCallAndEventWithFrameAndUnit) {
  World a(LocalAdSettings{true, 0});
  a.net.initializeAdapter();
  a.net.initialize("app-id");
  a.net.loadRewardedVideo(AdRequest{}, "unit-r");
  a.w.frames(1);
  a.net.showRewardedVideo();
  a.net.finishVideo(true);
  a.w.frames(1);
  nlohmann::json d = engine::dumpWorld(a.w.engine());
  // An entry without a unit leaves the key out. The load finishes within frame 0, and the reward
  // and close carry the frame in which the video was finished, not one for their delivery.
  nlohmann::json expected = nlohmann::json::parse(R"([
    {"frame": 0, "call": "init_adapter"},
    {"frame": 0, "call": "init_network", "unit": "app-id"},
    {"frame": 0, "call": "video_load", "unit": "unit-r"},
    {"frame": 0, "call": "video_loaded", "unit": "unit-r"},
    {"frame": 1, "call": "video_show", "unit": "unit-r"},
    {"frame": 1, "call": "video_reward", "unit": "unit-r"},
    {"frame": 1, "call": "video_closed", "unit": "unit-r"}])");
  EXPECT_EQ(d["ads"], expected);
}

}  // namespace
