// The ads manager: start-up order, the interstitial cycle of show, close and
// next request, and the banner slots driven by the screen behaviours.
#include <gtest/gtest.h>

#include "game/services/ADmanager.h"
#include "game/services/AdScreens.h"
#include "services_scenes.h"
#include "topple/BuildSettings.h"

using engine::sdk::AdShowing;
using engine::sdk::LocalAdSettings;
using game::ADmanager;
using testing_support::TestWorld;
using namespace services_test;

namespace {

const std::string kApp = topple::settings::adAppId;
const std::string kInter = topple::settings::interstitialUnit;
const std::string kReward = topple::settings::rewardedUnit;

ADmanager& manager(TestWorld& w) { return *w->find("ADmanager")->getComponent<ADmanager>(); }

/// The first scene with the service objects; ads load in `loadMs`.
void boot(TestWorld& w, uint32_t loadMs = 500, bool fill = true) {
  ads(w, LocalAdSettings{fill, loadMs});
  Scene s;
  addServices(s);
  load(w, "title", s.doc());
}

TEST(ADmanager, StartUpInitialisesTheSdkLoadsBothBottomBannersHiddenAndTheFirstInterstitial) {
  TestWorld w;
  boot(w);
  w.frames(1);
  EXPECT_EQ(calls(w), (std::vector<std::string>{
                          "init_adapter",
                          "init_network:" + kApp,
                          "banner_load:banner-level",
                          "banner_hide:banner-level",
                          "banner_load:banner-over",
                          "banner_hide:banner-over",
                          "interstitial_load:" + kInter,
                          "init_adapter",  // the rewarded-video manager's start step
                          "video_load:" + kReward,
                      }));
  for (const auto& [id, b] : ads(w).banners()) {
    EXPECT_EQ(b.position, engine::sdk::AdPosition::Bottom) << b.unit;
    EXPECT_EQ(b.size.width, 320);
    EXPECT_EQ(b.size.height, 50);
    EXPECT_FALSE(b.visible) << b.unit;
  }
  EXPECT_EQ(ads(w).banners().size(), 2u);  // no title banner unless RequestBanner runs
  EXPECT_TRUE(w->find("ADmanager")->persistent());
  w.frames(100);
  EXPECT_EQ(count(w, "video_load"), 1u);  // one request, loaded, no more
  EXPECT_EQ(count(w, "video_loaded"), 1u);
}

TEST(ADmanager, ShowRequestsTheNextAndTheCloseDestroysTheShownOneNotTheNext) {
  TestWorld w;
  boot(w);
  w.frames(31);  // the first interstitial has loaded
  ADmanager& m = manager(w);
  engine::sdk::AdId first = m.currentInterstitial()->id();
  size_t mark = ads(w).calls().size();
  m.interstitialshow();
  EXPECT_EQ(calls(w, mark), (std::vector<std::string>{"interstitial_show:" + kInter, "interstitial_load:" + kInter}));
  EXPECT_EQ(ads(w).showing(), AdShowing::Interstitial);
  EXPECT_EQ(ads(w).shownInterstitial(), first);
  engine::sdk::AdId next = m.currentInterstitial()->id();
  EXPECT_NE(next, first);

  ads(w).closeInterstitial();
  w.frames(1);
  // The close destroyed the closed one; the next one keeps loading, nothing more is requested.
  EXPECT_EQ(calls(w, mark).back(), "interstitial_closed:" + kInter);
  EXPECT_EQ(count(w, "interstitial_load"), 2u);
  EXPECT_EQ(m.currentInterstitial()->id(), next);
  w.frames(30);
  EXPECT_TRUE(m.currentInterstitial()->isLoaded());
  m.interstitialshow();
  EXPECT_EQ(ads(w).shownInterstitial(), next);
}

TEST(ADmanager, ShowWithNothingLoadedShowsNothingButStillRequestsTheNext) {
  TestWorld w;
  boot(w);
  w.frames(1);  // still loading
  ADmanager& m = manager(w);
  engine::sdk::AdId loading = m.currentInterstitial()->id();
  m.interstitialshow();
  EXPECT_EQ(ads(w).showing(), AdShowing::None);
  EXPECT_NE(m.currentInterstitial()->id(), loading);
  ads(w).closeInterstitial();  // nothing is on screen, so no closed event follows
  w.frames(40);
  EXPECT_EQ(count(w, "interstitial_closed"), 0u);
  EXPECT_EQ(count(w, "interstitial_show"), 1u);
  EXPECT_EQ(count(w, "interstitial_load"), 2u);
}

TEST(ADmanager, TwoShowsBeforeTheFirstCloseShowTheSecondOnlyOnceItLoaded) {
  TestWorld w;
  boot(w, 500);
  w.frames(31);
  ADmanager& m = manager(w);
  m.interstitialshow();  // game over: shows the first
  engine::sdk::AdId second = m.currentInterstitial()->id();
  w.frames(31);
  m.interstitialshow();  // clear after a continue: the second has loaded and shows over the first
  EXPECT_EQ(ads(w).shownInterstitial(), second);
  engine::sdk::AdId third = m.currentInterstitial()->id();
  ads(w).closeInterstitial();
  ads(w).closeInterstitial();
  w.frames(1);
  EXPECT_EQ(count(w, "interstitial_closed"), 2u);
  EXPECT_EQ(ads(w).showing(), AdShowing::None);
  EXPECT_EQ(m.currentInterstitial()->id(), third);
  EXPECT_EQ(count(w, "interstitial_load"), 3u);
}

/// A stage with the game-over screen and a select-screen banner behaviour.
void loadStage(TestWorld& w, bool withLevelBanner) {
  Scene s;
  addStage(s);
  if (withLevelBanner) s.behaviour(s.add("levelbanner"), "ADlevel");
  load(w, "shot1", s.doc());
}

TEST(ADmanager, GameOverBannerIsShownOnceByItsScreenAndHiddenByItsDestroy) {
  TestWorld w;
  boot(w);
  w.frames(1);
  loadStage(w, false);
  engine::GameObject* over = w->findPath("gameover");
  size_t mark = ads(w).calls().size();
  over->setActive(true);
  w.frames(1);
  EXPECT_EQ(calls(w, mark), (std::vector<std::string>{"banner_show:banner-over"}));
  EXPECT_TRUE(ads(w).banners().at(ADmanager::bannerViewover->id()).visible);
  over->setActive(false);
  over->getComponent<game::AD_bannar>()->destroy();
  EXPECT_EQ(calls(w, mark).back(), "banner_hide:banner-over");
  // A second game over in the same scene: the start step has run, the banner stays hidden.
  over->setActive(true);
  w.frames(1);
  EXPECT_EQ(count(w, "banner_show"), 1u);
  // The same view can still be shown again.
  engine::sdk::AdId view = ADmanager::bannerViewover->id();
  manager(w).showbannerover();
  EXPECT_EQ(ADmanager::bannerViewover->id(), view);
  EXPECT_TRUE(ads(w).banners().at(view).visible);
}

TEST(ADmanager, DestroyedSlotsAreEmptiedAndEmptySlotsShowAndHideNothing) {
  TestWorld w;
  boot(w);
  w.frames(1);
  ADmanager& m = manager(w);
  size_t mark = ads(w).calls().size();
  m.showbannersyoki();  // the title banner was never requested
  m.destroybannersyoki();
  EXPECT_TRUE(calls(w, mark).empty());

  m.destroybannerlevel();
  EXPECT_EQ(ADmanager::bannerViewlevel, nullptr);
  m.showbannerlevel();
  m.hidebannerlevel();
  m.destroybannerlevel();
  EXPECT_EQ(calls(w, mark), (std::vector<std::string>{"banner_destroy:banner-level"}));

  m.RequestBanner();  // the title banner, at the top and left visible
  EXPECT_EQ(calls(w, mark).back(), "banner_load:banner-title");
  const auto& title = ads(w).banners().at(ADmanager::bannerViewsyoki->id());
  EXPECT_EQ(title.position, engine::sdk::AdPosition::Top);
  m.showbannersyoki();
  EXPECT_TRUE(title.visible);
}

TEST(ADmanager, SelectScreenShowsItsBannerAndScreensWithoutTheManagerDoNothing) {
  {
    TestWorld w;
    boot(w);
    w.frames(1);
    loadStage(w, true);
    size_t mark = ads(w).calls().size();
    w.frames(1);
    EXPECT_EQ(calls(w, mark), (std::vector<std::string>{"banner_show:banner-level"}));
    w->findPath("levelbanner")->getComponent<game::ADlevel>()->bannerhide();
    EXPECT_EQ(calls(w, mark).back(), "banner_hide:banner-level");
  }
  {
    TestWorld w;  // a stage started on its own: no "ADmanager"
    ads(w);
    loadStage(w, true);
    w->findPath("gameover")->setActive(true);
    w.frames(2);
    w->findPath("gameover")->getComponent<game::AD_bannar>()->destroy();
    EXPECT_TRUE(ads(w).calls().empty());
    EXPECT_FALSE(w->log().contains("exception"));
  }
}

TEST(ADmanager, SecondInterstitialBehaviourRequestsItsOwnThatNothingShows) {
  TestWorld w;
  boot(w);
  w.frames(1);
  Scene s;
  s.behaviour(s.add("inter"), "AD_intersticial");
  load(w, "LEVEL", s.doc());
  size_t mark = ads(w).calls().size();
  w.frames(1);
  EXPECT_EQ(calls(w, mark), (std::vector<std::string>{"interstitial_load:" + kInter}));
  ASSERT_NE(game::AD_intersticial::interstitial, nullptr);
  EXPECT_NE(game::AD_intersticial::interstitial->id(), manager(w).currentInterstitial()->id());
}

}  // namespace
