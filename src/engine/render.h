#pragma once
// Drawing: the camera component, the render system with its backends, sprites of content/art,
// screenshots. Game components need only the camera; src/app picks the backend.
#include "engine/painter.h"
#include "engine/render/art.h"
#include "engine/render/camera.h"
#include "engine/render/ground_shadow.h"
#include "engine/render/null_renderer.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sdl_renderer.h"
#include "engine/sprite.h"
