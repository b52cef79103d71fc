#pragma once
#include "app/options.h"

namespace gb {

/// Runs the game with a fixed frame time and no window or sound, as the options say.
int RunHeadless(const Options& options);

}  // namespace gb
