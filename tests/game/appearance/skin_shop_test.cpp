// The skin shop's two tabs: what they show from the stored states, what a tap
// buys or selects, the order of its writes, and what it does when the scene
// lacks a tick or a read-out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/appearance/SkinShop.h"
#include "skin_scenes.h"

namespace {

using skin_test::activeAt;
using skin_test::backPath;
using skin_test::ballPath;
using skin_test::RecordedWorld;
using skin_test::ShopOptions;
using Writes = std::vector<std::pair<std::string, int>>;

/// Stores `keys`, loads the shop as `scene`, runs its start steps and forgets the setup's writes.
void openShop(RecordedWorld& r, const Writes& keys, const ShopOptions& o = {}, const std::string& scene = "LEVEL1") {
  for (const auto& [k, v] : keys) r->prefs().setInt(k, v);
  appearance_test::load(r.w(), scene, skin_test::shopScene(o));
  r.w().frames(1);
  r.prefs->forget();
}

game::skincanvas& ballTab(RecordedWorld& r) {
  return *r->findPath("SkinParent/SkinCanvas")->getComponent<game::skincanvas>();
}

/// Shows the background tab (its start step runs in the next frame).
game::skincanvasback& backTab(RecordedWorld& r) {
  ballTab(r).backgroundbuttontouch();
  r.w().frames(1);
  return *r->findPath("SkinParent/SkinCanvas/Backs")->getComponent<game::skincanvasback>();
}

std::string readout(RecordedWorld& r) {
  return r->findPath("SkinParent/SkinCanvas/SkinPointOnSkinCanvas")->getComponent<engine::Text>()->text;
}

/// What a skin shows: "tag", "gray", "cyan", or several joined by '+'; "" for nothing.
std::string shown(RecordedWorld& r, const std::string& cell) {
  std::string out;
  for (const char* part : {"point", "gray", "cyan"}) {
    if (!activeAt(r.w(), cell + "/" + part)) continue;
    if (!out.empty()) out += "+";
    out += std::string(part) == "point" ? "tag" : part;
  }
  return out;
}

// ---- prices

struct PriceCase {
  bool background;
  int skin;
  int balance;
  bool bought;
};

class SkinPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(SkinPrice, TheBalanceAtTheTapBuysTheSkinOrNothingIsWritten) {
  const PriceCase& c = GetParam();
  RecordedWorld r;
  openShop(r, {{"skinpoint", c.balance}});
  const int price = c.background ? 200 : (c.skin <= 7 ? 400 : c.skin <= 12 ? 450 : 500);
  const std::string family = c.background ? "back" : "ball";
  const std::string free = c.background ? "back1use" : "ball0use";
  const std::string key = family + std::to_string(c.skin) + "use";
  if (c.background)
    backTab(r).balltouch(c.skin);
  else
    ballTab(r).balltouch(c.skin);
  const std::string cell = c.background ? backPath(c.skin) : ballPath(c.skin);
  if (c.bought) {
    EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{free, 1}, {"skinpoint", c.balance - price}, {key, 2}}));
    EXPECT_EQ(shown(r, cell), "cyan");
    EXPECT_EQ(readout(r), std::to_string(c.balance - price));
  } else {
    EXPECT_TRUE(r.prefs->writes().empty());
    EXPECT_EQ(shown(r, cell), "tag");
    EXPECT_EQ(readout(r), std::to_string(c.balance));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinPrice,
    ::testing::Values(PriceCase{false, 1, 399, false}, PriceCase{false, 1, 400, true}, PriceCase{false, 7, 400, true},
                      PriceCase{false, 8, 449, false}, PriceCase{false, 8, 450, true},
                      PriceCase{false, 12, 449, false}, PriceCase{false, 13, 499, false},
                      PriceCase{false, 13, 500, true}, PriceCase{false, 16, 500, true},
                      PriceCase{false, 16, 10000, true}, PriceCase{true, 2, 199, false},
                      PriceCase{true, 2, 200, true}, PriceCase{true, 8, 200, true}));

// ---- buying, selecting, and the order of the writes

TEST(SkinShop, BuyingThenSelectingMovesTheOneSelectionAndChargesOnce) {
  RecordedWorld r;
  openShop(r, {{"skinpoint", 1000}, {"ball0use", 1}, {"ball5use", 2}});
  EXPECT_EQ(shown(r, ballPath(5)), "cyan");
  EXPECT_EQ(shown(r, ballPath(0)), "gray");

  ballTab(r).balltouch(3);
  EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"ball5use", 1}, {"skinpoint", 600}, {"ball3use", 2}}));
  EXPECT_EQ(shown(r, ballPath(5)), "gray");
  EXPECT_EQ(shown(r, ballPath(3)), "cyan");
  EXPECT_EQ(readout(r), "600");
  EXPECT_EQ(ballTab(r).skinpoint, 600);

  // Selecting an owned skin costs nothing.
  r.prefs->forget();
  ballTab(r).balltouch(5);
  EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"ball3use", 1}, {"ball5use", 2}}));
  EXPECT_EQ(shown(r, ballPath(3)), "gray");
  EXPECT_EQ(shown(r, ballPath(5)), "cyan");
  EXPECT_EQ(r->prefs().getInt("skinpoint"), 600);

  // The selected skin's tap writes nothing.
  r.prefs->forget();
  ballTab(r).balltouch(5);
  EXPECT_TRUE(r.prefs->writes().empty());

  // Back to the free ball.
  ballTab(r).balltouch(0);
  EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"ball5use", 1}, {"ball0use", 2}}));
  EXPECT_EQ(shown(r, ballPath(0)), "cyan");
}

TEST(SkinShop, AFirstRunShowsTheFreeSkinsSelectedAndEveryOtherPrice) {
  RecordedWorld r;
  openShop(r, {});
  EXPECT_EQ(readout(r), "0");
  EXPECT_EQ(shown(r, ballPath(0)), "cyan");
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(shown(r, ballPath(n)), "tag") << n;
  game::skincanvasback& back = backTab(r);
  EXPECT_EQ(shown(r, backPath(1)), "cyan");
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(shown(r, backPath(n)), "tag") << n;
  for (int n = 0; n <= 16; ++n) ballTab(r).balltouch(n);
  for (int n = 1; n <= 8; ++n) back.balltouch(n);
  EXPECT_TRUE(r.prefs->writes().empty());
}

TEST(SkinShop, TheTabsSwitchTheirListsAndHeaders) {
  RecordedWorld r;
  openShop(r, {});
  auto colour = [&](const char* header) {
    return r->findPath(std::string("SkinParent/SkinCanvas/") + header)->getComponent<engine::Image>()->color;
  };
  const engine::Color cyan{0, 1, 1, 1}, clear{0, 0, 0, 0};
  EXPECT_EQ(colour("BallHeader"), cyan);
  EXPECT_EQ(colour("BackHeader"), appearance_test::hex(skin_test::kHeaderColour));
  ballTab(r).backgroundbuttontouch();
  EXPECT_FALSE(activeAt(r.w(), "SkinParent/SkinCanvas/Balls"));
  EXPECT_TRUE(activeAt(r.w(), "SkinParent/SkinCanvas/Backs"));
  EXPECT_EQ(colour("BallHeader"), clear);
  EXPECT_EQ(colour("BackHeader"), cyan);
  ballTab(r).ballbuttontouch();
  EXPECT_TRUE(activeAt(r.w(), "SkinParent/SkinCanvas/Balls"));
  EXPECT_FALSE(activeAt(r.w(), "SkinParent/SkinCanvas/Backs"));
  EXPECT_EQ(colour("BallHeader"), cyan);
  EXPECT_EQ(colour("BackHeader"), clear);
  EXPECT_TRUE(r.prefs->writes().empty());
}

TEST(SkinShop, AForeignStateShowsNothingAndBlocksItsTaps) {
  RecordedWorld r;
  // The scene shows ball 4's tag; a stored 3 leaves it so.
  openShop(r, {{"skinpoint", 1000}, {"ball4use", 3}, {"back3use", -1}});
  EXPECT_EQ(shown(r, ballPath(4)), "tag");
  ballTab(r).balltouch(4);
  backTab(r).balltouch(3);
  EXPECT_EQ(shown(r, backPath(3)), "tag");
  EXPECT_TRUE(r.prefs->writes().empty());
  EXPECT_EQ(r->prefs().getInt("ball4use"), 3);
}

TEST(SkinShop, PointsSpentInOneTabAreGoneInTheOther) {
  RecordedWorld r;
  openShop(r, {{"skinpoint", 500}});
  ballTab(r).balltouch(1);
  EXPECT_EQ(r->prefs().getInt("skinpoint"), 100);
  r.prefs->forget();
  backTab(r).balltouch(2);
  EXPECT_TRUE(r.prefs->writes().empty());
  EXPECT_FALSE(r->prefs().hasKey("back2use"));
  EXPECT_EQ(shown(r, backPath(2)), "tag");
}

TEST(SkinShop, PointsEarnedWhileTheShopIsOpenCountAtTheNextTap) {
  RecordedWorld r;
  openShop(r, {{"skinpoint", 0}});
  r->prefs().setInt("skinpoint", 450);  // a reward granted meanwhile
  r.prefs->forget();
  ballTab(r).balltouch(8);
  EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"ball0use", 1}, {"skinpoint", 0}, {"ball8use", 2}}));
}

// A purchase makes all its writes even where the scene lacks what it would
// show them with: the read-out, the new skin's cyan tick, the old one's grey.
TEST(SkinShop, APurchaseIsSavedWholeWhateverTickOrReadOutIsMissing) {
  struct Case {
    const char* missing;
    std::string path;  ///< destroyed after the start step (empty: the field is left unset)
  };
  for (const Case& c : {Case{"read-out", "SkinParent/SkinCanvas/SkinPointOnSkinCanvas"},
                        Case{"ball1checkcyan", ""}, Case{"ball0checkgray", ""}, Case{"ball1point", ""},
                        Case{"ball0checkcyan", ""}}) {
    RecordedWorld r;
    ShopOptions o;
    if (c.path.empty()) o.unset = {c.missing};
    openShop(r, {{"skinpoint", 400}}, o);
    if (!c.path.empty()) {
      r->destroy(r->findPath(c.path));
      r.w().frames(1);
    }
    ballTab(r).balltouch(1);
    EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"ball0use", 1}, {"skinpoint", 0}, {"ball1use", 2}}))
        << c.missing;
    EXPECT_EQ(ballTab(r).balluse[0], 1) << c.missing;
    EXPECT_EQ(ballTab(r).balluse[1], 2) << c.missing;
    // What is there shows the purchase.
    if (std::string(c.missing) != "ball1point") {
      EXPECT_FALSE(activeAt(r.w(), ballPath(1) + "/point")) << c.missing;
    }
    if (std::string(c.missing) != "ball0checkgray") {
      EXPECT_TRUE(activeAt(r.w(), ballPath(0) + "/gray")) << c.missing;
    }
    if (std::string(c.missing) != "ball1checkcyan") {
      EXPECT_TRUE(activeAt(r.w(), ballPath(1) + "/cyan")) << c.missing;
    }
    // A second tap charges nothing more.
    r.prefs->forget();
    ballTab(r).balltouch(1);
    EXPECT_TRUE(r.prefs->writes().empty()) << c.missing;
  }
}

// ---- the stage's ball image

TEST(SkinShop, ABallChosenInAStageShowsInItsBallImageAtOnce) {
  struct Case {
    const char* scene;
    bool image;
    std::string sprite;  ///< what "BallImage" shows after buying ball 2
  };
  for (const Case& c : {Case{"shot12", true, "UI/ballskin2"}, Case{"LEVEL3", true, ""}, Case{"LEVEL", true, ""},
                        Case{"shot12", false, ""}}) {
    RecordedWorld r;
    ShopOptions o;
    o.ballImageInHud = c.image;
    openShop(r, {{"skinpoint", 400}}, o, c.scene);
    ballTab(r).balltouch(2);
    EXPECT_EQ(r->prefs().getInt("ball2use"), 2) << c.scene;
    if (c.image) {
      EXPECT_EQ(r->findPath("BallImage")->getComponent<engine::Image>()->sprite.path, c.sprite) << c.scene;
    }
  }
}

}  // namespace
