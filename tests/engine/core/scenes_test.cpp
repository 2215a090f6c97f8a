// Scene loading: persistent objects, scene-loaded listeners, bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Registry.h"
#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;
using probes::trace;
using testing_support::TestWorld;

namespace {

/// Marks its object persistent at creation and listens for scene loads.
class Keeper : public engine::Behaviour {
 public:
  // Names of the loads this keeper has heard, oldest first; the load that created it is not among
  // them.
  std::vector<std::string> loads;
  void onCreate() override {
    engine().dontDestroyOnLoad(gameObject());
    // The behaviour passed first ties the listener to this object, so capturing `this` relies on
    // the engine dropping the listener when the behaviour is destroyed.
    engine().addSceneLoadedListener(*this, [this](const std::string& name) {
      loads.push_back(name);
      // The lookup runs inside the listener, so the recorded text shows whether the new scene's
      // objects already existed at that moment, not merely that the load finished.
      trace().push_back("keeper.loaded:" + name + ":" + (engine().find("p2") ? "p2 created" : "no p2"));
    });
  }
};

/// Listens from a scene object that dies with its scene.
class Mortal : public engine::Behaviour {
 public:
  void onCreate() override {
    // Writes to the shared trace instead of a member, so a call made after its object is gone
    // would still show up in the test's expected list.
    engine().addSceneLoadedListener(*this, [](const std::string& name) { trace().push_back("mortal:" + name); });
  }
};

// These names are what the scenes below put under "class". They share one registry with the rest
// of the program, which refuses a name already taken, so they must stay unique.
static engine::Registrar reg([](engine::Registry& r) {
  r.add<Keeper>("Keeper");
  r.add<Mortal>("Mortal");
});

// Builds one scene object with a single behaviour. `fields` defaults to an empty object because a
// default-constructed json would be null, a different kind of value.
json obj(int id, const std::string& name, const std::string& cls, json fields = json::object()) {
  return {{"id", id}, {"name", name}, {"behaviours", {{{"class", cls}, {"fields", fields}}}}};
}

/// A chain of `depth` objects, each the child of the one before.
json chain(int depth) {
  json objects = json::array();
  // Ids count from 1 while error paths count from 0: object i sits at objects[i-1] and names i-1
  // as its parent. The first one gets a null parent, which makes it the root.
  for (int i = 1; i <= depth; ++i) objects.push_back({{"id", i}, {"name", "o"}, {"parent", i > 1 ? json(i - 1) : json()}});
  return {{"objects", objects}};
}

TEST(Scenes, PersistentObjectsSurviveLoadsAndListenersRunAfterCreation) {
  // The trace is shared by the whole test program, so records left by earlier tests have to go
  // first.
  trace().clear();
  TestWorld w;
  w.addScene("one", {{"objects", {obj(1, "keeper", "Keeper"), obj(2, "mortal", "Mortal"),
                                  obj(3, "p1", "Probe", {{"label", "p1"}})}}});
  w.addScene("two", {{"objects", {obj(1, "p2", "Probe", {{"label", "p2"}})}}});
  w->loadSceneNow("one");
  // Handles, not raw pointers, because they read as empty once their object is freed; that is how
  // survival is checked after the load.
  engine::Handle<engine::GameObject> keeper(w->findPath("keeper"));
  engine::Handle<engine::GameObject> p1(w->findPath("p1"));
  // Drops the creation records of scene "one", so that the comparison below covers just the frame
  // with the load in it.
  trace().clear();
  w->loadScene("two");  // at the end of the frame
  // The request alone changes nothing yet. The switch comes inside frames(1), after the old
  // scene's behaviours have had their start and frame steps.
  EXPECT_EQ(w->activeSceneName(), "one");
  w.frames(1);
  EXPECT_EQ(w->activeSceneName(), "two");
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(p1);
  // p1 got its last frame step, then the load: p2's creation, then the listeners (the mortal one is gone).
  EXPECT_EQ(trace(), (std::vector<std::string>{"p1.start", "p1.frame", "p2.create",
                                               "keeper.loaded:two:p2 created"}));
  w->loadScene("one");
  w.frames(1);
  // A listener hears the loads after the one that created it; a second keeper
  // from the reloaded scene is a new object, and the first one survives.
  EXPECT_TRUE(keeper);
  EXPECT_EQ(keeper->getComponent<Keeper>()->loads, (std::vector<std::string>{"two", "one"}));
}

TEST(Scenes, UnknownSceneRequestLogsAndLoadsNothing) {
  TestWorld w;
  w.addScene("one", {{"objects", json::array()}});
  w->loadSceneNow("one");
  // The same mistake shows in two ways: a deferred request ends in a log line and keeps the
  // current scene, while loadSceneNow throws to its caller.
  w->loadScene("shot999");
  w.frames(1);
  EXPECT_EQ(w->activeSceneName(), "one");
  EXPECT_TRUE(w->log().contains("unknown scene 'shot999'"));
  EXPECT_THROW(w->loadSceneNow("nope"), engine::UnknownScene);
}

struct BadScene {
  const char* what;
  json scene;
  const char* message;  // must appear in the error
};

class BadScenes : public ::testing::TestWithParam<BadScene> {};

// A good scene is loaded first so there is something to preserve. After the refusal both the
// active name and the object "p" must still be there, which fails if the old scene is torn down
// before the new one is accepted.
TEST_P(BadScenes, AreRejectedNamingFileAndPathAndLeaveTheSceneAsItWas) {
  TestWorld w;
  w.loadJson("good", {{"objects", {obj(1, "p", "Probe")}}});
  w.addScene("bad", GetParam().scene);
  try {
    w->loadSceneNow("bad");
    FAIL() << "loaded a bad scene";
  } catch (const engine::SceneError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find(GetParam().message), std::string::npos) << msg;
    // The message puts the file name before the path inside it; this looks for the end of that
    // name and the separator.
    EXPECT_NE(msg.find(".json: "), std::string::npos) << msg;
  }
  EXPECT_EQ(w->activeSceneName(), "good");
  EXPECT_NE(w->find("p"), nullptr);
}

// Each message pins the exact path, so the index matters: "wrong type" puts four plain objects
// ahead of the faulty one to get objects[4]. The large ids test that the range is checked before
// narrowing: 2^64 - 1 cut to 32 bits would be -1 and match a parent of -1, and 2^64 - 5 would pass
// as -5. chain(1001) is one object past the limit of 1000 levels, so the error falls on
// objects[1000].
INSTANTIATE_TEST_SUITE_P(
    Files, BadScenes,
    ::testing::Values(
        BadScene{"wrong type", {{"objects", {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}, {{"name", "d"}},
                                             obj(5, "x", "Probe", {{"counter", "ten"}})}}},
                 "objects[4].behaviours[0].fields.counter: expected int"},
        BadScene{"unknown class", {{"objects", {obj(1, "x", "NoSuchClass")}}},
                 "objects[0].behaviours[0].class: unknown behaviour class 'NoSuchClass'"},
        BadScene{"unknown field", {{"objects", {obj(1, "x", "Probe", {{"colour", 1}})}}},
                 "objects[0].behaviours[0].fields.colour: unknown field 'colour' of class 'Probe'"},
        BadScene{"unknown component", {{"objects", {{{"name", "x"}, {"components", {{{"type", "Blob"}}}}}}}},
                 "objects[0].components[0].type: unknown component type 'Blob'"},
        BadScene{"dangling ref", {{"objects", {obj(1, "x", "Broken", {{"target", {{"ref", 42}}}})}}},
                 "objects[0].behaviours[0].fields.target: no object with id 42"},
        BadScene{"late parent", {{"objects", {{{"id", 1}, {"name", "x"}, {"parent", 2}}, {{"id", 2}, {"name", "y"}}}}},
                 "objects[0].parent: parent 2 is not an earlier object"},
        BadScene{"unknown member", {{"objects", {{{"name", "x"}, {"colour", 3}}}}},
                 "objects[0]: unknown member 'colour'"},
        BadScene{"own parent", {{"objects", {{{"id", 1}, {"name", "a"}, {"parent", 1}}}}},
                 "objects[0].parent: object 1 cannot be its own parent"},
        BadScene{"own parent further down",
                 {{"objects", {{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}, {"parent", 2}}}}},
                 "objects[1].parent: object 2 cannot be its own parent"},
        BadScene{"parent cycle",
                 {{"objects", {{{"id", 1}, {"name", "a"}, {"parent", 2}}, {{"id", 2}, {"name", "b"}, {"parent", 1}}}}},
                 "objects[0].parent: parent 2 is not an earlier object"},
        BadScene{"id 2^64 - 1 found as -1",
                 {{"objects", {{{"id", 18446744073709551615ULL}, {"name", "a"}}, {{"id", 2}, {"name", "b"}, {"parent", -1}}}}},
                 "objects[0].id: int out of range"},
        BadScene{"id 2^64 - 2^31", {{"objects", {{{"id", 18446744071562067968ULL}, {"name", "a"}}}}},
                 "objects[0].id: int out of range"},
        BadScene{"parent 2^64 - 1 finding id -1",
                 {{"objects", {{{"id", -1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}, {"parent", 18446744073709551615ULL}}}}},
                 "objects[1].parent: int out of range"},
        BadScene{"int field 2^64 - 5", {{"objects", {obj(1, "x", "Probe", {{"counter", 18446744073709551611ULL}})}}},
                 "objects[0].behaviours[0].fields.counter: int out of range"},
        BadScene{"too deep", chain(1001), "objects[1000].parent: the hierarchy is deeper than 1000 levels"},
        BadScene{"handler without method",
                 {{"objects", {{{"name", "x"}, {"components", {{{"type", "Button"},
                                                               {"onClick", {{{"handler", "Probe.nothing"}}}}}}}}}}},
                 "class 'Probe' has no method 'nothing'"}));

TEST(Scenes, MalformedJsonNamesTheFile) {
  TestWorld w;
  std::string file = w.tempDir() + "/broken.json";
  // The stream is a temporary, closed at the end of this statement, so the cut-off text is on disk
  // before the load reads it.
  std::ofstream(file) << "{\"objects\": [";
  w->catalogue().add("broken", file);
  try {
    w->loadSceneNow("broken");
    FAIL();
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos) << e.what();
  }
}

TEST(Scenes, AFolderWhereTheSceneFileShouldBeIsRefusedNamingIt) {
  TestWorld w;
  std::string folder = w.tempDir() + "/folder.json";
  // On Linux a folder can be opened like a file and fails only when read, which is why the
  // expected text speaks of reading.
  std::filesystem::create_directory(folder);
  w->catalogue().add("folder", folder);
  try {
    w->loadSceneNow("folder");
    FAIL();
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("folder.json: cannot read the scene file"), std::string::npos) << e.what();
  }
}

// Text a JSON value cannot show: a member named twice, a number past the range of a double.
struct BadText {
  // Written to the file as it stands, without passing through a json value.
  const char* text;
  const char* message;  // must follow the file's name
};

class BadSceneTexts : public ::testing::TestWithParam<BadText> {};

TEST_P(BadSceneTexts, AreRejectedNamingFileAndPath) {
  TestWorld w;
  std::string file = w.tempDir() + "/text.json";
  std::ofstream(file) << GetParam().text;
  w->catalogue().add("text", file);
  try {
    w->loadSceneNow("text");
    FAIL() << "loaded " << GetParam().text;
  } catch (const engine::SceneError& e) {
    // Compared whole, unlike the substring search in BadScenes: nothing may stand before the file
    // name or after the message.
    EXPECT_EQ(std::string(e.what()), file + ": " + GetParam().message);
  }
}

// The largest double is about 1.8e308, so 1e400 and -2.5e308 both overflow, and the message quotes
// the number as it was written. A bare value has no path and is reported as (root). Where an
// object repeats two members, as with "name" and then "active", the first repeat met is the one
// named.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTexts,
    ::testing::Values(
        BadText{R"({"objects":[{"id":1,"name":"a","position":[1e400,0,0]}]})",
                "objects[0].position[0]: number out of range ('1e400')"},
        BadText{R"({"objects":[{"id":1,"name":"a","scale":[1,-2.5e308,1]}]})",
                "objects[0].scale[1]: number out of range ('-2.5e308')"},
        BadText{R"({"objects":[{"id":1,"name":"a","behaviours":[{"class":"Probe","fields":{"counter":1e999}}]}]})",
                "objects[0].behaviours[0].fields.counter: number out of range ('1e999')"},
        BadText{"1e400", "(root): number out of range ('1e400')"},
        BadText{R"({"objects":[{"id":1,"name":"A","name":"B","active":true,"active":false}]})",
                "objects[0].name: duplicate member 'name'"},
        BadText{R"({"objects":[],"objects":[{"name":"a"}]})", "objects: duplicate member 'objects'"},
        BadText{R"({"objects":[{"name":"a"},{"name":"x","behaviours":[{"class":"Probe","fields":{"counter":1,"counter":2}}]}]})",
                "objects[1].behaviours[0].fields.counter: duplicate member 'counter'"}));

TEST(Scenes, CatalogueIsReadAsStrictlyAsScenes) {
  testing_support::TempDir dir;
  // The scene file itself is valid, so the repeated "first" is the only thing left to refuse.
  std::ofstream(dir.path() + "/a.json") << R"({"objects": []})";
  std::ofstream(dir.path() + "/catalogue.json")
      << R"({"first": "a", "first": "b", "scenes": [{"name": "a", "file": "a.json"}]})";
  try {
    engine::SceneCatalogue::load(dir.path());
    FAIL();
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(std::string(e.what()), dir.path() + "/catalogue.json: first: duplicate member 'first'");
  }
}

// A symbolic link in the scene folder may not lead out of it: such a file is refused when
// the scene is asked for (the catalogue itself, when it is read).
TEST(Scenes, ALinkOutOfTheSceneFolderIsRefused) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  fs::create_directories(dir.path() + "/scenes");
  fs::create_directories(dir.path() + "/elsewhere");
  std::ofstream(dir.path() + "/elsewhere/out.json") << R"({"objects": [{"name": "stolen"}]})";
  std::ofstream(dir.path() + "/scenes/in.json") << R"({"objects": [{"name": "own"}]})";
  // A relative link target is resolved from the link's own folder, so this one climbs out of
  // scenes, while alias.json below stays inside it.
  fs::create_symlink("../elsewhere/out.json", dir.path() + "/scenes/out.json");
  fs::create_symlink("in.json", dir.path() + "/scenes/alias.json");
  std::ofstream(dir.path() + "/scenes/catalogue.json")
      << R"({"first": "in", "scenes": [{"name": "in", "file": "in.json"}, {"name": "out", "file": "out.json"},
                                      {"name": "alias", "file": "alias.json"}]})";
  engine::CoreSettings s;
  // Loading the catalogue succeeds although out.json leads outside, because scene files are
  // checked only when a scene is asked for.
  s.catalogue = engine::SceneCatalogue::load(dir.path() + "/scenes");
  engine::Engine e(std::move(s));
  e.loadSceneNow("alias");  // a link that stays inside is followed
  EXPECT_NE(e.find("own"), nullptr);
  try {
    e.loadSceneNow("out");
    FAIL() << "read a scene outside the folder";
  } catch (const engine::SceneError& err) {
    EXPECT_NE(std::string(err.what()).find("scenes/out.json: cannot open the scene file: it resolves outside"),
              std::string::npos)
        << err.what();
  }
  EXPECT_EQ(e.find("stolen"), nullptr);
  // "own" came from the alias scene, so finding it shows that the refused load left the running
  // scene in place.
  EXPECT_NE(e.find("own"), nullptr);

  // The real catalogue has to be moved away first, since a link cannot be created under a name
  // that exists.
  fs::rename(dir.path() + "/scenes/catalogue.json", dir.path() + "/elsewhere/catalogue.json");
  fs::create_symlink("../elsewhere/catalogue.json", dir.path() + "/scenes/catalogue.json");
  EXPECT_THROW(engine::SceneCatalogue::load(dir.path() + "/scenes"), engine::SceneError);
}

TEST(Scenes, CatalogueRejectsPathsAsSceneFiles) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/catalogue.json")
      << R"({"first": "a", "scenes": [{"name": "a", "file": "../etc/passwd"}]})";
  // A path in the "file" entry is refused while the catalogue is read, earlier than a link, which
  // is refused on request.
  EXPECT_THROW(engine::SceneCatalogue::load(dir.path()), engine::SceneError);
}

}  // namespace
