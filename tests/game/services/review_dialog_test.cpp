// The review dialog's texts by system language, and what its start step does
// when a text is missing.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/ReviewDialog.h"
#include "services_scenes.h"

using testing_support::TestWorld;
using namespace services_test;

namespace {

struct DialogLayout {
  bool rateLabel = true;
  bool declineLabel = true;
  bool message = true;
  bool messageActive = true;
};

/// "reviewcanvas/Panel" with "message", then the buttons "tostore" and
/// "notreview" with their labels "Text"; the scene points `myText` at the
/// rate label, which the start step must replace with the message.
json dialogScene(DialogLayout d = {}) {
  Scene s;
  int clear = s.add("gameclear", 0, false);
  s.component(clear, {{"type", "Canvas"}});
  int dialog = s.add("reviewcanvas");
  s.component(dialog, {{"type", "Canvas"}});
  int panel = s.add("Panel", dialog);
  if (d.message) s.text(s.add("message", panel, d.messageActive), "scene message");
  int rate = s.add("tostore", panel), decline = s.add("notreview", panel);
  int rateText = s.add("Text", rate), declineText = s.add("Text", decline);
  s.text(rateText, "scene rate");
  s.text(declineText, "scene decline");
  json f = {{"gameclear", Scene::ref(clear)}, {"reviewcanvas", Scene::ref(dialog)}, {"myText", Scene::ref(rateText)}};
  if (d.rateLabel) f["reviewText"] = Scene::ref(rateText);
  if (d.declineLabel) f["notreviewText"] = Scene::ref(declineText);
  s.behaviour(dialog, "reviewcanva", f);
  return s.doc();
}

std::string text(TestWorld& w, const std::string& path) { return w->findPath(path)->getComponent<engine::Text>()->text; }

struct Row {
  const char* language;
  const char* message;
  const char* rate;
  const char* decline;
};

TEST(ReviewDialog, WritesTheTextsOfItsLanguageAndEnglishForAnyOther) {
  const Row rows[] = {
      {"Japanese", "プレイしていただきありがとうございます。よろしければレビューをお願いします。", "レビューする",
       "レビューしない"},
      {"English", "Rate to support this app", "Rate", "No,thanks"},
      {"ChineseSimplified", "我很高兴，我们能够评估。", "评估", "不"},
      {"ChineseTraditional", "我很高興，我們評估", "評估", "不"},
      {"Russian", "Я счастлив и нам оценить", "оценивать", "не"},
      {"Dutch", "Ik ben blij en ons te evalueren", "schatten", "Maakt niet"},
      {"French", "Je suis heureux et nous pour évaluer", "évaluer", "ne fonctionne pas"},
      {"Korean", "평가 주면 기쁩니다", "평가", "하지"},
      {"German", "Ich bin glücklich und uns zu bewerten", "bewerten", "nicht"},
      {"Spanish", "Rate to support this app", "Rate", "No,thanks"},
      {"Chinese", "Rate to support this app", "Rate", "No,thanks"},
      {"german", "Rate to support this app", "Rate", "No,thanks"},  // the names compare case-sensitively
  };
  for (const Row& r : rows) {
    testing_support::TestWorldOptions o;
    o.platform.language = r.language;
    TestWorld w(std::move(o));
    load(w, "shot30", dialogScene());
    w.frames(1);
    EXPECT_EQ(text(w, "reviewcanvas/Panel/message"), r.message) << r.language;
    EXPECT_EQ(text(w, "reviewcanvas/Panel/tostore/Text"), r.rate) << r.language;
    EXPECT_EQ(text(w, "reviewcanvas/Panel/notreview/Text"), r.decline) << r.language;
    auto* d = w->findPath("reviewcanvas")->getComponent<game::reviewcanva>();
    EXPECT_EQ(&d->myText->gameObject(), w->findPath("reviewcanvas/Panel/message")) << "the first active text";
  }
}

TEST(ReviewDialog, AMissingTextStopsTheTextsThatFollowIt) {
  struct Case {
    DialogLayout layout;
    const char* message;  ///< the text of "message" (or of the first active text)
    const char* rate;
    const char* decline;
  };
  const Case cases[] = {
      {{true, true, true, true}, "Rate to support this app", "Rate", "No,thanks"},
      {{false, true, true, true}, "Rate to support this app", "scene rate", "scene decline"},
      {{true, false, true, true}, "Rate to support this app", "Rate", "scene decline"},
  };
  for (const Case& c : cases) {
    TestWorld w;
    load(w, "shot30", dialogScene(c.layout));
    w.frames(1);
    EXPECT_EQ(text(w, "reviewcanvas/Panel/message"), c.message);
    EXPECT_EQ(text(w, "reviewcanvas/Panel/tostore/Text"), c.rate);
    EXPECT_EQ(text(w, "reviewcanvas/Panel/notreview/Text"), c.decline);
  }
  // With the message hidden, the first active text is the rate label: it gets
  // the message, then its own label over it.
  TestWorld w;
  load(w, "shot30", dialogScene({true, true, true, false}));
  w.frames(1);
  EXPECT_EQ(text(w, "reviewcanvas/Panel/message"), "scene message");
  EXPECT_EQ(text(w, "reviewcanvas/Panel/tostore/Text"), "Rate");
}

}  // namespace
