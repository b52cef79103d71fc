/*
 * Notes what the game asks of the service and answers only what the test has set, so no result
 * comes by itself. Initialize and Show fill the two lists, while Ready, Finish and Error send
 * notifications to the listeners within the call.
 */
#pragma once
// An advertising service whose notifications the test sends by hand.
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/adverts.h"

namespace gbtest {

class ScriptedAdverts : public gb::AdvertService {
 public:
  // The world gets a plain pointer, so this object must live as long as the world uses it.
  void Install(gb::World& world) { world.SetService<gb::AdvertService>(this); }

  using gb::AdvertService::Initialize;
  // Overriding one overload would hide the base class's others, hence the using line above.
  void Initialize(const std::string& gameId, bool testMode) override {
    initialized.push_back(gameId + (testMode ? " test" : ""));
  }
  bool isInitialized() const override { return !initialized.empty(); }
  void Show(const std::string& placementId) override { shown.push_back(placementId); }
  bool IsReady(const std::string&) const override { return ready; }
  gb::PlacementState GetPlacementState(const std::string&) const override {
    return ready ? gb::PlacementState::Ready : gb::PlacementState::Waiting;
  }
  const gb::AdvertSettings& settings() const override { return config; }

  // The flag holds for all placements and stays set; only the notification names one.
  void Ready(const std::string& placement = "rewardedVideo") {
    ready = true;
    NotifyReady(placement);
  }
  void Finish(gb::ShowResult result, const std::string& placement = "rewardedVideo") {
    NotifyFinish(placement, result);
  }
  void Error(const std::string& message) { NotifyError(message); }

  gb::AdvertSettings config = [] {
    gb::AdvertSettings s;
    s.gameId = "1234567";
    s.secondGameId = "7654321";
    return s;
  }();
  std::vector<std::string> initialized;
  std::vector<std::string> shown;
  bool ready = false;
};

}  // namespace gbtest
