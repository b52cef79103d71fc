#pragma once
// gatebreaker --check-layout: every scene of the build list (or --scene), each window, board
// and card in it opened in turn, laid out at 4:3, 16:9 and 21:9 in every language (or
// --language), checked for text that does not fit, elements that overlap or leave the screen
// or their board, images left at a stand-in (content/ui/looks.json names them) and images
// stretched out of their sprite's shape. Prints each fault with the scene, the object path,
// the language and the shape; 1 when there is one.
#include "app/options.h"

namespace gb {

int CheckLayoutCommand(const Options& o);

}  // namespace gb
