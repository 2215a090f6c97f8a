/*
 * Writes the skin shop into a scene and supplies the sprite, material and texture name lists for
 * ball skins. The shop is built from the outside in: root, canvas, frame, tabs, two lists, then a
 * card for each row of the skin tables. Building a card yields object ids, which are gathered as
 * references into two field sets; the two shop behaviours are attached only after both lists are
 * complete. The ids of the root, canvas and CLOSE button go back to the caller.
 */
#include "SkinShop.h"

#include "Ui.h"
#include "game/appearance/SkinTable.h"

namespace scenegen::skins {

namespace {

std::string str(int n) { return std::to_string(n); }

constexpr int kSortOrder = 45;  // over the result screens, the pause menu and the clear points
constexpr const char* kShade = "#000000B3";
constexpr const char* kFrame = "#1E2A3C";
constexpr const char* kCard = "#3A4B66";
constexpr const char* kTab = "#2F3E57";
constexpr const char* kTag = "#FFD54A";      // the price plate: dark numbers on yellow
constexpr const char* kTagText = "#1A1A1A";
constexpr const char* kGreyTick = "#8E99A8";
constexpr const char* kCyanTick = "#00C8F0";
// Cyan with zero alpha, so both tab rings are written invisible, even the one of the list that
// starts shown.
constexpr const char* kNoHighlight = "#00FFFF00";
constexpr const char* kBalance = "#FFD54A";

// The lists fill the frame between the tabs and CLOSE.
constexpr V2 kListAt{0, -80}, kListSize{640, 740};
// Smaller than the grid steps used in writeShop: ball cards step 128 by 185, leaving gaps of 10
// and 13; background cards step 160 by 250, leaving 20 and 50.
constexpr V2 kBallCard{118, 172}, kBackCard{140, 200};

using ui::at;
using ui::image;

/// An element of `size` standing on its parent's bottom edge (its position lifts it).
json bottomRect(V2 size) { return comp::rect(ui::kBottom, size, {0.5, 0}); }

/// A round badge with a white tick, at the bottom of a card.
int tick(SceneWriter& w, int card, const std::string& name, const std::string& colour, bool ring) {
  // Written inactive, so a fresh card shows neither tick until something activates one.
  int id = w.add(name, card, {{"active", false}});
  w.component(id, comp::stretch());
  if (ring) {
    // The selected card is ringed too, just outside its edge.
    json around = comp::stretch();
    // On a stretched rect this is added to the parent's size: 14 in all, 7 on each side.
    around["size"] = {14, 14};
    image(w, id, "ring", around, colour, "UI/frame", 40);
  }
  int badge = image(w, id, "badge", bottomRect({50, 50}), colour, "UI/circle");
  w.at(badge)["position"] = {0, 10, 0};
  // The anchors leave the middle 64 percent of the badge, 32 of its 50 units.
  image(w, badge, "check", comp::stretch({0.18, 0.18}, {0.82, 0.82}), "#FFFFFF", "UI/check");
  return id;
}

// Object ids of one card. `point` stays 0 for a skin without a price, and writeShop reads that 0
// as "no price tag".
struct Card {
  int button = 0, point = 0, gray = 0, cyan = 0;
};

/// One skin's card: its picture, its price tag (a paid skin) and its two ticks.
Card card(SceneWriter& w, int list, const std::string& name, V2 pos, V2 size, const std::string& picture,
          double pictureSize, int price, std::vector<Binding> bindings) {
  Card c;
  c.button = w.add(name, list, at(pos));
  w.component(c.button, comp::rect(ui::kCentre, size));
  w.component(c.button, comp::image(kCard, "UI/button", true, 40));
  w.button(c.button, bindings);
  int pic = image(w, c.button, "picture", comp::rect(ui::kTop, {pictureSize, pictureSize}, {0.5, 1}), "#FFFFFF", picture);
  w.at(pic)["position"] = {0, -10, 0};
  if (price > 0) {
    // The plate is 12 narrower than the card: 106 on a ball card, 128 on a background card. It
    // shares the bottom strip with the tick badges, which also sit 10 above the edge.
    c.point = image(w, c.button, "price", bottomRect({size[0] - 12, 44}), kTag, "UI/pricetag");
    w.at(c.point)["position"] = {0, 10, 0};
    int text = w.add("Text", c.point, at({7, 0}));
    w.component(text, comp::rect(ui::kCentre, {size[0] - 40, 40}));
    w.component(text, comp::text(str(price), 30, kTagText));
  }
  c.gray = tick(w, c.button, "owned", kGreyTick, false);
  c.cyan = tick(w, c.button, "selected", kCyanTick, true);
  return c;
}

/// A tab button with its header image: a ring round it, cyan while its tab shows.
int tab(SceneWriter& w, int parent, const std::string& name, V2 pos, const std::string& label, int& header,
        std::vector<Binding> bindings) {
  // The button id is returned, while the ring's image id goes out through `header`, since the shop
  // behaviours need a reference to the ring.
  int id = ui::button(w, parent, name, ui::kCentre, pos, {290, 90}, label, kTab, bindings);
  json around = comp::stretch();
  around["size"] = {16, 16};
  header = image(w, id, "highlight", around, kNoHighlight, "UI/frame", 40);
  return id;
}

}  // namespace

// The index equals the skin number, starting at 0, so the order must not change.
json ballSprites() {
  json out = json::array();
  for (int n = 0; n < game::kBallSkins; ++n) out.push_back("UI/ballskin" + str(n));
  return out;
}

json ballMaterials() {
  json out = json::array();
  for (int n = 0; n < game::kBallSkins; ++n) out.push_back("Materials/ballskin" + str(n));
  return out;
}

// Starts at skin 1, so here the index is the skin number minus one: entry 0 is
// "Textures/ballskin1".
json ballTextures() {
  json out = json::array();
  for (int n = 1; n < game::kBallSkins; ++n) out.push_back("Textures/ballskin" + str(n));
  return out;
}

int ballPicture(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::image("#FFFFFF", "UI/ballskin0", false));
  // The image starts as skin 0; the behaviour gets the whole list so that it can show another.
  w.behaviour(id, "ballimage", {{"ballsprite", ballSprites()}});
  return id;
}

int shopButton(SceneWriter& w, int parent, V2 anchor, V2 pos, V2 size, const std::vector<Binding>& bindings) {
  int id = ui::button(w, parent, "skin", anchor, pos, size, "", "#7A5CFF", bindings);
  // The layout scales with the button. At 300 by 100 the icon is 62 wide and starts 18 from the
  // left edge; the text box is 208 wide, starts 7 after the icon and ends 5 short of the right
  // edge.
  const double icon = size[1] * 0.62;
  int pic = image(w, id, "icon", comp::rect({0, 0.5}, {icon, icon}), "#FFFFFF", "UI/shop");
  w.at(pic)["position"] = {18 + icon / 2, 0, 0};
  int text = w.add("Text", id, at({icon / 2 + 10, 0}));
  w.component(text, comp::rect(ui::kCentre, {size[0] - icon - 30, size[1]}));
  w.component(text, comp::text("SKIN", 36, "#FFFFFF"));
  return id;
}

Shop writeShop(SceneWriter& w, const std::vector<Binding>& tap) {
  Shop s;
  s.parent = w.add("SkinParent");
  s.canvas = ui::canvas(w, "SkinCanvas", kSortOrder, false, s.parent);
  ui::panel(w, s.canvas, "Shade", kShade);
  int frame = ui::box(w, s.canvas, "Frame", ui::kCentre, {0, 0}, {680, 1180}, kFrame);
  ui::text(w, frame, "title", ui::kCentre, {0, 530}, {600, 70}, "SKIN SHOP", 52);
  // "POINTS" ends at x = 0 and the balance starts 20 after it.
  int label = ui::text(w, frame, "pointslabel", ui::kCentre, {-110, 455}, {220, 60}, "POINTS", 34, "#C8D2E0");
  // `back()` is the text component only while it is the last one added, so set the alignment
  // before adding anything else to this object.
  w.at(label)["components"].back()["alignment"] = "right";
  int balance = ui::text(w, frame, "SkinPointOnSkinCanvas", ui::kCentre, {150, 455}, {260, 70}, "0", 50, kBalance);
  w.at(balance)["components"].back()["alignment"] = "left";

  // Copies the tap handlers and appends the given ones, leaving `tap` unchanged for the next
  // button.
  auto with = [&](std::vector<Binding> more) {
    std::vector<Binding> all = tap;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  int ballHeader = 0, backHeader = 0;
  tab(w, frame, "balltab", {-155, 360}, "BALLS", ballHeader, with({{s.canvas, "skincanvas.ballbuttontouch"}}));
  tab(w, frame, "backtab", {155, 360}, "SKIES", backHeader, with({{s.canvas, "skincanvas.backgroundbuttontouch"}}));

  int balls = ui::group(w, frame, "balls", ui::kCentre, kListAt, kListSize);
  int backs = ui::group(w, frame, "backgrounds", ui::kCentre, kListAt, kListSize);
  // Both lists occupy the same area, so only one may start active.
  w.at(backs)["active"] = false;

  // Both behaviours get the same balance, lists and rings. The ids must already exist, so this
  // follows the tabs and groups.
  json shared = {{"skinpoint", 0},
                 {"skintext", w.componentRef(balance, "Text")},
                 {"ballscroll", SceneWriter::ref(balls)},
                 {"backgroundscroll", SceneWriter::ref(backs)},
                 {"ballimage", SceneWriter::ref(ballHeader)},
                 {"backgroundimage", SceneWriter::ref(backHeader)}};
  // Two separate copies are needed because both lists use the same field names: ball 1 and
  // background 1 each write "ball1checkgray", and in one object the later would replace the
  // earlier.
  json ballFields = shared, backFields = shared;
  ballFields["ballsprite"] = ballSprites();

  auto record = [](json& fields, int number, const Card& c) {
    // A skin without a price gets no "point" field at all, rather than a reference to object 0.
    if (c.point) fields["ball" + str(number) + "point"] = SceneWriter::ref(c.point);
    fields["ball" + str(number) + "checkgray"] = SceneWriter::ref(c.gray);
    fields["ball" + str(number) + "checkcyan"] = SceneWriter::ref(c.cyan);
  };
  // 17 balls in rows of five, 8 backgrounds in rows of four, from the top left.
  for (const game::SkinRow& row : game::ballSkins()) {
    const int i = row.number, col = i % 5, line = i / 5;
    const V2 pos{-256.0 + col * 128, 277.5 - line * 185};
    Card c = card(w, balls, "ball" + str(i), pos, kBallCard, "UI/ballskin" + str(i), 96, row.price,
                  with({{s.canvas, "skincanvas.ball" + str(i) + "touch"}}));
    record(ballFields, i, c);
  }
  for (const game::SkinRow& row : game::backgroundSkins()) {
    const int i = row.number - 1, col = i % 4, line = i / 4;
    const V2 pos{-240.0 + col * 160, 150.0 - line * 250};
    Card c = card(w, backs, "back" + str(row.number), pos, kBackCard, "UI/backskin" + str(row.number), 116,
                  row.price, with({{backs, "skincanvasback.ball" + str(row.number) + "touch"}}));
    record(backFields, row.number, c);
  }
  // Attached after the loops, because the field sets are complete only once every card has been
  // recorded.
  w.behaviour(s.canvas, "skincanvas", ballFields);
  w.behaviour(backs, "skincanvasback", backFields);

  // Carries just the tap handlers here; whatever closes the shop has to be bound through the
  // returned id.
  s.close = ui::button(w, frame, "close", ui::kCentre, {0, -530}, {320, 100}, "CLOSE", "#6E6E6E", tap);
  return s;
}

}  // namespace scenegen::skins
