#pragma once
// The rewarded-video advertising service as the game uses it: listeners, initialisation with a
// game id, showing a placement, and the four notifications. The program installs one provider
// as a world service (world.service<gb::AdvertService>()); tests install a scripted one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/handle.h"

namespace gb {

class Component;
class World;

/// How a shown advert ended; the numbers are the service's own.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// What the service says about a placement.
enum class PlacementState { Ready, NotAvailable, Disabled, Waiting, NoFill };
/// "Ready", "NotAvailable", "Disabled", "Waiting", "NoFill".
std::string_view PlacementStateName(PlacementState state);

/// Receives the service's notifications, always from the frame loop.
class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

/// The "adverts" section of the settings. Game ids belong to the operator's account and are
/// numeric strings; they are never written in code.
struct AdvertSettings {
  std::string gameId;
  /// The id the stand-alone advert button initialises with.
  std::string secondGameId;
  /// Seconds after initialisation before the local provider reports "rewardedVideo" ready.
  float readyDelay = 2;
  /// Seconds the local provider's advert runs before it counts as watched.
  float advertLength = 5;
  /// The local provider fails every show (to test the failure paths by hand).
  bool fail = false;
};
/// Reads the section; bad values are errors naming `file` and keep their defaults.
AdvertSettings ReadAdvertSettings(const Json& section, const std::string& file,
                                  std::vector<LoadError>& errors);

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  /// Adds a listener. It is held weakly through its component: once that object is destroyed
  /// the listener hears nothing more. Adding the same listener twice adds it once.
  void AddListener(Component& owner, AdvertListener& listener);
  void RemoveListener(AdvertListener& listener);
  /// Live listeners (tests, the debug overlay).
  int listenerCount() const;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  void Initialize(const std::string& gameId) { Initialize(gameId, false); }
  virtual bool isInitialized() const = 0;
  /// Shows a placement; the result comes later through OnAdsDidFinish.
  virtual void Show(const std::string& placementId) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual PlacementState GetPlacementState(const std::string& placementId) const = 0;
  /// The settings the provider was made with (the game ids live here).
  virtual const AdvertSettings& settings() const = 0;

 protected:
  // Each notification goes to every live listener; listeners added or removed meanwhile are
  // taken into account from the next notification on.
  void NotifyReady(const std::string& placementId);
  void NotifyError(const std::string& message);
  void NotifyStart(const std::string& placementId);
  void NotifyFinish(const std::string& placementId, ShowResult result);

 private:
  template <class F>
  void Notify(F&& call);
  std::vector<std::pair<Handle<Component>, AdvertListener*>> m_listeners;
};

/// The placement the game's offers show.
inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

}  // namespace gb
