// The built-in meshes: a unit box (-0.5..0.5 on each axis), a sphere of
// radius 0.5, a quad of 1 × 1 in the x-y plane facing -z (towards a camera
// that looks along +z) and "skinball", a finer sphere of radius 0.11 for
// balls scaled up several times (at scale 4.5 its radius is 0.495). Scenes
// name them "box", "sphere", "quad", "skinball"; mesh fields hold them as
// resource paths "Meshes/box" and so on.
#pragma once
#include <string>

namespace engine {

enum class MeshKind { Box, Sphere, Quad, SkinBall };

const char* toString(MeshKind m);
/// "box", "sphere", "quad", "skinball", or the same with a "Meshes/" prefix; false for anything else.
bool parseMesh(const std::string& text, MeshKind& out);

}  // namespace engine
