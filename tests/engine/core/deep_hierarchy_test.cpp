// Deep hierarchies: a scene file may nest objects kMaxHierarchyDepth levels
// deep, and hierarchies built at run time may go deeper still; every walk
// over them (activation, creation, lookups, copies, layout, destroys, the
// dump) works without exhausting the stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "engine/core/Registry.h"
#include "engine/core/SceneReader.h"
#include "engine/core/WorldDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;
using probes::Probe;
using probes::trace;

namespace {

/// A scene of one chain: object i + 1 is the child of object i.
json chainScene(int depth) {
  json objects = json::array();
  for (int i = 1; i <= depth; ++i) {
    json o = {{"id", i}, {"name", "o"}};
    if (i > 1) o["parent"] = i - 1;
    objects.push_back(o);
  }
  return {{"objects", objects}};
}

/// Runs `f` on a thread with a small stack, where a walk that recursed once
/// per level would run out of stack at the depths used here.
void onSmallStack(std::function<void()> f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  auto run = [](void* p) -> void* {
    (*static_cast<std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &f), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

std::string chainPath(int depth) {
  std::string p = "o";
  for (int i = 1; i < depth; ++i) p += "/o";
  return p;
}

TEST(DeepHierarchy, AFileAtTheDepthLimitLoadsAndDumpsEveryPathOnce) {
  testing_support::TestWorld w;
  w.loadJson("deep", chainScene(engine::kMaxHierarchyDepth));
  json dump = engine::dumpWorld(w.engine());
  ASSERT_EQ(dump["objects"].size(), static_cast<size_t>(engine::kMaxHierarchyDepth));
  for (int d : {1, 2, 500, engine::kMaxHierarchyDepth})
    EXPECT_EQ(dump["objects"][d - 1]["path"], chainPath(d)) << d;
  // One more level is refused (objects[1000].parent; see the bad scene cases).
  w.addScene("deeper", chainScene(engine::kMaxHierarchyDepth + 1));
  EXPECT_THROW(w->loadSceneNow("deeper"), engine::SceneError);
}

void walkADeepChain() {
  constexpr int kDepth = 20000;
  testing_support::TestWorld w;
  engine::GameObject* root = w->createObject("o");
  root->addComponent<engine::Canvas>();
  root->setActive(false);
  engine::GameObject* leaf = root;
  for (int i = 1; i < kDepth; ++i) {
    leaf = w->createObject("o", leaf);
    leaf->transform().setLocalPosition({0, 1, 0});
  }
  trace().clear();
  auto* probe = static_cast<Probe*>(leaf->addComponent(w->registry().create("Probe")));
  probe->label = "leaf";  // its creation waits for its object to become active
  EXPECT_TRUE(trace().empty());

  // Activation reaches the leaf, and with it the creation step.
  root->setActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(trace(), std::vector<std::string>{"leaf.create"});
  EXPECT_EQ(root->getComponentInChildren<Probe>(), probe);

  // Paths, lookups, poses and hierarchy order.
  std::string path = leaf->path();
  EXPECT_EQ(path.size(), static_cast<size_t>(2 * kDepth - 1));
  EXPECT_EQ(w->findPath(path), leaf);
  EXPECT_EQ(leaf->transform().position().y, static_cast<float>(kDepth - 1));
  leaf->transform().setPosition({0, 0, 0});
  EXPECT_EQ(leaf->transform().localPosition().y, -static_cast<float>(kDepth - 2));
  std::vector<engine::GameObject*> order = w->hierarchy();
  ASSERT_EQ(order.size(), static_cast<size_t>(kDepth));
  EXPECT_EQ(order.back(), leaf);

  engine::UiLayout layout;
  layout.build(w.engine(), 720, 1280);
  EXPECT_EQ(layout.nodes().size(), static_cast<size_t>(kDepth));

  // A copy is as deep as the original, and creates its own leaf's behaviour.
  engine::GameObject* copy = w->instantiate(*root);
  EXPECT_EQ(trace(), (std::vector<std::string>{"leaf.create", "leaf.create"}));
  engine::GameObject* copyLeaf = copy;
  for (int i = 1; i < kDepth && copyLeaf; ++i)
    copyLeaf = copyLeaf->children().empty() ? nullptr : copyLeaf->children()[0];
  ASSERT_NE(copyLeaf, nullptr);
  EXPECT_NE(copyLeaf->getComponent<Probe>(), nullptr);

  root->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  w->destroy(root);
  w->destroy(copy);
  w.frames(1);
  EXPECT_TRUE(w->hierarchy().empty());
}

TEST(DeepHierarchy, WalksOverARunTimeChainNeedNoStack) { onSmallStack(walkADeepChain); }

}  // namespace
