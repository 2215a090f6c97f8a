#include "game/appearance/SkinShop.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// ---- the tab core: both tabs keep the same fields, each over its own skins

constexpr engine::Color kHighlight{0, 1, 1, 1};    // #00FFFF
constexpr engine::Color kTransparent{0, 0, 0, 0};

size_t at(int i) { return static_cast<size_t>(i); }

/// Switches an object on or off when the scene has it.
void show(const engine::Handle<engine::GameObject>& o, bool on) {
  if (engine::GameObject* p = o.get()) p->setActive(on);
}

template <class Tab>
void showBalance(Tab& t) {
  t.skintext->text = std::to_string(t.skinpoint);
}

/// Shows every skin's state, in ascending order. A skin in a state other
/// than 0, 1 or 2 keeps what the scene shows; a free skin has no price tag,
/// and its state 0 counts as such another state.
template <class Tab>
void showStates(Tab& t, std::span<const SkinRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool paid = rows[i].price > 0;
    const int state = t.balluse[i];
    if (state != kSkinSelected && state != kSkinOwned && !(paid && state == kSkinNotOwned)) continue;
    if (paid) t.ballpoint[i]->setActive(state == kSkinNotOwned);
    t.ballcheckgray[i]->setActive(state == kSkinOwned);
    t.ballcheckcyan[i]->setActive(state == kSkinSelected);
  }
}

template <class Tab>
void start(Tab& t, std::span<const SkinRow> rows) {
  readSkinStates(t.engine().prefs(), rows, t.balluse);
  showStates(t, rows);
}

template <class Tab>
void loadBalance(Tab& t) {
  t.skinpoint = skinBalance(t.engine().prefs());
  showBalance(t);
}

template <class Tab>
void switchTabs(Tab& t, bool ballTab) {
  (ballTab ? t.backgroundscroll : t.ballscroll)->setActive(false);
  (ballTab ? t.ballscroll : t.backgroundscroll)->setActive(true);
  engine::need((ballTab ? t.backgroundimage : t.ballimage)->template getComponent<engine::Image>()).color =
      kTransparent;
  engine::need((ballTab ? t.ballimage : t.backgroundimage)->template getComponent<engine::Image>()).color =
      kHighlight;
}

/// Saves every selected skin of the tab as owned; returns their indexes.
template <class Tab>
std::vector<size_t> demote(Tab& t, std::span<const SkinRow> rows) {
  std::vector<size_t> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (t.balluse[i] != kSkinSelected) continue;
    t.balluse[i] = kSkinOwned;
    t.engine().prefs().setInt(rows[i].key, kSkinOwned);
    out.push_back(i);
  }
  return out;
}

template <class Tab>
void showDemoted(Tab& t, const std::vector<size_t>& demoted) {
  for (size_t i : demoted) {
    show(t.ballcheckcyan[i], false);
    show(t.ballcheckgray[i], true);
  }
}

/// A tap on skin index `i`: selects an owned skin, or buys one the balance
/// covers. `readsBalance`: the tap reads the balance even when it cannot
/// buy. True when the skin became the selected one.
template <class Tab>
bool tap(Tab& t, std::span<const SkinRow> rows, size_t i, bool readsBalance) {
  const SkinRow& row = rows[i];
  engine::Prefs& prefs = t.engine().prefs();
  const bool paid = row.price > 0;
  if (paid || readsBalance) t.skinpoint = skinBalance(prefs);
  const int state = t.balluse[i];
  const bool select = state == kSkinOwned;
  const bool buy = paid && state == kSkinNotOwned && t.skinpoint >= row.price;
  if (!select && !buy) return false;

  // Every write first, in order, so the store is whole whatever the scene lacks.
  const std::vector<size_t> demoted = demote(t, rows);
  if (buy) {
    t.skinpoint -= row.price;
    prefs.setInt(kSkinPointKey, t.skinpoint);
  }
  t.balluse[i] = kSkinSelected;
  prefs.setInt(row.key, kSkinSelected);

  showDemoted(t, demoted);
  if (select) show(t.ballcheckgray[i], false);
  if (buy) show(t.ballpoint[i], false);
  show(t.ballcheckcyan[i], true);
  if (buy && t.skintext) showBalance(t);
  return true;
}

template <class B, size_t N>
using ObjectsOf = std::array<engine::Handle<engine::GameObject>, N> B::*;

/// Registers the fields both tabs share, then the numbered ones from the table.
template <class B, size_t N>
void registerTab(engine::ClassBuilder<B>& c, std::span<const SkinRow> rows) {
  c.field("skinpoint", &B::skinpoint)
      .field("skintext", &B::skintext)
      .field("ballscroll", &B::ballscroll)
      .field("backgroundscroll", &B::backgroundscroll)
      .field("ballimage", &B::ballimage)
      .field("backgroundimage", &B::backgroundimage);
  if constexpr (requires { &B::ballsprite; }) c.field("ballsprite", &B::ballsprite);
  for (size_t i = 0; i < rows.size(); ++i)
    c.template fieldAt<int>(ballName(rows[i].number, "use"), [i](B& b) { return &b.balluse[i]; });
  auto objects = [&](const char* suffix, ObjectsOf<B, N> member, bool paidOnly) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (!paidOnly || rows[i].price > 0)
        c.template fieldAt<engine::Handle<engine::GameObject>>(ballName(rows[i].number, suffix),
                                                               [i, member](B& b) { return &(b.*member)[i]; });
  };
  objects("point", &B::ballpoint, true);
  objects("checkgray", &B::ballcheckgray, false);
  objects("checkcyan", &B::ballcheckcyan, false);
  c.method("ballbuttontouch", &B::ballbuttontouch)
      .method("backgroundbuttontouch", &B::backgroundbuttontouch)
      .method("cyantogray", &B::cyantogray)
      .method("skinget", &B::skinget);
  for (const SkinRow& row : rows) {
    const int skin = row.number;
    c.method(ballName(skin, "touch"), std::function<void(B&)>([skin](B& b) { b.balltouch(skin); }));
  }
}

}  // namespace

// ---- the ball tab

void skincanvas::onStart() {
  loadBalance(*this);
  // The ball tab opens highlighted; the other header and the lists keep their scene state.
  engine::need(ballimage->getComponent<engine::Image>()).color = kHighlight;
  start(*this, ballSkins());
}

void skincanvas::ballbuttontouch() { switchTabs(*this, true); }
void skincanvas::backgroundbuttontouch() { switchTabs(*this, false); }

void skincanvas::balltouch(int skin) {
  if (!tap(*this, ballSkins(), at(skin), true)) return;
  // In a stage, the ball image beside the ball count shows the new ball at once.
  if (engine().activeSceneName().find("shot") == std::string::npos) return;
  engine::GameObject* hud = engine().find("BallImage");
  engine::Image* image = hud ? hud->getComponent<engine::Image>() : nullptr;
  if (image && at(skin) < ballsprite.size()) image->sprite = ballsprite[at(skin)];
}

void skincanvas::cyantogray() { showDemoted(*this, demote(*this, ballSkins())); }

// ---- the background tab

void skincanvasback::onStart() {
  loadBalance(*this);
  start(*this, backgroundSkins());
}

void skincanvasback::ballbuttontouch() { switchTabs(*this, true); }
void skincanvasback::backgroundbuttontouch() { switchTabs(*this, false); }

void skincanvasback::balltouch(int skin) { tap(*this, backgroundSkins(), at(skin - 1), false); }

void skincanvasback::cyantogray() { showDemoted(*this, demote(*this, backgroundSkins())); }

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto balls = r.add<skincanvas>("skincanvas");
  registerTab<skincanvas, kBallSkins>(balls, ballSkins());
  auto backgrounds = r.add<skincanvasback>("skincanvasback");
  registerTab<skincanvasback, kBackgroundSkins>(backgrounds, backgroundSkins());
});

}  // namespace
}  // namespace game
