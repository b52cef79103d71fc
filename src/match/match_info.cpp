/*
 * Keeps the running score of one match and hands the result to the static totals in Player. Each
 * Update redraws the life bar, gadget display and texts and watches for the hero's death, which
 * starts the game over. Kills add chips and gate progress. Opening a gate pays medallions and
 * gold, then starts either the next gate sequence or the area clear in InterMatchEvents. gameWin
 * and gameOverScreenCalled record how the match ended, and ClosingMatch reads both to decide what
 * is paid before it loads scene 0. Awake must have run first, because it finds the hero and draws
 * the two medallion kinds.
 */
#include "match/match_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gadgets/key_cracker.h"
#include "hero/player_movement.h"
#include "match/dj_manager.h"
#include "match/gate_cryst_anim.h"
#include "match/inter_match_events.h"
#include "progress/player.h"
#include "progress/progress_limits.h"
#include "waves/enemy_spawn_sys.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kLifeState{"MatchInfo", "LifeState", gb::AnimName::Int};
const gb::AnimName kGadgetID{"MatchInfo", "gadgetID", gb::AnimName::Int};

// The kills that pay through key crackers are summed wide: a scene's chip values times many
// levels must not wrap an int before the cap takes hold.
int CapChips(std::int64_t chips) {
  // The lower bound keeps the narrowing cast in range for a hugely negative sum; the upper one is
  // the game's own limit on chips.
  return static_cast<int>(
      std::clamp<std::int64_t>(chips, std::numeric_limits<int>::min(), MatchInfo::kChipsCap));
}

// Each sibling the match drives is looked up when it is needed, so a scene that lacks one
// logs the fault at the moment it matters and the match goes on.
template <class T>
T* Sibling(const MatchInfo& match, const char* typeName) {
  // Null still goes back to the caller after the log entry, so callers test the result before
  // using it. typeName serves only the message.
  T* found = match.GetComponent<T>();
  if (!found)
    gb::Log::Error("MatchInfo on '" + match.gameObject().path() + "' has no " + typeName +
                   " beside it");
  return found;
}

}  // namespace

// eventIsOn begins as true, so PauseMenuButton does nothing until the flag is cleared.
void MatchInfo::ResetMatchFlags() {
  eventIsOn = true;
  currentGadgetId = 0;
  currentGate = 1;
}

// Finds the hero through its PlayerMovement and takes the life from the same object. Without a
// life, Update can't detect a death and the last gate can't count as a win, hence the error in the
// log.
void MatchInfo::Awake() {
  if (PlayerMovement* hero = FindObjectOfType<PlayerMovement>()) {
    player = &hero->gameObject();
    playerLife = hero->GetComponent<Life_Attributes>();
  }
  if (!playerLife)
    gb::Log::Error("MatchInfo found no hero with a Life_Attributes in the scene");
  if (lifeBar)
    lifeBarStatus = lifeBar->GetComponent<gb::Animator>();
  if (gadgetDisplay)
    gadgetDisplayAnim = gadgetDisplay->GetComponent<gb::Animator>();
  // Turns the area number, counted from 1, into the index ClosingMatch uses: area 3 becomes 2.
  thisArea = area - 1;

  // The upper bound is excluded, so the first kind is 1 to 5 and the second 1 to 4. Two draws of 3
  // give 3 and 1; two draws of 1 are still equal after the first correction and need the redraw
  // from 2 to 4. The kinds must differ, since ClosingMatch pays each counter into the track of its
  // kind.
  medalionID01 = gb::Random::Range(1, 6);
  medalionID02 = gb::Random::Range(1, 5);
  if (medalionID02 == medalionID01)
    medalionID02 = 1;
  // Both draws plasma would pay both counters into one track and show the same icon twice on
  // the reward screen; the second kind is drawn again from the other non-shield tracks.
  if (medalionID02 == medalionID01)
    medalionID02 = gb::Random::Range(2, 5);
  gb::Log::Info("MedalionID01 = " + std::to_string(medalionID01) +
                " and MedalionID02 = " + std::to_string(medalionID02));
}

void MatchInfo::Start() {
  ResetMatchFlags();
}

// ShowLife comes before the death test because a full bar clears gameOverScreenCalled. ShowGadget
// comes before the texts so that the cost shown belongs to the gadget selected in this frame.
void MatchInfo::Update() {
  ShowLife();
  // An area clear already under way wins: a hero who dies during it (corrosion) does not turn
  // the won match into a loss.
  if (playerLife && !playerLife->isAlive && !gameOverScreenCalled && !gameWin) {
    CallGameOver();
    // Keeps the game over from being started again on every following frame while the hero is
    // dead.
    gameOverScreenCalled = true;
    gb::Log::Info("Game Over Called");
  }
  ShowGadget();
  if (chipsText)
    chipsText->text = std::to_string(chips);
  if (gadgetCostText)
    gadgetCostText->text = std::to_string(currentGadgetCost);
}

void MatchInfo::ShowLife() {
  if (!lifeBar || !playerLife)
    return;
  const float maxHP = static_cast<float>(playerLife->maxHP);
  // A hero with no maximum has nothing to show; the bar reads empty rather than dividing by 0.
  lifeBar->fillAmount = maxHP > 0 ? static_cast<float>(playerLife->hP) / maxHP : 0.0f;
  // State 0 needs exactly full life, and lower states mean a fuller bar. With a maximum of 100, 70
  // life gives state 1, 50 gives 2 and 30 gives 3; a hero with no maximum also gets 3.
  const float fill = lifeBar->fillAmount;
  int state = 3;
  if (fill == 1) {
    state = 0;
    // Full life arms the game over again, so a later death can trigger it once more.
    gameOverScreenCalled = false;
  } else if (fill >= 0.65f) {
    state = 1;
  } else if (fill >= 0.4f) {
    state = 2;
  }
  if (lifeBarStatus)
    lifeBarStatus->SetInteger(kLifeState, state);
}

std::optional<int> MatchInfo::PriceOf(int gadgetId) const {
  switch (gadgetId) {
    case 0:
      return keyCrackerPrice;
    case 1:
      return turretPrice;
    case 2:
      return shieldPrice;
    default:
      return std::nullopt;
  }
}

// An id without a price leaves both the picture and currentGadgetCost as they were for the last
// gadget that had one.
void MatchInfo::ShowGadget() {
  const std::optional<int> cost = PriceOf(currentGadgetId);
  if (!cost)
    return;
  if (gadgetDisplayAnim)
    gadgetDisplayAnim->SetInteger(kGadgetID, currentGadgetId);
  currentGadgetCost = *cost;
}

// Steps through the ids from 0 to gadgetIdMaxValue inclusive and wraps: with a maximum of 2 the
// order is 0, 1, 2, 0.
void MatchInfo::GadgetDispButton() {
  if (currentGadgetId < gadgetIdMaxValue) {
    gb::Log::Info("gadget ID = " + std::to_string(currentGadgetId));
    currentGadgetId += 1;
  } else if (currentGadgetId == gadgetIdMaxValue) {
    currentGadgetId = 0;
  }
  gb::Log::Info("GadgetBut Pressed");
}

// Pays for a kill: every key cracker in the scene adds chipsReceived times its level, and a flat 8
// comes on top even with no cracker. From 100 chips, a kill worth 5 with crackers of level 2 and 3
// gives 100 + 10 + 15 + 8 = 133.
void MatchInfo::ChipGet(int chipsReceived) {
  const int oldChips = chips;
  std::int64_t paid = chips;
  for (KeyCracker* cracker : FindObjectsOfType<KeyCracker>()) {
    paid += static_cast<std::int64_t>(chipsReceived) * cracker->objectLevel;
    cracker->TransmitAnimation();
    gb::Log::Info("You got " + std::to_string(chipsReceived) + " chips from a KC level" +
                  std::to_string(cracker->objectLevel));
  }
  chips = CapChips(paid + 8);
  gb::Log::Info("You had " + std::to_string(oldChips) + "chips, but now you have " +
                std::to_string(chips));
  // The amount is the real change after the cap, so it can be negative when a gate bonus had
  // lifted chips above the cap.
  gb::TraceEvent(world(), "chips", {{"amount", chips - oldChips}, {"total", chips}});
  if (auto* spawner = Sibling<EnemySpawnSys>(*this, "EnemySpawnSys"))
    spawner->gateProgress += 4;
}

void MatchInfo::OpeningaGate() {
  gb::Log::Info("OpenGate was calledout in MatchInfo");
  eventIsOn = true;

  // A scene that starts with more than four gates to open plays as four.
  const int g = gatesToOpen;
  // The gate follows from how many are left: 4 opens gate 1, 3 gate 2, 2 gate 3, and 1 or less
  // falls to these defaults for gate 4. Gates 1 and 3 feed medalionGot02, gates 2 and 4
  // medalionGot01, so a full match pays both counters twice.
  int gate = 4;
  gb::Handle<GateCrystAnim> crystal = GateCrystal04;
  int* counter = &medalionGot01;
  gatesToOpen = g - 1;
  if (g >= 4) {
    gate = 1;
    gatesToOpen = 3;
    crystal = GateCrystal01;
    counter = &medalionGot02;
  } else if (g == 3) {
    gate = 2;
    crystal = GateCrystal02;
  } else if (g == 2) {
    gate = 3;
    crystal = GateCrystal03;
    counter = &medalionGot02;
  }
  if (crystal)
    crystal->OpenGate();
  else
    gb::Log::Error("MatchInfo has no GateCrystal0" + std::to_string(gate) + " to open");
  AddToAmount(*counter, medallionsPerGate);
  AddToAmount(gold, goldPerGate);
  gb::Log::Info("Gates to open = " + std::to_string(gatesToOpen));
  gb::TraceEvent(world(), "gate", {{"gate", gate}, {"gatesToOpen", gatesToOpen}});

  auto* events = Sibling<InterMatchEvents>(*this, "InterMatchEvents");
  auto* dj = Sibling<DJManager>(*this, "DJManager");
  // The last gate wins only with a living hero; otherwise it is handled like any other gate and
  // gameWin stays unset.
  if (gatesToOpen <= 0 && playerLife && playerLife->isAlive) {
    if (dj)
      StartRoutine(dj->AreaClearClip());
    // Doubles the match's gold after this gate's share went in, so the last gate counts too: four
    // gates at 50 make 200, then 400. This and gameWin are set before the area clear sequence
    // starts.
    AddToAmount(gold, gold);
    gameWin = true;
    if (events)
      events->AreaClearEvent();
    gb::Log::Info("Gates left is 0 and Player is Alive!");
  } else {
    if (events)
      events->GateComplete();
    currentGate += 1;
    chips = AddClamped(chips, 30);  // over the kill cap: the next kill takes it back
    if (dj)
      StartRoutine(dj->GateCompletePlayJingle());
  }
}

// Starts the music and the sequence only. The guard against repeats is gameOverScreenCalled, which
// Update sets, not this method.
void MatchInfo::CallGameOver() {
  eventIsOn = true;
  if (auto* dj = Sibling<DJManager>(*this, "DJManager"))
    StartRoutine(dj->GameOverClip());
  if (auto* events = Sibling<InterMatchEvents>(*this, "InterMatchEvents"))
    events->GameOverEvent();
}

// Banks the match in Player. A loss keeps the gold alone; otherwise medallions, gold, two
// moonstones and the cleared area are recorded. Each call adds the totals again, so it must run
// once per match.
void MatchInfo::ClosingMatch() {
  if (gameOverScreenCalled && !gameWin) {
    AddToAmount(Player::gold, gold);
    world().LoadScene(0);
    return;
  }
  auto pay = [](int kind, int medallions) {
    switch (kind) {
      case 1:
        AddToAmount(Player::plasmaMedallionsInHand, medallions);
        break;
      case 2:
        AddToAmount(Player::defenseMedallionsInHand, medallions);
        break;
      case 3:
        AddToAmount(Player::healthMedallionsInHand, medallions);
        break;
      case 4:
        AddToAmount(Player::turretMedallionsInHand, medallions);
        break;
      case 5:
        AddToAmount(Player::shieldMedallionsInHand, medallions);
        break;
      default:
        break;
    }
  };
  pay(medalionID01, medalionGot01);
  pay(medalionID02, medalionGot02);
  AddToAmount(Player::gold, gold);
  AddToAmount(Player::moonstone, 2);
  gb::Log::Info("Player PlasmaMeds = " + std::to_string(Player::plasmaMedallionsInHand));
  gb::Log::Info("Player DefMeds = " + std::to_string(Player::defenseMedallionsInHand));
  gb::Log::Info("Player HealthMeds = " + std::to_string(Player::healthMedallionsInHand));
  gb::Log::Info("Player TurretMeds = " + std::to_string(Player::turretMedallionsInHand));
  gb::Log::Info("Player ShieldMeds = " + std::to_string(Player::shieldMedallionsInHand));
  gb::Log::Info("Player gold = " + std::to_string(Player::gold));
  gb::Log::Info("Player moonstone = " + std::to_string(Player::moonstone));

  // Stays null for zone 0 and for unknown zones, which then mark nothing. Zone 2 with area 3 sets
  // entry 2 of zone2Cleared.
  ZoneCleared* cleared = nullptr;
  switch (zone) {
    case 0:
      gb::Log::Info("No area will be unlocked");
      break;
    case 1:
      cleared = &Player::zone1Cleared;
      break;
    case 2:
      cleared = &Player::zone2Cleared;
      break;
    case 3:
      cleared = &Player::zone3Cleared;
      break;
    case 4:
      cleared = &Player::zone4Cleared;
      break;
    case 5:
      cleared = &Player::zone5Cleared;
      break;
    default:
      break;
  }
  if (cleared) {
    // The cleared flags hold nine areas; a scene numbered outside them would write past them.
    if (thisArea >= 0 && thisArea < static_cast<int>(cleared->size()))
      (*cleared)[static_cast<size_t>(thisArea)] = true;
    else
      gb::Log::Error("MatchInfo area " + std::to_string(area) + " of zone " + std::to_string(zone) +
                     " is outside 1 to 9: no area is marked cleared");
  }
  world().LoadScene(0);
}

void MatchInfo::AudioClipPlayer(const gb::AudioClip* clip) {
  // Interface sounds of the match: centred, wherever the hero and the camera are.
  gb::AudioSource::PlayClipUnpanned(world(), clip);
}

// Ignored while a match event runs or a pause is already on. The flag goes up before the sequence
// starts, so a second press can't start another.
void MatchInfo::PauseMenuButton() {
  if (gameIsPaused || eventIsOn)
    return;
  gameIsPaused = true;
  if (auto* events = Sibling<InterMatchEvents>(*this, "InterMatchEvents"))
    events->PauseMenu();
}

// Leaves without banking: unlike ClosingMatch, it adds nothing to Player. The time scale goes back
// to 1 first, so scene 0 isn't loaded under a slowed or stopped clock.
void MatchInfo::toMainMenu() {
  world().time().timeScale = 1;
  world().LoadScene(0);
}

// eventIsOn, currentGadgetId and currentGate are not registered here; ResetMatchFlags gives them
// their values at Start.
GB_REFLECT(MatchInfo) {
  gb::Reflect<MatchInfo>("MatchInfo")
      .Field("zone", &MatchInfo::zone)
      .Field("area", &MatchInfo::area)
      .Field("thisArea", &MatchInfo::thisArea)
      .Field("medallionsPerGate", &MatchInfo::medallionsPerGate)
      .Field("goldPerGate", &MatchInfo::goldPerGate)
      .Field("medalionID01", &MatchInfo::medalionID01)
      .Field("medalionID02", &MatchInfo::medalionID02)
      .Field("medalionGot01", &MatchInfo::medalionGot01)
      .Field("medalionGot02", &MatchInfo::medalionGot02)
      .Field("gatesToOpen", &MatchInfo::gatesToOpen)
      .Field("GateCrystal01", &MatchInfo::GateCrystal01)
      .Field("GateCrystal02", &MatchInfo::GateCrystal02)
      .Field("GateCrystal03", &MatchInfo::GateCrystal03)
      .Field("GateCrystal04", &MatchInfo::GateCrystal04)
      .Field("difficultyLvl", &MatchInfo::difficultyLvl)
      .Field("chips", &MatchInfo::chips)
      .Field("gold", &MatchInfo::gold)
      .Field("player", &MatchInfo::player)
      .Field("playerLife", &MatchInfo::playerLife)
      .Field("gameOverScreenCalled", &MatchInfo::gameOverScreenCalled)
      .Field("gameWin", &MatchInfo::gameWin)
      .Field("lifeBar", &MatchInfo::lifeBar)
      .Field("lifeBarStatus", &MatchInfo::lifeBarStatus)
      .Field("gadgetDisplay", &MatchInfo::gadgetDisplay)
      .Field("gadgetDisplayAnim", &MatchInfo::gadgetDisplayAnim)
      .Field("gadgetIdMaxValue", &MatchInfo::gadgetIdMaxValue)
      .Field("chipsText", &MatchInfo::chipsText)
      .Field("gadgetCostText", &MatchInfo::gadgetCostText)
      .Field("keyCrackerPrice", &MatchInfo::keyCrackerPrice)
      .Field("turretPrice", &MatchInfo::turretPrice)
      .Field("shieldPrice", &MatchInfo::shieldPrice)
      .Field("currentGadgetCost", &MatchInfo::currentGadgetCost)
      .Field("gameIsPaused", &MatchInfo::gameIsPaused)
      .Message("GadgetDispButton", &MatchInfo::GadgetDispButton)
      .Message("ChipGet", &MatchInfo::ChipGet)
      .Message("OpeningaGate", &MatchInfo::OpeningaGate)
      .Message("CallGameOver", &MatchInfo::CallGameOver)
      .Message("ClosingMatch", &MatchInfo::ClosingMatch)
      .Message("PauseMenuButton", &MatchInfo::PauseMenuButton)
      .Message("toMainMenu", &MatchInfo::toMainMenu);
}
