/*
 * Dresses scene objects from the stored skin states, once at each object's start step. The ball,
 * picture and sky components share one path: `readSkinStates` copies the preferences into the
 * component's array, `firstSelected` reduces it to an index, and -1 leaves the scene's look alone.
 * A choice made later does not reach an object that has already started. Both sky components end
 * in `tintSkyCopy`, and the registrar at the bottom publishes the classes and their numbered state
 * fields by name.
 */
#include "game/appearance/SkinLooks.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

/// The scene's sky replaced by a copy of itself whose "_Tint" is `tint` with the old alpha.
void tintSkyCopy(engine::Engine& e, engine::Color tint) {
  // The tint goes onto a copy, so the material the scene was using keeps its own colour.
  engine::Material& sky = engine::need(engine::skyMaterial(e), "no sky material");
  std::shared_ptr<engine::Material> copy = sky.copy();
  copy->setName("");
  // The old alpha has to be taken before `setTint` replaces the whole colour.
  tint.a = copy->tint().a;
  copy->setTint(tint);
  engine::setSkyMaterial(e, copy);
}

}  // namespace

void materialchange::onStart() {
  readSkinStates(engine().prefs(), ballSkins(), balluse);
  const int n = firstSelected(balluse);
  if (n < 0) return;  // the template's look
  engine::MeshRenderer& renderer = engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer");
  const size_t i = static_cast<size_t>(n);
  // Leaving here also skips the size, collider and mesh changes below, so a big ball without a
  // material entry stays entirely on the template's look.
  if (i >= _material.size() || _material[i].empty()) return;
  std::shared_ptr<engine::Material> look = engine::loadMaterial(engine(), _material[i]);
  if (!look) return;
  renderer.setMaterial(look);
  // Index and skin number agree for balls, as the table starts at 0: 12 stops here, 13 goes on.
  if (n < kFirstBigBallSkin) return;
  gameObject().transform().setLocalScale({kBigScale, kBigScale, kBigScale});
  engine::need(gameObject().getComponent<engine::SphereCollider>(), "no sphere collider").setRadius(kBigRadius);
  renderer.setMesh(basketballmesh.path);
}

void ballimage::onStart() {
  readSkinStates(engine().prefs(), ballSkins(), balluse);
  // Only beside a shop: elsewhere the scene's picture stays.
  engine::need(engine().find("SkinParent"), "no SkinParent");
  const int n = firstSelected(balluse);
  if (n < 0) return;
  engine::Image& image = engine::need(gameObject().getComponent<engine::Image>(), "no image");
  // An index beyond the list keeps the picture the scene already has.
  if (static_cast<size_t>(n) < ballsprite.size()) image.sprite = ballsprite[static_cast<size_t>(n)];
}

void backchange::onStart() {
  readSkinStates(engine().prefs(), backgroundSkins(), backuse);
  const int n = firstSelected(backuse);
  if (n < 0) return;  // no copy: the sky stays as the scene has it
  // Backgrounds count from 1 while the index counts from 0: index 2 is skin 3, the third tint.
  tintSkyCopy(engine(), backgroundTint(n + 1));
}

void skyboxchange::onStart() { tintSkyCopy(engine(), fixedSkyTint()); }

void MaterialLoad::onStart() { engine().dontDestroyOnLoad(gameObject()); }

void TextureLoad::onStart() { engine().dontDestroyOnLoad(gameObject()); }

void TextureChange::onStart() {
  // "ball1use" with 2 when absent, unlike the shop; "ball17use" belongs to no skin.
  engine::Prefs& prefs = engine().prefs();
  // Entry k - 1 holds key k, so `balluse[0]` is "ball1use" here but "ball0use" in the other ball
  // components.
  for (int k = 1; k <= kKeys; ++k)
    balluse[static_cast<size_t>(k - 1)] = prefs.getInt(ballName(k, "use"), k == 1 ? kSkinSelected : kSkinNotOwned);
  TextureLoadObj = &engine::need(engine().find("TextureLoad"), "no TextureLoad");
  TextureLoad& holder = engine::need(TextureLoadObj->getComponent<TextureLoad>(), "no TextureLoad component");
  // Only the first state decides; the other sixteen are read just to fill their fields.
  if (balluse[0] != kSkinSelected || holder._texture.empty()) return;
  engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer").material().setMainTexture(holder._texture[0]);
}

namespace {

// Publishes each array element as its own int field; prefix "back" with `first` 1 names element 0
// "back1use".
template <class B, size_t N>
void stateFields(engine::ClassBuilder<B>& c, std::array<int, N> B::*member, const char* prefix, int first) {
  for (size_t i = 0; i < N; ++i)
    c.template fieldAt<int>(prefix + std::to_string(first + static_cast<int>(i)) + "use",
                            [member, i](B& b) { return &(b.*member)[i]; });
}

engine::Registrar reg([](engine::Registry& r) {
  auto ball = r.add<materialchange>("materialchange");
  ball.field("_material", &materialchange::_material).field("basketballmesh", &materialchange::basketballmesh);
  stateFields(ball, &materialchange::balluse, "ball", 0);

  auto picture = r.add<ballimage>("ballimage");
  picture.field("ballsprite", &ballimage::ballsprite);
  stateFields(picture, &ballimage::balluse, "ball", 0);

  auto sky = r.add<backchange>("backchange");
  stateFields(sky, &backchange::backuse, "back", 1);

  r.add<skyboxchange>("skyboxchange");
  r.add<MaterialLoad>("MaterialLoad");
  r.add<TextureLoad>("TextureLoad")
      .field("_texture", &TextureLoad::_texture)
      .field("basketballmesh", &TextureLoad::basketballmesh);

  auto texture = r.add<TextureChange>("TextureChange");
  texture.field("TextureLoadObj", &TextureChange::TextureLoadObj);
  // `first` is 1 to match the k - 1 shift in `onStart`: element 16 becomes "ball17use".
  stateFields(texture, &TextureChange::balluse, "ball", 1);
});

}  // namespace
}  // namespace game
