#pragma once
// Kept so scenes that carry it still load; interstitial adverts are not shown.
#include "engine/object.h"

class InterstitialAdsScript : public gb::Component {};
