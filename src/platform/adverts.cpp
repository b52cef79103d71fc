/*
 * Names the placement states, reads the advert settings and passes a provider's notifications to
 * the listeners. Each listener is a plain pointer paired with a handle to its owner, and the
 * handle alone decides whether the pointer may still be used. The four Notify functions for the
 * providers all go through one template that drops dead entries and then calls the rest.
 */
#include "platform/adverts.h"

#include <algorithm>

#include "engine/object.h"

namespace gb {

std::string_view PlacementStateName(PlacementState state) {
  switch (state) {
    case PlacementState::Ready:
      return "Ready";
    case PlacementState::NotAvailable:
      return "NotAvailable";
    case PlacementState::Disabled:
      return "Disabled";
    case PlacementState::Waiting:
      return "Waiting";
    case PlacementState::NoFill:
      return "NoFill";
  }
  // Reached only by a number cast to the enum that names none of its states.
  return "NotAvailable";
}

namespace {

bool NumericId(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Each key is checked by itself, so one bad value costs only its own setting. A section that is
// not an object gives the defaults without an error.
AdvertSettings ReadAdvertSettings(const Json& section, const std::string& file,
                                  std::vector<LoadError>& errors) {
  AdvertSettings s;
  if (!section.is_object())
    return s;
  auto fail = [&](const std::string& key, const std::string& what) {
    errors.push_back({file, "adverts/" + key, what});
  };
  for (const char* key : {"gameId", "secondGameId"}) {
    auto it = section.find(key);
    if (it == section.end())
      continue;
    if (!it->is_string() || !NumericId(it->get<std::string>())) {
      fail(key, "expected a game id as a numeric string, like \"1234567\"");
      continue;
    }
    (std::string_view(key) == "gameId" ? s.gameId : s.secondGameId) = it->get<std::string>();
  }
  // Pairs each key with the field it fills, so both numbers share one check; 0 is allowed.
  for (auto [key, out] :
       {std::pair{"readyDelay", &s.readyDelay}, std::pair{"advertLength", &s.advertLength}}) {
    auto it = section.find(key);
    if (it == section.end())
      continue;
    if (!it->is_number() || it->get<float>() < 0)
      fail(key, "expected seconds, 0 or more");
    else
      *out = it->get<float>();
  }
  if (auto it = section.find("fail"); it != section.end()) {
    if (!it->is_boolean())
      fail("fail", "expected true or false");
    else
      s.fail = it->get<bool>();
  }
  // A misspelt key is reported here instead of leaving its default in force unnoticed.
  for (const auto& [key, value] : section.items())
    if (key != "gameId" && key != "secondGameId" && key != "readyDelay" && key != "advertLength" &&
        key != "fail")
      fail(key, "unknown setting");
  return s;
}

// The pair is what counts as a duplicate: the same listener under a second owner is a second entry
// and is called twice. RemoveListener drops both.
void AdvertService::AddListener(Component& owner, AdvertListener& listener) {
  for (auto& [handle, l] : m_listeners)
    if (l == &listener && handle.get() == &owner)
      return;
  m_listeners.emplace_back(Handle<Component>(&owner), &listener);
}

void AdvertService::RemoveListener(AdvertListener& listener) {
  std::erase_if(m_listeners, [&](const auto& p) { return p.second == &listener; });
}

// Counts only living owners, as dead entries stay in the list until the next notification.
int AdvertService::listenerCount() const {
  return static_cast<int>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                        [](const auto& p) { return p.first.get() != nullptr; }));
}

template <class F>
void AdvertService::Notify(F&& call) {
  std::erase_if(m_listeners, [](const auto& p) { return p.first.get() == nullptr; });
  // A copy: a listener may add or remove listeners, or destroy objects, while it is told.
  const auto listeners = m_listeners;
  // The owner is tested again before each call, since an earlier listener may have destroyed it. A
  // listener removed during the round is still called from the copy while its owner lives, so it
  // must stay valid as long as the owner does.
  for (const auto& [handle, listener] : listeners)
    if (handle.get() && !handle->gameObject().destroyPending())
      call(*listener);
}

void AdvertService::NotifyReady(const std::string& placementId) {
  Notify([&](AdvertListener& l) { l.OnAdsReady(placementId); });
}
void AdvertService::NotifyError(const std::string& message) {
  Notify([&](AdvertListener& l) { l.OnAdsDidError(message); });
}
void AdvertService::NotifyStart(const std::string& placementId) {
  Notify([&](AdvertListener& l) { l.OnAdsDidStart(placementId); });
}
void AdvertService::NotifyFinish(const std::string& placementId, ShowResult result) {
  Notify([&](AdvertListener& l) { l.OnAdsDidFinish(placementId, result); });
}

}  // namespace gb
