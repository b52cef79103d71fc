/*
 * Registers the component by name, with no fields or messages.
 */
#include "store/interstitial_ads_script.h"

GB_REFLECT(InterstitialAdsScript) {
  gb::Reflect<InterstitialAdsScript>("InterstitialAdsScript");
}
