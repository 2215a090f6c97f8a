// Where the generated scenes place the session services' behaviours: the
// review prompts and their dialogs on the clear screens of stages 30, 45 and
// 90, the milestone events on the clear screens of their stages, after the
// clear recorder; the developer tools only in "tools"; and none of these
// classes left out of the scenes for want of registration.
#include <gtest/gtest.h>

#include <set>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/ReviewDialog.h"
#include "game/services/ReviewPrompts.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using nlohmann::json;

/// The behaviour classes of the object named `name` (first of that name) in a scene file, in order.
std::vector<std::string> classesOn(const json& scene, const std::string& name) {
  // The result is empty both when no object has the name and when the first one that has it
  // carries no behaviours. Later objects of the same name are ignored because the search stops at
  // the first.
  std::vector<std::string> out;
  for (const json& o : scene["objects"])
    if (o["name"] == name) {
      for (const json& b : o.value("behaviours", json::array())) out.push_back(b["class"]);
      break;
    }
  return out;
}

// Returns v.size() when the class is absent, so callers compare the result with the size before
// relying on it.
size_t indexOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
}

// An empty string means that the stage has no prompt; the placement test uses that to decide what
// to expect.
std::string promptOf(int stage) {
  return stage == 30 ? "review" : stage == 45 ? "review45" : stage == 90 ? "review90" : "";
}

std::string milestoneOf(int stage) {
  // Stage 45 gives "analy45"; stage 46 matches nothing and gives an empty string.
  for (int m : {15, 30, 45, 60, 75, 90, 105, 120})
    if (stage == m) return "analy" + std::to_string(m);
  return "";
}

// Works on the scene files alone, without an engine, so it checks the order in which behaviours
// are written on each clear screen.
TEST(ServicesPlacement, PromptsAndMilestonesSitOnTheirStagesClearScreensAfterTheRecorder) {
  const std::set<std::string> services = {"review", "review45", "review90", "analy15", "analy30", "analy45",
                                          "analy60", "analy75", "analy90", "analy105", "analy120"};
  for (int stage = 1; stage <= 180; ++stage) {
    const std::string scene = "shot" + std::to_string(stage);
    json doc = generatedJson(scene + ".json");
    std::vector<std::string> onClear = classesOn(doc, "gameclear");
    const size_t recorder = indexOf(onClear, "clearpointplus");
    // Without a recorder the order checks below would mean nothing, so the test ends here at the
    // first stage that lacks one.
    ASSERT_LT(recorder, onClear.size()) << scene;
    std::vector<std::string> expected;
    // The milestone goes in before the prompt, and the comparison below is ordered: stage 30 must
    // give analy30 then review, stage 15 only analy15, and stage 1 nothing. A duplicate, a swap or
    // another stage's class fails it.
    if (!milestoneOf(stage).empty()) expected.push_back(milestoneOf(stage));
    if (!promptOf(stage).empty()) expected.push_back(promptOf(stage));
    std::vector<std::string> found;
    for (size_t i = 0; i < onClear.size(); ++i)
      if (services.count(onClear[i])) {
        found.push_back(onClear[i]);
        EXPECT_GT(i, recorder) << scene << ": " << onClear[i] << " before the recorder";
      }
    EXPECT_EQ(found, expected) << scene;
    // Both sides must agree: a reviewcanvas with behaviours exists exactly on the stages that have
    // a prompt.
    EXPECT_EQ(classesOn(doc, "reviewcanvas").empty(), promptOf(stage).empty()) << scene;
  }
}

class PromptStage : public ::testing::TestWithParam<int> {};

TEST_P(PromptStage, PromptAndDialogNameTheClearScreenAndTheDialog) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("shot" + std::to_string(GetParam()));
  GameObject* clear = e.findPath("gameclear");
  GameObject* dialog = e.findPath("reviewcanvas");
  ASSERT_NE(clear, nullptr);
  ASSERT_NE(dialog, nullptr);
  // The dialog is a root object rather than a child of gameclear, which is hidden while the dialog
  // is showing.
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_GT(dialog->getComponent<engine::Canvas>()->sortOrder, clear->getComponent<engine::Canvas>()->sortOrder)
      << "drawn over the clear screen";
  // The same lookup has to find the prompt on all three stages, although the scene files name a
  // different class on each.
  auto* prompt = clear->getComponent<game::ReviewPrompt>();
  ASSERT_NE(prompt, nullptr);
  // The fields refer to something on the object rather than to the object itself, so the
  // comparison goes through gameObject() and checks identity, not just the name.
  EXPECT_EQ(&prompt->gameclear->gameObject(), clear);
  EXPECT_EQ(&prompt->reviewcanvas->gameObject(), dialog);
  auto* texts = dialog->getComponent<game::reviewcanva>();
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(&texts->gameclear->gameObject(), clear);
  EXPECT_EQ(&texts->reviewcanvas->gameObject(), dialog);
  EXPECT_EQ(&texts->reviewText->gameObject(), e.findPath("reviewcanvas/Panel/tostore/Text"));
  EXPECT_EQ(&texts->notreviewText->gameObject(), e.findPath("reviewcanvas/Panel/notreview/Text"));
  // The dialog starts inactive, so it is switched on before its children are searched. That search
  // returns a single Text, which has to be the message and not one of the button labels.
  dialog->setActive(true);
  EXPECT_EQ(dialog->getComponentInChildren<engine::Text>(),
            e.findPath("reviewcanvas/Panel/message")->getComponent<engine::Text>())
      << "the message comes first";
  for (auto [button, handler] : {std::pair{"reviewcanvas/Panel/tostore", "tostore"},
                                 std::pair{"reviewcanvas/Panel/notreview", "notreview"}}) {
    bool bound = false;
    // One matching binding is enough, and others may sit beside it. The target must be the dialog
    // itself: a binding with no target doesn't count here, though handlerFaults would resolve it
    // to the button's object.
    for (const auto& b : e.findPath(button)->getComponent<engine::Button>()->onClick)
      bound |= b.className == "reviewcanva" && b.method == handler && b.target.get() == dialog;
    EXPECT_TRUE(bound) << button;
  }
}

// The parameters are stage numbers, and the test names become shot30, shot45 and shot90.
INSTANTIATE_TEST_SUITE_P(Generated, PromptStage, ::testing::Values(30, 45, 90),
                         [](const ::testing::TestParamInfo<int>& i) { return "shot" + std::to_string(i.param); });

TEST(ServicesPlacement, ToolsStayInTheToolsScene) {
  const std::set<std::string> tools = {"renderpng", "scsho2", "scsyo", "scho", "shot", "shot2"};
  json catalogue = generatedJson("catalogue.json");
  // Collects the tool classes met in any scene. The check in the loop catches one placed outside
  // "tools", and the final comparison catches one placed nowhere; repeats collapse in the set.
  std::set<std::string> seen;
  for (const json& entry : catalogue["scenes"]) {
    json doc = generatedJson(entry["file"]);
    for (const json& o : doc["objects"])
      for (const json& b : o.value("behaviours", json::array()))
        if (tools.count(b["class"])) {
          EXPECT_EQ(entry["name"], "tools") << b["class"] << " on " << o["name"];
          seen.insert(b["class"]);
        }
  }
  EXPECT_EQ(seen, tools);
}

TEST(ServicesPlacement, NoneOfTheseClassesIsLeftOutOfTheScenes) {
  json pending = generatedJson("scenegen-report.json")["pending"];
  for (const char* cls : {"review", "review45", "review90", "reviewcanva", "androidreview", "hyouka", "update",
                          "framerate", "size1", "size", "ipad", "loading_canvas", "nowloading", "dontdestroy",
                          "aaaaaa", "NewBehaviourScript", "renderpng", "scsho2", "scsyo", "scho", "shot", "shot2",
                          "analy15", "analy30", "analy45", "analy60", "analy75", "analy90", "analy105", "analy120"})
    EXPECT_FALSE(pending.contains(std::string("class ") + cls)) << cls;
}

}  // namespace
}  // namespace scenes_test
