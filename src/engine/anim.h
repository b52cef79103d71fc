#pragma once
// Animation: Animator components playing controllers from content/anims (see its README).
#include "engine/anim/anim_name.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/anim/controller_cache.h"
