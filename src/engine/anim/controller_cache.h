#pragma once
// Controller files under content/anims: read once per content folder, shared by every animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/content.h"

namespace gb {

/// content/anims/NAME.json.
std::string ControllerPath(const Content& content, std::string_view name);

/// Reads and checks one controller file, uncached; nullptr with errors added when it is broken.
std::shared_ptr<const AnimatorController> ReadController(const Content& content,
                                                         std::string_view name,
                                                         std::vector<LoadError>& errors);

/// The controller `name` of a content folder, read on first use. A broken file logs its
/// errors once and gives nullptr from then on.
std::shared_ptr<const AnimatorController> FindController(const Content& content,
                                                         std::string_view name);

/// Every error of every controller file under content/anims; empty when all of them load.
std::vector<LoadError> CheckAnimations(const Content& content);

}  // namespace gb
