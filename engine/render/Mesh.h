// The built-in meshes: a unit box (-0.5..0.5 on each axis), a sphere of
// radius 0.5 and a quad of 1 × 1 in the x-y plane facing -z (towards a
// camera that looks along +z). Scenes name them "box", "sphere", "quad";
// mesh fields may hold them as resource paths "Meshes/box" and so on.
#pragma once
#include <string>

namespace engine {

enum class MeshKind { Box, Sphere, Quad };

const char* toString(MeshKind m);
/// "box", "sphere", "quad", or the same with a "Meshes/" prefix; false for anything else.
bool parseMesh(const std::string& text, MeshKind& out);

}  // namespace engine
