/*
 * Brings up the match's pop-up screens by number: CalledIn starts the pop-in animation, fills the
 * labels from MatchInfo or Player, and activates the screen object. PopOutAnim only plays the
 * closing animation; the screens remain active until EverythingOff deactivates them. The remaining
 * methods fire animator triggers or play the pop sounds through the match.
 */
#include "match/pop_ups.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "match/med_icon_anim.h"
#include "progress/player.h"

void PopUps::Awake() {
  animator = GetComponent<gb::Animator>();
  matchInfo = FindObjectOfType<MatchInfo>();
}

MatchInfo* PopUps::Match() {
  // Boards may wake before the match object of their scene; look again when needed.
  if (!matchInfo)
    matchInfo = FindObjectOfType<MatchInfo>();
  return matchInfo.get();
}

void PopUps::Trigger(const char* name) {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(name);
  else
    gb::Log::Warning("PopUps '" + gameObject().path() + "' has no Animator for " + name);
}

namespace {

// A missing screen is logged by field name, while SetLabel skips a missing label silently.
void Show(const gb::Handle<gb::GameObject>& screen, const char* field) {
  if (gb::GameObject* s = screen.get())
    s->SetActive(true);
  else
    gb::Log::Warning(std::string("PopUps: no screen object in ") + field);
}

void SetLabel(const gb::Handle<gb::UiText>& label, int value) {
  if (gb::UiText* t = label.get())
    t->text = std::to_string(value);
}

}  // namespace

// Ids 1 to 7 select a screen; another id still fires the animation but activates nothing. Screens
// already active are not hidden here, so a caller changing screens has to switch the old one off.
void PopUps::CalledIn(int screenID) {
  Trigger("PopUp");
  MatchInfo* match = Match();
  switch (screenID) {
    case 1:
      Show(powerUp, "powerUp");
      break;
    case 2:
      Show(puOfferAdd, "puOfferAdd");
      break;
    case 3:
      // Moonstones belong to the player rather than the match, so this label needs no MatchInfo.
      SetLabel(moonStoneCount, Player::moonstone);
      Show(puOfferMS, "puOfferMS");
      break;
    case 4:
      if (match)
        SetLabel(goldWhenDied, match->gold);
      Show(gameOverGold, "gameOverGold");
      break;
    case 5:
      // Without a match the reward screen still opens, with its labels and icons unchanged.
      if (match) {
        // After an area clear this gold is already doubled by OpeningaGate: four gates at 100 show
        // 800.
        SetLabel(goldWhenClear, match->gold);
        SetLabel(medCount01, match->medalionGot01);
        if (MedIconAnim* m = med01.get())
          m->WhichMedIsThis01();
        SetLabel(medCount02, match->medalionGot02);
        if (MedIconAnim* m = med02.get())
          m->WhichMedIsThis02();
      }
      Show(reward, "reward");
      break;
    case 6:
      Show(doubleGold, "doubleGold");
      break;
    case 7:
      Show(pauseMenuObject, "pauseMenuObject");
      break;
    default:
      break;
  }
}

void PopUps::PopOutAnim() {
  Trigger("PopOut");
}

// Covers all seven screens, so it works whichever one is up; unassigned ones are skipped.
void PopUps::EverythingOff() {
  for (const auto* screen :
       {&powerUp, &puOfferAdd, &puOfferMS, &gameOverGold, &reward, &doubleGold, &pauseMenuObject})
    if (gb::GameObject* s = screen->get())
      s->SetActive(false);
}

void PopUps::StayStillAnim() {
  Trigger("Still");
}
void PopUps::TurnedOff() {
  Trigger("TurnedOff");
}

// Played through the match object, so without a MatchInfo the pop-up stays silent.
void PopUps::PopInHasSound() {
  if (MatchInfo* match = Match())
    match->AudioClipPlayer(popInClip);
}
void PopUps::PopOutHasSound() {
  if (MatchInfo* match = Match())
    match->AudioClipPlayer(popOutClip);
}

GB_REFLECT(PopUps) {
  gb::Reflect<PopUps>("PopUps")
      .Field("powerUp", &PopUps::powerUp)
      .Field("puOfferAdd", &PopUps::puOfferAdd)
      .Field("puOfferMS", &PopUps::puOfferMS)
      .Field("gameOverGold", &PopUps::gameOverGold)
      .Field("reward", &PopUps::reward)
      .Field("doubleGold", &PopUps::doubleGold)
      .Field("pauseMenuObject", &PopUps::pauseMenuObject)
      .Field("goldWhenDied", &PopUps::goldWhenDied)
      .Field("goldWhenClear", &PopUps::goldWhenClear)
      .Field("medCount01", &PopUps::medCount01)
      .Field("medCount02", &PopUps::medCount02)
      .Field("moonStoneCount", &PopUps::moonStoneCount)
      .Field("med01", &PopUps::med01)
      .Field("med02", &PopUps::med02)
      .Field("popInClip", &PopUps::popInClip)
      .Field("popOutClip", &PopUps::popOutClip)
      .Message("CalledIn", &PopUps::CalledIn)
      .Message("PopOutAnim", &PopUps::PopOutAnim)
      .Message("EverythingOff", &PopUps::EverythingOff)
      .Message("StayStillAnim", &PopUps::StayStillAnim)
      .Message("TurnedOff", &PopUps::TurnedOff)
      .Message("PopInHasSound", &PopUps::PopInHasSound)
      .Message("PopOutHasSound", &PopUps::PopOutHasSound);
}
