#pragma once
// The texts a player reads: string tables per language, the language in force, and the texts
// code makes. A game component includes this one header.
#include "engine/text/language.h"
#include "engine/text/text_id.h"
