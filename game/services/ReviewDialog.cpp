/*
 * A fixed table supplies the dialog's texts, chosen once when the dialog starts. Both buttons then
 * lead to the same swap of canvases, and the rate button also opens a page that depends on the
 * platform.
 */
#include "game/services/ReviewDialog.h"

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "topple/BuildSettings.h"

namespace game {

namespace {

const ReviewTexts kTexts[] = {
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
    {nullptr, "Rate to support this app", "Rate", "No,thanks"},
};

}  // namespace

// Rows are tried in order, and the null test comes first so that a null language is never compared
// with the string. "German" stops at the ninth row, while "Italian" passes all nine and takes the
// tenth, which must therefore stay last.
const ReviewTexts& reviewTextsFor(const std::string& language) {
  for (const ReviewTexts& t : kTexts)
    if (!t.language || language == t.language) return t;
  return kTexts[std::size(kTexts) - 1];
}

// The message text is looked up below this object, replacing any value set in the field, while the
// two button labels must already be set.
void reviewcanva::onStart() {
  const ReviewTexts& t = reviewTextsFor(engine().platform().systemLanguage());
  myText = gameObject().getComponentInChildren<engine::Text>();
  myText->text = t.message;
  reviewText->text = t.rate;
  notreviewText->text = t.decline;
}

void reviewcanva::tostore() {
  engine::Platform& p = engine().platform();
  // The page is chosen before anything changes, so a platform without one leaves both canvases
  // untouched.
  const char* page = nullptr;
  if (p.runningPlatform() == engine::RuntimePlatform::Android)
    page = topple::settings::androidStorePage;
  else if (p.runningPlatform() == engine::RuntimePlatform::IPhone)
    page = topple::settings::iphoneReviewPage;
  if (!page) return;  // the dialog stays; the decline button closes it
  reviewcanvas->gameObject().setActive(false);
  gameclear->gameObject().setActive(true);
  // Opened last, when the clear screen is already back in place.
  p.openUrl(page);
}

void reviewcanva::notreview() {
  reviewcanvas->gameObject().setActive(false);
  gameclear->gameObject().setActive(true);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<reviewcanva>("reviewcanva")
      .field("gameclear", &reviewcanva::gameclear)
      .field("reviewcanvas", &reviewcanva::reviewcanvas)
      .field("myText", &reviewcanva::myText)
      .field("reviewText", &reviewcanva::reviewText)
      .field("notreviewText", &reviewcanva::notreviewText)
      .method("tostore", &reviewcanva::tostore)
      .method("notreview", &reviewcanva::notreview);
});

}  // namespace game
