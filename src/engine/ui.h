#pragma once
// The interface: canvases, element rectangles, images, text labels, buttons, pointers, and the
// number formats of the labels. A game component includes this one header.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/number_format.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
