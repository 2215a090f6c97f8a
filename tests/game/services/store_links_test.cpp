// Store links: which address each button opens on each platform, the review
// dialogs they close, the holder "AndroidReview" outliving its scene, and an
// address that is not a configured store page refused before any opener.
#include <gtest/gtest.h>

#include "services_scenes.h"
#include "topple/BuildSettings.h"

using engine::RuntimePlatform;
using testing_support::TestWorld;
using namespace services_test;

namespace {

namespace settings = topple::settings;

/// The title's holder "AndroidReview" with its dialog "ReviewCanvas" (open),
/// the rating and update buttons, and a clear-screen dialog "reviewcanvas"
/// (open, over the hidden "gameclear").
json linksScene() {
  Scene s;
  int holder = s.add("AndroidReview");
  s.behaviour(holder, "androidreview");
  // This dialog is a child of the holder, so it lives and travels with it, and tests reach it by
  // the path "AndroidReview/ReviewCanvas". The other dialog stands at the root and ends with its
  // scene.
  s.component(s.add("ReviewCanvas", holder), {{"type", "Canvas"}});
  s.behaviour(s.add("hyouka"), "hyouka");
  s.behaviour(s.add("update"), "update");
  int clear = s.add("gameclear", 0, false);
  s.component(clear, {{"type", "Canvas"}});
  int dialog = s.add("reviewcanvas");
  s.component(dialog, {{"type", "Canvas"}});
  // The behaviour gets both objects by reference: the dialog it closes, which is its own object,
  // and the clear screen it brings back.
  s.behaviour(dialog, "reviewcanva", {{"gameclear", Scene::ref(clear)}, {"reviewcanvas", Scene::ref(dialog)}});
  return s.doc();
}

struct World {
  // Without `configured` the allowed addresses are not set, so that a store page counts as unknown
  // and the refusal can be tested.
  explicit World(RuntimePlatform platform, bool configured = true) {
    testing_support::TestWorldOptions o;
    o.platform.platform = platform;
    if (configured)
      o.platform.allowedUrls = {settings::androidStoreLink, settings::androidStorePage, settings::iphoneStorePage,
                                settings::iphoneReviewPage, settings::otherAppAndroidPage};
    w = std::make_unique<TestWorld>(std::move(o));
    (*w)->platform().setUrlOpener([this](const std::string& url) {
      // Nothing is really opened: the address is noted and success reported. The opener holds
      // `this`, so a World must stay where it was built.
      started.push_back(url);
      return true;
    });
    load(*w, "title", linksScene());
    w->frames(1);
  }
  // Calls the method directly instead of clicking, which is why the objects in linksScene() carry
  // no Button. The class and the method are passed apart, without the dot.
  void press(const std::string& object, const std::string& cls, const std::string& method) {
    engine::GameObject* o = (*w)->findPath(object);
    ASSERT_NE(o, nullptr) << object;
    auto* b = dynamic_cast<engine::Behaviour*>(o->getComponentByType(cls));
    ASSERT_NE(b, nullptr) << cls;
    ASSERT_TRUE((*w)->callMethod(*b, method)) << cls << "." << method;
  }
  // Reads the object's own active flag, not that of its parents; the path must exist.
  bool shown(const std::string& path) { return (*w)->findPath(path)->activeSelf(); }
  std::unique_ptr<TestWorld> w;
  std::vector<std::string> started;
};

struct LinkCase {
  const char* object;
  const char* handler;  ///< "Class.method"
  RuntimePlatform platform;
  const char* opens;    ///< nullptr: nothing
  const char* closes;   ///< the dialog it closes, or nullptr
};

TEST(StoreLinks, EachHandlerOpensItsAddressOnItsPlatforms) {
  using P = RuntimePlatform;
  // `hoshi` picks a page for each phone platform and does nothing elsewhere, and `koushin` opens
  // only on Android. `tostore` on the desktop opens nothing and so leaves its dialog open, while
  // `notreview` closes it everywhere it is tried. `Review` does not look at the platform: it opens
  // the same link even on an iPhone.
  const LinkCase cases[] = {
      {"hyouka", "hyouka.hoshi", P::Android, settings::androidStorePage, nullptr},
      {"hyouka", "hyouka.hoshi", P::IPhone, settings::iphoneStorePage, nullptr},
      {"hyouka", "hyouka.hoshi", P::Desktop, nullptr, nullptr},
      {"hyouka", "hyouka.hoshi", P::Editor, nullptr, nullptr},
      {"update", "update.koushin", P::Android, settings::otherAppAndroidPage, nullptr},
      {"update", "update.koushin", P::IPhone, nullptr, nullptr},
      {"update", "update.koushin", P::Desktop, nullptr, nullptr},
      {"reviewcanvas", "reviewcanva.tostore", P::Android, settings::androidStorePage, "reviewcanvas"},
      {"reviewcanvas", "reviewcanva.tostore", P::IPhone, settings::iphoneReviewPage, "reviewcanvas"},
      {"reviewcanvas", "reviewcanva.tostore", P::Desktop, nullptr, nullptr},
      {"reviewcanvas", "reviewcanva.notreview", P::Desktop, nullptr, "reviewcanvas"},
      {"reviewcanvas", "reviewcanva.notreview", P::Android, nullptr, "reviewcanvas"},
      {"AndroidReview", "androidreview.Review", P::Android, settings::androidStoreLink, "AndroidReview/ReviewCanvas"},
      {"AndroidReview", "androidreview.Review", P::Desktop, settings::androidStoreLink, "AndroidReview/ReviewCanvas"},
      {"AndroidReview", "androidreview.Review", P::IPhone, settings::androidStoreLink, "AndroidReview/ReviewCanvas"},
      {"AndroidReview", "androidreview.ReviewNo", P::Android, nullptr, "AndroidReview/ReviewCanvas"},
  };
  for (const LinkCase& c : cases) {
    const std::string what = std::string(c.handler) + " on " + engine::toString(c.platform);
    // Both dialogs are open at the start and a press changes that for good, so each case begins
    // with a new world.
    World w(c.platform);
    const std::string h = c.handler;
    // Splits at the dot and skips it: "hyouka.hoshi" gives the class "hyouka" and the method
    // "hoshi".
    w.press(c.object, h.substr(0, h.find('.')), h.substr(h.find('.') + 1));
    // Comparing the whole list also catches an address opened twice, or a second one beside the
    // right one.
    EXPECT_EQ(w.started, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{}) << what;
    // Both dialogs are checked in each case, so a handler that closed the wrong one, or both,
    // would be noticed.
    for (const char* dialog : {"reviewcanvas", "AndroidReview/ReviewCanvas"}) {
      bool closed = c.closes && std::string(c.closes) == dialog;
      EXPECT_EQ(w.shown(dialog), !closed) << what << ": " << dialog;
    }
    // Closing the clear screen's dialog brings the clear screen back.
    EXPECT_EQ(w.shown("gameclear"), c.closes && std::string(c.closes) == "reviewcanvas") << what;
  }
}

TEST(StoreLinks, TheReviewHolderOutlivesItsSceneAndClosesFromALaterOne) {
  World w(RuntimePlatform::Android);
  // An empty scene, so whatever is found afterwards has outlived the title.
  load(*w.w, "shot15", Scene().doc());
  w.w->frames(1);
  ASSERT_NE((*w.w)->find("AndroidReview"), nullptr);
  EXPECT_EQ((*w.w)->find("hyouka"), nullptr) << "the buttons went with the title";
  w.press("AndroidReview", "androidreview", "Review");
  // The holder must still reach its dialog here, in a scene that contains neither of them.
  EXPECT_FALSE(w.shown("AndroidReview/ReviewCanvas"));
  EXPECT_EQ(w.started, std::vector<std::string>{settings::androidStoreLink});
}

TEST(StoreLinks, AnAddressThatIsNotConfiguredIsRefusedBeforeTheOpener) {
  World w(RuntimePlatform::Android, false);
  // The same press on the same platform opens the store page when the addresses are configured, so
  // only the missing list makes the difference.
  w.press("hyouka", "hyouka", "hoshi");
  EXPECT_TRUE(w.started.empty());
  EXPECT_EQ((*w.w)->log().count(std::string("refused to open an address that is not a configured store page: ") +
                                settings::androidStorePage),
            1u);
  // A refused request is still recorded, marked as not opened, although the opener never heard of
  // it.
  ASSERT_EQ((*w.w)->platform().urlRequests().size(), 1u);
  EXPECT_FALSE((*w.w)->platform().urlRequests()[0].opened);
}

}  // namespace
