/*
 * Builds game objects from a scene document in two passes. The first goes through the objects in
 * file order, linking each to its parent and creating its components and behaviours through the
 * registry, while references to other objects are only collected. The second resolves those
 * references by id, once every object exists. Any bad value ends the read with an exception.
 */
#include "engine/core/SceneReader.h"

#include <map>
#include <optional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"

namespace engine {

SceneReader::~SceneReader() = default;

void SceneReader::read(const std::string& file) { readJson(readContentJson(file, "scene file"), file); }

void SceneReader::readJson(const nlohmann::json& doc, const std::string& file) {
  Registry& reg = engine_.registry();
  JsonCursor root(doc, file, "");
  root.allowOnly({"objects"});
  JsonCursor list = root.child("objects");
  size_t n = list.arraySize();
  // Holds plain pointers, which stay valid when the owning unique_ptr moves into objects_, since
  // the object itself does not move. An object without an id is not entered, so it can be neither
  // a parent nor the target of a reference.
  std::map<int, GameObject*> byId;
  std::unordered_map<const GameObject*, int> depth;  // 1 for a root
  RefResolver refs;
  for (size_t i = 0; i < n; ++i) {
    JsonCursor c = list.at(i);
    c.allowOnly({"id", "name", "tag", "active", "parent", "template", "position", "rotation", "scale",
                 "components", "behaviours"});
    auto o = std::make_unique<GameObject>(engine_, c.child("name").asString());
    o->tag_ = c.optString("tag", "Untagged");
    o->activeSelf_ = c.optBool("active", true);
    o->template_ = c.optBool("template", false);
    std::optional<int> id;
    if (c.has("id")) {
      id = c.child("id").asInt();
      if (byId.count(*id)) c.child("id").fail("id " + std::to_string(*id) + " is used twice");
    }
    // The parent is looked up among the earlier objects only, so the
    // hierarchy has no cycles: an object is never its own ancestor.
    depth[o.get()] = 1;
    if (c.has("parent") && !c.child("parent").json().is_null()) {
      JsonCursor pc = c.child("parent");
      int pid = pc.asInt();
      // The object's own id is not in byId yet, so without this test the lookup below would fail
      // with a less exact message.
      if (id && pid == *id) pc.fail("object " + std::to_string(pid) + " cannot be its own parent");
      auto it = byId.find(pid);
      if (it == byId.end()) pc.fail("parent " + std::to_string(pid) + " is not an earlier object");
      // A child of a root gets 1 + 1 = 2. With the limit of 1000, a child of an object at level
      // 999 is accepted and a child of one at level 1000 is refused.
      int d = depth[it->second] + 1;
      if (d > kMaxHierarchyDepth)
        pc.fail("the hierarchy is deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
      depth[o.get()] = d;
      o->parent_ = it->second;
      it->second->children_.push_back(o.get());
      // Parents come first, so the flag has already reached the parent and passes down the whole
      // subtree, even to a child that says "template": false.
      if (it->second->template_) o->template_ = true;
    }
    if (id) byId[*id] = o.get();
    o->transform_.setLocalPosition(c.optVec3("position", Vec3::zero()));
    o->transform_.setLocalRotation(Quat::euler(c.optVec3("rotation", Vec3::zero())));
    o->transform_.setLocalScale(c.optVec3("scale", Vec3::one()));
    if (c.has("components")) {
      JsonCursor comps = c.child("components");
      for (size_t k = 0; k < comps.arraySize(); ++k) {
        JsonCursor cc = comps.at(k);
        cc.expectObject();
        std::string type = cc.child("type").asString();
        const ComponentReader* reader = reg.findComponentType(type);
        if (!reader) cc.child("type").fail("unknown component type '" + type + "'");
        o->addComponent((*reader)(cc, refs));
      }
    }
    if (c.has("behaviours")) {
      JsonCursor bs = c.child("behaviours");
      for (size_t k = 0; k < bs.arraySize(); ++k) {
        JsonCursor bc = bs.at(k);
        bc.allowOnly({"class", "enabled", "fields"});
        std::string cls = bc.child("class").asString();
        // Creation looks the class up, which also adds its deferred fields, so the field search
        // below sees the full table. Fields the file leaves out keep the values the factory gave
        // them.
        std::unique_ptr<Behaviour> b = reg.create(cls);
        if (!b) bc.child("class").fail("unknown behaviour class '" + cls + "'");
        b->setEnabled(bc.optBool("enabled", true));
        if (bc.has("fields")) {
          JsonCursor fs = bc.child("fields");
          fs.expectObject();
          for (auto it = fs.json().begin(); it != fs.json().end(); ++it) {
            const FieldInfo* f = b->classInfo().field(it.key());
            if (!f) fs.child(it.key()).fail("unknown field '" + it.key() + "' of class '" + cls + "'");
            readField(*f, *b, fs.child(it.key()), refs);
          }
        }
        o->addComponent(std::move(b));
      }
    }
    objects_.push_back(std::move(o));
  }
  // Waits until all objects are read because a reference may point forward: object 1 can hold
  // {"ref": 7} although object 7 comes later in the file.
  for (auto& p : refs.pending()) {
    auto it = byId.find(p.id);
    if (it == byId.end()) throw SceneError(p.where() + ": no object with id " + std::to_string(p.id));
    // Gives null when the object exists but carries nothing that fits the field, which is reported
    // apart from an unknown id.
    Entity* e = p.pick(*it->second);
    if (!e) throw SceneError(p.where() + ": object " + std::to_string(p.id) + " ('" + it->second->name() +
                             "') has no " + p.what + " of the field's type");
    p.out->assign(e);
  }
}

}  // namespace engine
