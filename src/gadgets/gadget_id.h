#pragma once
// The marker of every gadget: the gadget power-up finds all gadgets by it.
#include "engine/object.h"

class GadgetID : public gb::Component {};
