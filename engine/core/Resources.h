// The resource lookup: how a resource path written in a scene or in code
// becomes a file. This is the only place that turns resource paths into file
// names.
//
//   resource path            file under the asset folder
//   "Textures/<name>"        Textures/<name>.png      (textures, also usable as sprites)
//   "UI/<name>"              UI/<name>.png            (UI sprites)
//   "Sounds/<name>"          Sounds/<name>.wav        (audio clips)
//   "Materials/<name>"       Materials/<name>.json    (material assets, see Material.h)
//   "Meshes/box" | "Meshes/sphere" | "Meshes/quad" | "Meshes/skinball"
//                            built-in meshes (render/Mesh.h), no file
//
// In general a path P of kind K names the file <asset folder>/P<extension of K>.
// A resource path is relative and made of parts of letters, digits, '_', '-'
// and '.', separated by '/'; no part is empty, "." or "..". Anything else is
// refused, so a value from a scene can never name a file outside the asset
// folder; nor can a symbolic link in the folder lead out of it (such a file
// counts as missing).
//
// The asset folder: setResourceRoot() if called, else $TOPPLE_ASSETS, else
// the folder the build's asset generator wrote (content/assets in the build
// tree).
#pragma once
#include <string>

namespace engine {

enum class ResourceKind { Texture, Sound, Material };

/// The file extension of a kind, with its dot (".png", ".wav", ".json").
const char* resourceExtension(ResourceKind kind);
/// True for a well-formed resource path (see above).
bool validResourcePath(const std::string& path);
/// The asset folder in use.
std::string resourceRoot();
/// Sets the asset folder for the rest of the process (tools and tests).
void setResourceRoot(const std::string& folder);
/// The file of `path` as a resource of `kind`, or "" when the path is not
/// valid, no such file exists or it resolves outside the asset folder.
std::string resourceFile(const std::string& path, ResourceKind kind);

}  // namespace engine
