#pragma once
// Kept for scenes that carry it: no fields, no behaviour, and nothing refers to it.
#include "engine/object.h"

class IntruderDetection : public gb::Component {};
