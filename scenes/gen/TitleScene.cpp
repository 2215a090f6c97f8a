// The title scene: where every run starts.
#include "SceneWriter.h"
#include "Scenes.h"

namespace scenegen {

json titleScene() {
  SceneWriter w;
  w.add("Main Camera", 0, {{"tag", "MainCamera"}, {"position", {0, 1, -10}}});
  return w.document();
}

}  // namespace scenegen
