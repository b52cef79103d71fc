#pragma once
#include "app/options.h"

namespace gb {

/// Exit code of RunWindow when no window can open (no display): the caller runs headless.
inline constexpr int kNoDisplay = 3;

/// The game in a resizable window of any shape, until the window closes.
int RunWindow(const Options& options);

}  // namespace gb
