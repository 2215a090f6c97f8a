// Files looked up inside a content folder (scenes, assets). A name from a
// file or a scene may pass through symbolic links, but where it finally
// leads must still be inside the folder: a link out of the folder counts as
// no file at all.
#pragma once
#include <string>

namespace engine {

/// True when `file` exists and, with every symbolic link followed, lies
/// inside `folder` (itself resolved the same way).
bool resolvesInside(const std::string& folder, const std::string& file);
/// `folder + "/" + name` when that is a regular file that resolves inside
/// `folder`; "" when it is missing, not a regular file or leads out of it.
std::string fileInFolder(const std::string& folder, const std::string& name);

}  // namespace engine
