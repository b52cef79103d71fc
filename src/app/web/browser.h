#pragma once
// The game in a browser page: the window runner on the page's canvas, its frame from the page's
// animation frame, its data folder the page's storage, and the calls the page makes.
#include "app/options.h"

namespace gb {

/// Starts the game on the page's canvas and hands its frames to the page; returns only when it
/// cannot start (the exit code), since the page drives it from then on.
int RunBrowser(const Options& options);

}  // namespace gb
