#pragma once
// Loads every scene and template of a content folder and reports every error at once.
#include <string>
#include <vector>

#include "engine/content.h"

namespace gb {

/// Every error in the content folder; empty when all of it loads cleanly. Nothing wakes.
std::vector<LoadError> CheckContent(const std::string& dir);

}  // namespace gb
