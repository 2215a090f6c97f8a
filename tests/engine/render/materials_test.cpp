// Materials: properties by name, a renderer's own copy, shared assets, and
// what a scene file may say about them.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests_support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using nlohmann::json;

// Writes scenes as JSON, loads them into a fresh test world, and reads material values back from
// the renderers found there. Reads go through sharedMaterial(), which shows whatever the renderer
// uses at that moment. Writes go through material(), which gives the renderer a copy of its own,
// or through loadMaterial, which hands out the one asset its users share. Tests that need special
// asset files point the process-wide resource root at a temporary folder, and must do so before
// the first load and restore it at the end, since other tests read from the usual root.
json objectWith(const std::string& name, json component) {
  return {{"id", 1}, {"name", name}, {"components", {component}}};
}

TEST(Material, PropertiesByNameWithTheirDefaults) {
  Material m;
  EXPECT_EQ(m.getColor("_Color"), Color(1, 1, 1, 1));
  EXPECT_EQ(m.getColor("_EmissionColor"), Color(0, 0, 0, 1));
  EXPECT_EQ(m.getColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // An unknown property name is no error: it reads as transparent black, which differs from the
  // defaults of the three known names.
  EXPECT_EQ(m.getColor("_Unknown"), Color(0, 0, 0, 0));
  EXPECT_TRUE(m.mainTexture().empty());
  // Written by name and read back through the typed accessors below, so both ways must reach the
  // same stored value.
  m.setColor("_EmissionColor", {0.5f, 0.25f, 0, 1});
  m.setTexture("_MainTex", {"Textures/stagetable_green"});
  EXPECT_EQ(m.emission(), Color(0.5f, 0.25f, 0, 1));
  EXPECT_EQ(m.mainTexture().path, "Textures/stagetable_green");
  // An empty reference is how a texture is taken away again; the named getter has to see that as
  // well.
  m.setMainTexture({});
  EXPECT_TRUE(m.getTexture("_MainTex").empty());
}

// The first material() call replaces what the renderer uses with a private copy, and from then on
// sharedMaterial() returns that copy. That is why the red shows up through a's sharedMaterial()
// while b still reads the asset.
TEST(MeshRenderer, OwnMaterialIsACopySoOtherRenderersKeepTheirLook) {
  testing_support::TestWorld w;
  // objectWith always writes id 1, so the second object is spelled out with id 2.
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"material", "Materials/ball"}}),
                                {{"id", 2}, {"name", "b"},
                                 {"components", {{{"type", "MeshRenderer"}, {"material", "Materials/ball"}}}}}}}});
  auto* a = w->find("a")->getComponent<MeshRenderer>();
  auto* b = w->find("b")->getComponent<MeshRenderer>();
  ASSERT_EQ(a->sharedMaterialPtr(), b->sharedMaterialPtr());  // one asset for the run
  // Kept by value: a reference into the material would follow a wrong write to the shared asset,
  // and the later comparison would pass regardless.
  Color before = b->sharedMaterial().color();
  a->material().setColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(a->sharedMaterial().color(), Color(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterial().color(), before);
  // The second call changes the same copy, it does not copy again.
  a->material().setEmission({0, 1, 0, 1});
  // The red from the first call has to survive. Copying the asset afresh on each call would put
  // the asset's own colour back.
  EXPECT_EQ(a->sharedMaterial().color(), Color(1, 0, 0, 1));
}

TEST(MeshRenderer, ChangingASharedAssetShowsEverywhereForTheRestOfTheRun) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"material", "Materials/cube"}})}}});
  // Returns the instance the engine already holds for this path, so the write lands in the shared
  // asset and not in a renderer's copy.
  engine::loadMaterial(w.engine(), {"Materials/cube"})->setEmission({0.2f, 0.4f, 1, 1});
  // The second scene names the same path after the change. It must get the changed instance, not a
  // new reading of the file.
  w.loadJson("t", {{"objects", {objectWith("c", {{"type", "MeshRenderer"}, {"material", "Materials/cube"}})}}});
  EXPECT_EQ(w->find("c")->getComponent<MeshRenderer>()->sharedMaterial().emission(), Color(0.2f, 0.4f, 1, 1));
}

// Checks both directions of a clone: it starts with the look the original has at that moment,
// including colours set at run time, and a later write to the clone stays with the clone.
TEST(MeshRenderer, InstantiatedCopiesShowTheOriginalsMaterialButOwnTheirs) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", json::array()}});
  engine::GameObject* original = w->createObject("orig");
  auto* r = original->addComponent<MeshRenderer>();
  r->mesh = engine::MeshKind::Sphere;
  r->material().setColor({0, 0.5f, 1, 1});
  engine::GameObject* copy = w->instantiate(*original);
  auto* rc = copy->getComponent<MeshRenderer>();
  EXPECT_EQ(rc->mesh, engine::MeshKind::Sphere);
  EXPECT_EQ(rc->sharedMaterial().color(), Color(0, 0.5f, 1, 1));
  // If the clone took over the original's material as though it were already its own, this write
  // would recolour the original too.
  rc->material().setColor({1, 1, 0, 1});
  EXPECT_EQ(r->sharedMaterial().color(), Color(0, 0.5f, 1, 1));
}

TEST(MeshRenderer, SceneFileErrorsNameThePath) {
  struct Case {
    json component;
    // Text the error message has to contain: the dotted path to the bad value, such as
    // material.color, or just the key when the key itself is unknown, as with shine.
    const char* where;
  } cases[] = {
      {{{"type", "MeshRenderer"}, {"mesh", "teapot"}}, "mesh"},
      {{{"type", "MeshRenderer"}, {"material", {{"color", "#12"}}}}, "material.color"},
      {{{"type", "MeshRenderer"}, {"material", {{"texture", "../../etc/passwd"}}}}, "material.texture"},
      {{{"type", "MeshRenderer"}, {"material", "/abs/path"}}, "material"},
      {{{"type", "MeshRenderer"}, {"material", {{"shine", 1}}}}, "shine"},
      {{{"type", "MeshRenderer"}, {"material", {{"shader", "glossy"}}}}, "material.shader"},
      {{{"type", "MeshRenderer"}, {"material", {{"shader", 1}}}}, "material.shader"},
  };
  for (const Case& c : cases) {
    // A new world for each case, so a load that failed halfway cannot influence the next one.
    testing_support::TestWorld w;
    try {
      w.loadJson("s", {{"objects", {objectWith("a", c.component)}}});
      // Reached only when the bad scene loaded without an error. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << c.component.dump();
    } catch (const engine::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

// Bad content never stops a run: a missing texture or material asset logs one
// line (however often it is asked for) and the mesh is drawn without it.
TEST(MeshRenderer, MissingTextureOrMaterialLogsOneLineAndFallsBack) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"material", "Materials/nothing_here"}}),
                                {{"id", 2}, {"name", "b"},
                                 {"components", {{{"type", "MeshRenderer"}, {"material", "Materials/nothing_here"}}}}}}}});
  auto* a = w->find("a")->getComponent<MeshRenderer>();
  // White is the default colour of a plain Material, so the renderer has a usable material
  // although its asset does not exist.
  EXPECT_EQ(a->sharedMaterial().color(), Color(1, 1, 1, 1));
  // Two renderers name the missing asset, yet one line is expected: the report is made once per
  // path, not once per user.
  EXPECT_EQ(w->log().count("missing material 'Materials/nothing_here'"), 1u);
  // Three requests for the same missing texture each return no value, but together they may log
  // only one line.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine::loadTexture(w.engine(), {"Textures/stagetable_teal"}).has_value());
  EXPECT_EQ(w->log().count("missing texture 'Textures/stagetable_teal'"), 1u);
  EXPECT_TRUE(engine::loadTexture(w.engine(), {"Textures/stagetable_green"}).has_value());
  // A path that climbs out with .. is refused, although the same name without it has just loaded.
  EXPECT_FALSE(engine::loadTexture(w.engine(), {"../Textures/stagetable_green"}).has_value());
}

TEST(MeshRenderer, AnUnreadableMaterialAssetLogsAndFallsBack) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/Materials");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before anything loads it. This one is cut off in the middle of an object.
  std::ofstream(root.path() + "/Materials/broken.json") << "{\"color\": ";
  // Well-formed JSON, but with a key the material reader does not know. That makes the whole asset
  // unusable instead of being skipped.
  std::ofstream(root.path() + "/Materials/odd.json") << "{\"colour\": \"#FF0000\"}";
  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root.path());
  testing_support::TestWorld w;
  EXPECT_EQ(engine::loadMaterial(w.engine(), {"Materials/broken"}), nullptr);
  EXPECT_EQ(engine::loadMaterial(w.engine(), {"Materials/odd"}), nullptr);
  // One line for each of the two assets: a file that exists but cannot be used is reported with
  // the same words as an absent one.
  EXPECT_EQ(w->log().count("missing material"), 2u);
  // The EXPECT checks above do not leave the function when they fail, so the root is restored even
  // then. An ASSERT placed before this line could skip it.
  engine::setResourceRoot(old);
}

TEST(MeshRenderer, AMaterialAssetIsReadAsStrictlyAsAScene) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/Materials");
  // Many JSON parsers silently keep one of two equal keys, so the wrong colour could go unnoticed;
  // here the repeat has to be an error.
  std::ofstream(root.path() + "/Materials/twice.json") << R"({"color": "#FF0000", "color": "#00FF00"})";
  // 1e400 is beyond the largest double, about 1.8e308, so it has no finite value to store.
  std::ofstream(root.path() + "/Materials/huge.json") << R"({"color": [1e400, 0, 0]})";
  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root.path());
  testing_support::TestWorld w;
  EXPECT_EQ(engine::loadMaterial(w.engine(), {"Materials/twice"}), nullptr);
  EXPECT_EQ(engine::loadMaterial(w.engine(), {"Materials/huge"}), nullptr);
  // The message carries the file, the place inside it and the reason, so a content mistake can be
  // found from the log alone.
  EXPECT_EQ(w->log().count("Materials/twice.json: color: duplicate member 'color'"), 1u);
  EXPECT_EQ(w->log().count("Materials/huge.json: color[0]: number out of range ('1e400')"), 1u);
  engine::setResourceRoot(old);
}

// A textured material keeps the colours written to it (a theme colouring
// every ball) through the renderer's own copy, and says so in the dump.
TEST(MeshRenderer, ATexturedMaterialKeepsItsShaderAndColoursThroughTheOwnCopy) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/Materials");
  std::ofstream(root.path() + "/Materials/skin.json")
      << R"({"shader": "textured", "color": "#FFFFFF", "texture": "Textures/skin"})";
  std::ofstream(root.path() + "/Materials/plain.json") << R"({"shader": "lit", "color": "#FFFFFF"})";
  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root.path());
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"material", "Materials/skin"}}),
                                {{"id", 2}, {"name", "b"},
                                 {"components", {{{"type", "MeshRenderer"}, {"material", "Materials/plain"}}}}}}}});
  auto* a = w->find("a")->getComponent<MeshRenderer>();
  EXPECT_EQ(a->sharedMaterial().shader(), engine::Shader::Textured);
  a->material().setColor({1, 0, 0, 1});
  a->material().setEmission({0, 0, 1, 1});
  // The copy has to take the shader along, and neither colour write may switch it back to another
  // one.
  EXPECT_EQ(a->sharedMaterial().shader(), engine::Shader::Textured);
  EXPECT_EQ(a->sharedMaterial().color(), Color(1, 0, 0, 1));
  EXPECT_EQ(a->sharedMaterial().emission(), Color(0, 0, 1, 1));
  json entry = json::object();
  a->dump(entry);
  EXPECT_EQ(entry["renderer"]["material"]["shader"], "textured");
  // No Textures/skin file exists under the temporary root. The material keeps the path as written,
  // and the dump gives that path back without needing the picture.
  EXPECT_EQ(entry["renderer"]["material"]["texture"], "Textures/skin");
  json plain = json::object();
  w->find("b")->getComponent<MeshRenderer>()->dump(plain);
  EXPECT_EQ(w->find("b")->getComponent<MeshRenderer>()->sharedMaterial().shader(), engine::Shader::Lit);
  // A lit material leaves the shader key out of its dump, so a reader of dumps must take its
  // absence to mean lit.
  EXPECT_FALSE(plain["renderer"]["material"].contains("shader"));
  engine::setResourceRoot(old);
}

TEST(MeshRenderer, MeshesByNameOrResourcePathAlsoAtRunTime) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"mesh", "Meshes/skinball"}}),
                                {{"id", 2}, {"name", "b"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "sphere"}}}}}}}});
  EXPECT_EQ(w->find("a")->getComponent<MeshRenderer>()->mesh, engine::MeshKind::SkinBall);
  auto* b = w->find("b")->getComponent<MeshRenderer>();
  // At run time a name is answered with true or false, while in a scene file an unknown mesh is a
  // SceneError.
  EXPECT_TRUE(b->setMesh("Meshes/skinball"));
  EXPECT_EQ(b->mesh, engine::MeshKind::SkinBall);
  // Among these are an unknown mesh, the prefix with nothing after it, the wrong folder and the
  // wrong letter case.
  for (const char* bad : {"Meshes/teapot", "", "Meshes/", "Textures/skinball", "SKINBALL"}) {
    EXPECT_FALSE(b->setMesh(bad)) << bad;
    // A refused name leaves the mesh as it was instead of falling back to some default shape.
    EXPECT_EQ(b->mesh, engine::MeshKind::SkinBall) << bad;
  }
  EXPECT_TRUE(b->setMesh("box"));
  EXPECT_EQ(b->mesh, engine::MeshKind::Box);
  json entry = json::object();
  w->find("a")->getComponent<MeshRenderer>()->dump(entry);
  // The dump writes the short name even though the scene gave the resource path, so both spellings
  // produce the same dump.
  EXPECT_EQ(entry["renderer"]["mesh"], "skinball");
}

TEST(MeshRenderer, WorldDumpShowsMeshAndMaterial) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {objectWith("a", {{"type", "MeshRenderer"}, {"mesh", "quad"},
                                                  {"material", {{"color", "#FF0000"}, {"texture", "Textures/block_1-2"}}}})}}});
  json entry = json::object();
  w->find("a")->getComponent<MeshRenderer>()->dump(entry);
  EXPECT_EQ(entry["renderer"]["mesh"], "quad");
  EXPECT_EQ(entry["renderer"]["material"]["texture"], "Textures/block_1-2");
  // Six hex digits carry no alpha, which then counts as 1: FF0000 becomes 255/255, 0, 0, 1. The
  // JSON library compares numbers by value, so these integers match floats.
  EXPECT_EQ(entry["renderer"]["material"]["color"], json::array({1, 0, 0, 1}));
}

}  // namespace
