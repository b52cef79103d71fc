#pragma once
// Controller files under content/anims: read once per content folder, shared by every animator.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/content.h"

namespace gb {

/// content/anims/NAME.json.
std::string ControllerPath(const Content& content, std::string_view name);

/// A controller file as the game reads it: over its chain of bases (`"base": NAME`, the
/// variant's objects merged key by key into the base's, anything else replaced), with its named
/// `"values"` put in place of every "${name}". A base leaves a value null for each variant to
/// give: it is not played itself (`isBase` true, an error added). nullopt with errors added.
std::optional<Json> ReadControllerJson(const Content& content, std::string_view name,
                                       std::vector<LoadError>& errors, bool* isBase = nullptr);

/// Reads and checks one controller file (through its bases), uncached; nullptr with errors added
/// when it is broken.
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
