#pragma once
// Marks the main menu scene's root; it has no fields and no behaviour.
#include "engine/object.h"

class MainMenu : public gb::Component {};
