#include "match/inter_match_events.h"

#include <span>
#include <utility>

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "gadgets/gadget_id.h"
#include "hero/player_attack_set.h"
#include "match/big_letter_events.h"
#include "match/curt_board.h"
#include "match/dj_manager.h"
#include "match/match_info.h"
#include "match/pop_ups.h"
#include "progress/player.h"
#include "progress/progress_limits.h"
#include "store/ad_control.h"
#include "waves/enemy_spawn_sys.h"

namespace Log = gb::Log;
using gb::Routine;
using gb::Wait;
using Sequence = InterMatchEvents::Sequence;

namespace {

// Turns a handle into a plain pointer for immediate use and warns with the field's name when there
// is no target. Callers test the result, so a reference missing from the scene skips that call
// instead of dereferencing null.
template <class T>
T* Need(const gb::Handle<T>& handle, const char* field) {
  T* target = handle.get();
  if (!target)
    Log::Warning(std::string("InterMatchEvents: no ") + field);
  return target;
}

}  // namespace

// The five sequences below share the counter `flow`: each dispatcher traces its call, leaves
// when another sequence owns the counter, and performs the step its table gives for `flow`
// (none for a value the table lacks). Every table row names what moves the sequence on.

void InterMatchEvents::Perform(std::span<const FlowStep> steps) {
  for (const FlowStep& step : steps)
    if (step.flow == flow) {
      (this->*step.run)();
      return;
    }
}

// --- set-up

void InterMatchEvents::Awake() {
  // The advert component outlives scenes; a copy this scene brought is already on its way out.
  for (AdControl* c : FindObjectsOfType<AdControl>()) {
    if (!c->gameObject().destroyPending()) {
      adControl = c;
      return;
    }
  }
  if (!adControlObject) {
    Log::Warning("InterMatchEvents: no AdControl in the scene and no adControlObject to make one");
    return;
  }
  if (gb::GameObject* made = Instantiate(adControlObject, {0, 0, 0})) {
    adControl = made->GetComponent<AdControl>();
    Log::Info("AdControl was instantiated and now is " + made->name());
  }
}

void InterMatchEvents::Start() {
  // Read once, after Awake() has looked for or made the AdControl. Without one, adverts count as
  // disabled and the sequences take their steps without an offer.
  adEnabled = adControl ? adControl->adEnable : false;
  Invoke("MissionStart", 0.4f);
  matchInfo = GetComponent<MatchInfo>();
}

void InterMatchEvents::FollowAdverts() {
  // A match started before the advert service was ready (a quick tap on the first area, a
  // --scene run) would otherwise offer none all match long.
  if (!m_advertOffered && adControl)
    adEnabled = adControl->adEnable;
}

// Claims the counter for one sequence and refuses while another, or the same one, holds it. The
// new run number lets a routine that outlived its sequence be told apart from a later run of the
// same kind. flow is not reset here: EndSequence() or the game over has to leave it at 0.
bool InterMatchEvents::Begin(Sequence s) {
  if (m_sequence != Sequence::None)
    return false;
  m_sequence = s;
  ++m_run;
  return true;
}

// Gives the counter back. The result tells CurtBoard::TurnEventIsOn() whether it may clear
// eventIsOn: false means a final sequence is running, or that a win held back by the pause starts
// right here.
bool InterMatchEvents::EndSequence() {
  if (m_sequence == Sequence::GameOver || m_sequence == Sequence::AreaClear)
    return false;
  const Sequence ended = m_sequence;
  flow = 0;
  // Must be None before the held win is started below: with Pause still set, HeldForThePause()
  // would only store the win again.
  m_sequence = Sequence::None;
  TraceFlow("end");
  if (ended != Sequence::Pause || m_pending == Sequence::None)
    return true;
  // The gate won during the pause begins now; it keeps the fight suspended.
  const Sequence next = std::exchange(m_pending, Sequence::None);
  Log::Info("The pause has ended: the gate won during it goes on");
  if (next == Sequence::Gate)
    GateComplete();
  else
    AreaClearEvent();
  return false;
}

// True tells the caller to return, as its win is stored for EndSequence(). There is one slot, so a
// later win replaces an earlier one.
bool InterMatchEvents::HeldForThePause(Sequence s) {
  if (m_sequence != Sequence::Pause)
    return false;
  // Between the pause press and the freeze, and after Resume until the board has closed, the
  // fight runs on with the pause owning the counter: a gate won then must not be lost.
  m_pending = s;
  Log::Info("A gate was won during the pause: it waits for the pause to end");
  return true;
}

// The event methods trace on entry, before their checks, so calls that are then refused appear in
// the trace too.
void InterMatchEvents::TraceFlow(const char* sequence) const {
  gb::TraceEvent(world(), "flow", {{"sequence", sequence}, {"flow", flow}});
}

void InterMatchEvents::Screen(int screenID) {
  if (PopUps* p = Need(popUps, "popUps")) {
    p->CalledIn(screenID);
    // Lets a game over that cuts in know whether there is a screen to take away.
    m_screenUp = true;
  }
}

void InterMatchEvents::PopOut() {
  if (PopUps* p = Need(popUps, "popUps"))
    p->PopOutAnim();
  m_screenUp = false;
}

// Several paths lead here: the last steps of both final sequences and each answer to the gold
// offer. The flag lets ClosingMatch() run once and also turns away later game over and area clear
// events.
void InterMatchEvents::CloseMatch() {
  if (m_matchClosed)
    return;
  m_matchClosed = true;
  if (MatchInfo* m = Need(matchInfo, "MatchInfo on the match object"))
    m->ClosingMatch();
}

void InterMatchEvents::Freeze(bool frozen) {
  world().time().timeScale = frozen ? 0.0f : 1.0f;
}

// --- mission start

void InterMatchEvents::MissionStart() {
  TraceFlow("missionStart");
  if (m_sequence != Sequence::None && m_sequence != Sequence::MissionStart)
    return;
  static constexpr FlowStep kSteps[] = {
      // the curtain opens; its animation ends in CurtBoard.MissionStartNextStep: flow 1
      {0, &InterMatchEvents::OpenCurtain},
      // MissionStartOpenBoard: 0.7 s, the board opens, flow 2, 0.3 s, MissionStart
      {1, &InterMatchEvents::OpenMissionBoard},
      // the "Start" banner, or the one-message event first; the board's close ends it
      {2, &InterMatchEvents::ShowStartBanner},
  };
  Perform(kSteps);
}

void InterMatchEvents::OpenCurtain() {
  if (!Begin(Sequence::MissionStart))
    return;
  if (CurtBoard* c = Need(curtain, "curtain")) {
    c->OpenThatThing();
  } else {
    flow += 1;  // no curtain to wait for
    MissionStart();
  }
}

void InterMatchEvents::OpenMissionBoard() {
  StartRoutine(MissionStartOpenBoard());
}

void InterMatchEvents::ShowStartBanner() {
  if (!specialEvent) {
    if (BigLetterEvents* l = Need(letterEvents, "letterEvents"))
      l->MissionStartAnim();
  } else {
    gameObject().SendMessage("StartEvent");
    specialEvent = false;
  }
}

Routine InterMatchEvents::MissionStartOpenBoard() {
  const long run = m_run;
  co_await Wait{0.7f};
  if (!Still(Sequence::MissionStart, run))
    co_return;
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->OpenThatThing();
  // The counter moves as soon as the board is told to open, but step 2 runs only after the second
  // wait, and only if the mission start still owns the counter.
  flow += 1;
  co_await Wait{0.3f};
  if (Still(Sequence::MissionStart, run))
    MissionStart();
}

// --- gate sequence

void InterMatchEvents::GateComplete() {
  // Traced once it runs: a gate held for the pause would log the pause's step.
  if (HeldForThePause(Sequence::Gate))
    return;
  TraceFlow("gate");
  if (m_sequence != Sequence::None && m_sequence != Sequence::Gate)
    return;
  static constexpr FlowStep kSteps[] = {
      // the event is on; GateBoardOpenRoutine: 2.3 s, the board opens, flow 1, 0.5 s
      {0, &InterMatchEvents::OpenGateBoard},
      // screen 1; a power-up button: flow 2, PUselected 1.2 s
      {1, &InterMatchEvents::OfferPowerUp},
      // screen 3 or 2, or no offer; the offer's buttons or the advert's result: flow 3 or 4
      {2, &InterMatchEvents::OfferSecondPick},
      // screen 1 again; a power-up button: flow 4, PUselected 1.2 s
      {3, &InterMatchEvents::OfferPowerUp},
      // the spawner re-armed, the music, the board closes: its TurnEventIsOn ends it
      {4, &InterMatchEvents::PrepareNextGate},
  };
  Perform(kSteps);
}

void InterMatchEvents::OpenGateBoard() {
  if (!Begin(Sequence::Gate))
    return;
  MatchInfo::eventIsOn = true;
  StartRoutine(GateBoardOpenRoutine());
}

void InterMatchEvents::OfferPowerUp() {
  Screen(1);
  canPowerUp = true;
}

void InterMatchEvents::OfferSecondPick() {
  // For moonstones when the player has them, otherwise an advert at most every second gate.
  FollowAdverts();
  if (Player::moonstone >= 2) {
    Screen(3);
    if (adEnabled)
      adWasOffered = false;
    canPressOffer = true;
  } else if (adEnabled && !adWasOffered) {
    Screen(2);
    adWasOffered = true;
    m_advertOffered = true;
    canPressOffer = true;
  } else {
    StartRoutine(TemporaryBecauseThereAreNoAds());
    if (adEnabled)
      adWasOffered = false;
  }
}

void InterMatchEvents::PrepareNextGate() {
  if (EnemySpawnSys* spawner = GetComponent<EnemySpawnSys>()) {
    spawner->PrepareNextGate();
    Log::Info(std::string("From InterMatchEvent OpenGateCalled = ") +
              (spawner->openGateCalled ? "True" : "False"));
  } else {
    Log::Warning("InterMatchEvents: no EnemySpawnSys on the match object");
  }
  if (DJManager* dj = FindObjectOfType<DJManager>())
    dj->StartPlayingMusic();
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->CloseThatThing();
}

Routine InterMatchEvents::GateBoardOpenRoutine() {
  const long run = m_run;
  co_await Wait{2.3f};
  if (!Still(Sequence::Gate, run))
    co_return;
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->OpenThatThing();
  flow += 1;
  co_await Wait{0.5f};
  if (Still(Sequence::Gate, run))
    GateComplete();
}

// Shared by the four power-up buttons, which differ only in the method passed in. canPowerUp is
// cleared first, so a second press on the same screen gives nothing. The counter goes from 1 to 2
// or from 3 to 4, and PUselected() runs that step after its wait.
void InterMatchEvents::PowerUpPicked(void (InterMatchEvents::*apply)()) {
  if (!canPowerUp)
    return;
  canPowerUp = false;
  flow += 1;
  (this->*apply)();
  PopOut();
  StartRoutine(PUselected());
}

void InterMatchEvents::AttackUpButton() {
  PowerUpPicked(&InterMatchEvents::ApplyAttackUp);
}
void InterMatchEvents::DefenseUpButton() {
  PowerUpPicked(&InterMatchEvents::ApplyDefenseUp);
}
void InterMatchEvents::HealUp() {
  PowerUpPicked(&InterMatchEvents::ApplyHealUp);
}
void InterMatchEvents::GadgetDefenseUp() {
  PowerUpPicked(&InterMatchEvents::ApplyGadgetDefenseUp);
}

void InterMatchEvents::ApplyAttackUp() {
  gb::GameObject* hero = Need(player, "player");
  PlayerAttackSet* attack = hero ? hero->GetComponent<PlayerAttackSet>() : nullptr;
  if (!attack) {
    Log::Warning("InterMatchEvents: the player has no PlayerAttackSet");
    return;
  }
  // Fractions are dropped: a small attack power gains nothing.
  attack->attackPower += static_cast<int>(attack->attackPower * 0.3f);
}

void InterMatchEvents::ApplyDefenseUp() {
  gb::GameObject* hero = Need(player, "player");
  if (Life_Attributes* life = hero ? hero->GetComponent<Life_Attributes>() : nullptr)
    life->defense += 2;
  else
    Log::Warning("InterMatchEvents: the player has no Life_Attributes");
}

void InterMatchEvents::ApplyHealUp() {
  gb::GameObject* hero = Need(player, "player");
  if (Life_Attributes* life = hero ? hero->GetComponent<Life_Attributes>() : nullptr) {
    // The maximum rises first, so the refill reaches the new value: a hero at 60 of 100 ends at
    // 140 of 140.
    life->maxHP += 40;
    life->hP = life->maxHP;
  } else {
    Log::Warning("InterMatchEvents: the player has no Life_Attributes");
  }
}

void InterMatchEvents::ApplyGadgetDefenseUp() {
  // Only the gadgets on the field now; later ones are deployed without it.
  for (GadgetID* gadget : FindObjectsOfType<GadgetID>())
    if (Life_Attributes* life = gadget->GetComponent<Life_Attributes>())
      life->defense += 2;
}

Routine InterMatchEvents::PUselected() {
  const long run = m_run;
  co_await Wait{1.2f};
  if (Still(Sequence::Gate, run))
    GateComplete();
}

Routine InterMatchEvents::TemporaryBecauseThereAreNoAds() {
  const long run = m_run;
  co_await Wait{0.2f};
  if (!Still(Sequence::Gate, run))
    co_return;
  // From 2 to 4: step 3, the second pick, is passed over.
  flow += 2;
  GateComplete();
}

void InterMatchEvents::PowerUpForMoonstoneButton() {
  if (!canPressOffer)
    return;
  canPressOffer = false;
  flow += 1;
  // The price equals the threshold GateComplete() tests before it shows screen 3, so a player with
  // exactly 2 ends at 0.
  Player::moonstone -= 2;
  PopOut();
  StartRoutine(GateOfferProcessed());
}

void InterMatchEvents::GateOfferRejectionButton() {
  if (!canPressOffer)
    return;
  canPressOffer = false;
  // Declining skips the second pick, from step 2 to 4, where paying moves to 3.
  flow += 2;
  PopOut();
  StartRoutine(GateOfferProcessed());
}

Routine InterMatchEvents::GateOfferProcessed() {
  const long run = m_run;
  co_await Wait{1.2f};
  if (Still(Sequence::Gate, run))
    GateComplete();
}

void InterMatchEvents::PowerUpForAdButton() {
  if (!canPressOffer)
    return;
  canPressOffer = false;
  PopOut();
  // Notes who asked before the advert is requested, because both result routines check it. flow
  // stays at 2 until one of them moves it; with no AdControl the failure routine is started here,
  // so the gate sequence cannot get stuck waiting for an answer.
  m_adFor = Sequence::Gate;
  if (AdControl* ads = adControl.get()) {
    ads->ShowRewardedVideo(1);
  } else {
    Log::Warning("InterMatchEvents: no AdControl to show the advert");
    StartRoutine(ADPowerUpFailed());
  }
}

Routine InterMatchEvents::PowerUpAdPlayedSuccess() {
  if (m_sequence != Sequence::Gate || m_adFor != Sequence::Gate)
    co_return;  // the gate sequence was cut short while the advert ran
  // Cleared at once, so a second report for the same advert stops at the check above instead of
  // moving the counter again.
  m_adFor = Sequence::None;
  const long run = m_run;
  flow += 1;
  Log::Info("AdListener Returned SUCCES!");
  co_await Wait{1.2f};
  if (Still(Sequence::Gate, run))
    GateComplete();
}

Routine InterMatchEvents::ADPowerUpFailed() {
  if (m_sequence != Sequence::Gate || m_adFor != Sequence::Gate)
    co_return;
  m_adFor = Sequence::None;
  const long run = m_run;
  // A failed advert counts as a declined offer: from 2 to 4, without the second pick.
  flow += 2;
  Log::Info("AdListener Returned FAIL D;");
  co_await Wait{1.2f};
  if (Still(Sequence::Gate, run))
    GateComplete();
}

// --- game over

void InterMatchEvents::GameOverEvent() {
  TraceFlow("gameOver");
  if (m_matchClosed)
    return;
  if (m_sequence == Sequence::AreaClear) {
    // The area is won: a death during its clear (corrosion) does not take the match back.
    Log::Info("The area is cleared: the hero's death does not end the match");
    return;
  }
  if (m_sequence != Sequence::GameOver) {
    BeginGameOver();
    return;
  }
  static constexpr FlowStep kSteps[] = {
      // (flow 0 is BeginGameOver) MetATerribleFate: 0.5 s, the board opens, flow 1, 0.8 s
      // the "GameOver" banner; it ends in BigLetterEvents.GameOverBackToYou: flow 2
      {1, &InterMatchEvents::ShowGameOverBanner},
      // GameOverCurtain: the curtain closes, 0.7 s, flow 3
      {2, &InterMatchEvents::CloseGameOverCurtain},
      // screen 4; its OK: GameOverScreenGoNext 0.8 s, flow 4
      {3, &InterMatchEvents::ShowGoldKept},
      // screen 6, or GameOverScreenGoNext: 0.8 s, flow 5; the double gold's buttons close
      {4, &InterMatchEvents::OfferDoubleGold},
      // the match closes
      {5, &InterMatchEvents::CloseMatch},
  };
  Perform(kSteps);
}

void InterMatchEvents::BeginGameOver() {
  m_pending = Sequence::None;
  // The hero can die while any other sequence runs (corrosion keeps biting): the game over
  // takes the counter over, so it always runs to its end and closes the match.
  if (m_sequence != Sequence::None) {
    Log::Info("Game over takes over from the running sequence at flow " + std::to_string(flow));
    StopAllRoutines();
    CancelInvoke();
    canPowerUp = canPressOffer = gameOverOKCanPress = canPress = false;
    if (m_screenUp)
      PopOut();
    Freeze(false);
    if (MatchInfo* m = matchInfo.get())
      m->gameIsPaused = false;
    m_sequence = Sequence::None;
  }
  flow = 0;
  Begin(Sequence::GameOver);
  MatchInfo::eventIsOn = true;
  StartRoutine(MetATerribleFate());
}

void InterMatchEvents::ShowGameOverBanner() {
  if (BigLetterEvents* l = Need(letterEvents, "letterEvents"))
    l->GameOverAnim();
}

void InterMatchEvents::CloseGameOverCurtain() {
  StartRoutine(GameOverCurtain());
}

void InterMatchEvents::ShowGoldKept() {
  Screen(4);
  gameOverOKCanPress = true;
}

void InterMatchEvents::OfferDoubleGold() {
  // Without adverts the next step follows as the screen's refusal would.
  FollowAdverts();
  if (adEnabled) {
    Screen(6);
    m_advertOffered = true;
    canPressOffer = true;
  } else if (m_sequence == Sequence::GameOver) {
    StartRoutine(GameOverScreenGoNext());
  } else {
    StartRoutine(AreaClearNextStep());
  }
}

Routine InterMatchEvents::MetATerribleFate() {
  const long run = m_run;
  co_await Wait{0.5f};
  if (!Still(Sequence::GameOver, run))
    co_return;
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->OpenThatThing();
  flow += 1;
  co_await Wait{0.8f};
  if (Still(Sequence::GameOver, run))
    GameOverEvent();
}

Routine InterMatchEvents::GameOverCurtain() {
  const long run = m_run;
  if (CurtBoard* c = Need(curtain, "curtain"))
    c->CloseThatThing();
  co_await Wait{0.7f};
  if (!Still(Sequence::GameOver, run))
    co_return;
  flow += 1;
  GameOverEvent();
}

void InterMatchEvents::GameOverGoldOKButton() {
  // The same flag guards RewardOKButton(), so each of the two result screens accepts one press.
  if (!gameOverOKCanPress)
    return;
  gameOverOKCanPress = false;
  PopOut();
  StartRoutine(GameOverScreenGoNext());
}

Routine InterMatchEvents::GameOverScreenGoNext() {
  const long run = m_run;
  co_await Wait{0.8f};
  if (!Still(Sequence::GameOver, run))
    co_return;
  // Serves two steps: after the OK button it goes from 3 to 4, and with adverts disabled it runs
  // again and goes from 4 to 5.
  flow += 1;
  GameOverEvent();
}

// --- area clear

void InterMatchEvents::AreaClearEvent() {
  Log::Info("AreaClearCalled");
  if (m_matchClosed)
    return;
  if (HeldForThePause(Sequence::AreaClear))
    return;
  TraceFlow("areaClear");
  if (m_sequence != Sequence::None && m_sequence != Sequence::AreaClear)
    return;
  static constexpr FlowStep kSteps[] = {
      // AreaClearOpenBoard: the board opens, 2 s, the "Clear" banner, 4 s, the curtain
      // closes, 3.2 s, screen 5; its OK: AreaClearNextStep: flow 1, 0.8 s
      {0, &InterMatchEvents::OpenAreaClearBoard},
      // screen 6, or AreaClearNextStep: flow 2, 0.8 s; the double gold's buttons close
      {1, &InterMatchEvents::OfferDoubleGold},
      // the match closes
      {2, &InterMatchEvents::CloseMatch},
  };
  Perform(kSteps);
}

void InterMatchEvents::OpenAreaClearBoard() {
  if (!Begin(Sequence::AreaClear))
    return;
  MatchInfo::eventIsOn = true;
  StartRoutine(AreaClearOpenBoard());
}

// Plays the whole opening in one routine, checking after each wait that the area clear still runs.
// Counted from the start, the banner comes at 2 seconds, the curtain closes at 6 and the reward
// screen appears at 9.2.
Routine InterMatchEvents::AreaClearOpenBoard() {
  const long run = m_run;
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->OpenThatThing();
  co_await Wait{2.0f};
  if (!Still(Sequence::AreaClear, run))
    co_return;
  if (BigLetterEvents* l = Need(letterEvents, "letterEvents"))
    l->AreaClearAnim();
  co_await Wait{4.0f};
  if (!Still(Sequence::AreaClear, run))
    co_return;
  if (CurtBoard* c = Need(curtain, "curtain"))
    c->CloseThatThing();
  co_await Wait{3.2f};
  if (!Still(Sequence::AreaClear, run))
    co_return;
  Screen(5);
  gameOverOKCanPress = true;
}

void InterMatchEvents::RewardOKButton() {
  if (!gameOverOKCanPress)
    return;
  gameOverOKCanPress = false;
  PopOut();
  StartRoutine(AreaClearNextStep());
}

Routine InterMatchEvents::AreaClearNextStep() {
  const long run = m_run;
  // Raised before the wait, from 0 to 1 after the reward screen and from 1 to 2 when there is no
  // advert to offer.
  flow += 1;
  co_await Wait{0.8f};
  if (Still(Sequence::AreaClear, run))
    AreaClearEvent();
}

// --- double gold, shared by the game over and the area clear

void InterMatchEvents::DoubleGoldAdButton() {
  if (!canPressOffer)
    return;
  canPressOffer = false;
  PopOut();
  // Both final sequences use this button, so the current one is stored and the result routines
  // accept the answer only while that same sequence runs.
  m_adFor = m_sequence;
  if (AdControl* ads = adControl.get()) {
    ads->ShowRewardedVideo(2);
  } else {
    Log::Warning("InterMatchEvents: no AdControl to show the advert");
    StartRoutine(DoubleGoldAdFailed());
  }
}

void InterMatchEvents::RejectGoldButton() {
  if (!canPressOffer)
    return;
  canPressOffer = false;
  PopOut();
  StartRoutine(DoubleGoldRejectedRoutine());
}

// Closes the match directly instead of moving flow on, so it serves the game over and the area
// clear alike. Both advert results end in the same way.
Routine InterMatchEvents::DoubleGoldRejectedRoutine() {
  const long run = m_run;
  const Sequence s = m_sequence;
  co_await Wait{0.8f};
  if (Still(s, run))
    CloseMatch();
}

Routine InterMatchEvents::DoubleGoldAdSuccess() {
  const Sequence s = m_sequence;
  if ((s != Sequence::GameOver && s != Sequence::AreaClear) || m_adFor != s)
    co_return;  // the sequence that asked is no longer running
  // One answer per request: a second success report would otherwise raise the gold again.
  m_adFor = Sequence::None;
  const long run = m_run;
  if (MatchInfo* m = Need(matchInfo, "MatchInfo on the match object"))
    AddToAmount(m->gold, m->gold);
  co_await Wait{0.4f};
  if (Still(s, run))
    CloseMatch();
}

Routine InterMatchEvents::DoubleGoldAdFailed() {
  const Sequence s = m_sequence;
  if ((s != Sequence::GameOver && s != Sequence::AreaClear) || m_adFor != s)
    co_return;
  m_adFor = Sequence::None;
  const long run = m_run;
  co_await Wait{0.4f};
  if (Still(s, run))
    CloseMatch();
}

// --- pause

void InterMatchEvents::PauseMenu() {
  TraceFlow("pause");
  if (m_sequence != Sequence::None && m_sequence != Sequence::Pause)
    return;
  static constexpr FlowStep kSteps[] = {
      // PauseMenuOpenBoard: the board opens, flow 1, 0.3 s
      {0, &InterMatchEvents::OpenPauseBoard},
      // the music lowers, screen 7, FreezeTimeDelay: 0.2 s, time stands still; Resume:
      // ResumeGameEnumerator closes the board, whose TurnEventIsOn ends it
      {1, &InterMatchEvents::ShowPauseMenu},
  };
  Perform(kSteps);
}

void InterMatchEvents::OpenPauseBoard() {
  if (!Begin(Sequence::Pause))
    return;
  StartRoutine(PauseMenuOpenBoard());
}

void InterMatchEvents::ShowPauseMenu() {
  if (DJManager* dj = FindObjectOfType<DJManager>())
    dj->PauseVolume();
  Screen(7);
  canPress = true;
  StartRoutine(FreezeTimeDelay());
}

Routine InterMatchEvents::PauseMenuOpenBoard() {
  const long run = m_run;
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->OpenThatThing();
  flow += 1;
  co_await Wait{0.3f};
  if (Still(Sequence::Pause, run))
    PauseMenu();
}

Routine InterMatchEvents::FreezeTimeDelay() {
  const long run = m_run;
  co_await Wait{0.2f};
  // A resume pressed before the freeze has already cleared canPress: the game stays running.
  if (Still(Sequence::Pause, run) && canPress)
    Freeze(true);
}

void InterMatchEvents::ResumeButton() {
  if (!canPress)
    return;
  // Cleared before anything else: it blocks a second press and tells a FreezeTimeDelay() still
  // waiting not to stop the clock after the player has resumed.
  canPress = false;
  Freeze(false);
  if (DJManager* dj = FindObjectOfType<DJManager>())
    dj->ResumeVolume();
  StartRoutine(ResumeGameEnumerator());
}

// Does not ask Still(), unlike the other timed routines: the board's closing clip may end the
// pause sequence during the last wait, and gameIsPaused has to be cleared even then. A game over
// stops this routine and clears the flag itself.
Routine InterMatchEvents::ResumeGameEnumerator() {
  PopOut();
  co_await Wait{0.6f};
  if (CurtBoard* b = Need(messageBoard, "messageBoard"))
    b->CloseThatThing();
  co_await Wait{1.0f};
  if (MatchInfo* m = matchInfo.get())
    m->gameIsPaused = false;
}

// The names are strings used for calls by name, such as Invoke("MissionStart") in Start(), so a
// renamed method needs the same change there and here.
GB_REFLECT(InterMatchEvents) {
  gb::Reflect<InterMatchEvents>("InterMatchEvents")
      .Field("letterEvents", &InterMatchEvents::letterEvents)
      .Field("messageBoard", &InterMatchEvents::messageBoard)
      .Field("curtain", &InterMatchEvents::curtain)
      .Field("popUps", &InterMatchEvents::popUps)
      .Field("behaviorCase", &InterMatchEvents::behaviorCase)
      .Field("flow", &InterMatchEvents::flow)
      .Field("specialEvent", &InterMatchEvents::specialEvent)
      .Field("flowPassed", &InterMatchEvents::flowPassed)
      .Field("player", &InterMatchEvents::player)
      .Field("canPowerUp", &InterMatchEvents::canPowerUp)
      .Field("canPress", &InterMatchEvents::canPress)
      .Field("gameOverOKCanPress", &InterMatchEvents::gameOverOKCanPress)
      .Field("adEnabled", &InterMatchEvents::adEnabled)
      .Field("adControlObject", &InterMatchEvents::adControlObject)
      .Field("adWasOffered", &InterMatchEvents::adWasOffered)
      .Field("canPressOffer", &InterMatchEvents::canPressOffer)
      .Message("MissionStart", &InterMatchEvents::MissionStart)
      .Message("GateComplete", &InterMatchEvents::GateComplete)
      .Message("GameOverEvent", &InterMatchEvents::GameOverEvent)
      .Message("AreaClearEvent", &InterMatchEvents::AreaClearEvent)
      .Message("PauseMenu", &InterMatchEvents::PauseMenu)
      .Message("AttackUpButton", &InterMatchEvents::AttackUpButton)
      .Message("DefenseUpButton", &InterMatchEvents::DefenseUpButton)
      .Message("HealUp", &InterMatchEvents::HealUp)
      .Message("GadgetDefenseUp", &InterMatchEvents::GadgetDefenseUp)
      .Message("PowerUpForMoonstoneButton", &InterMatchEvents::PowerUpForMoonstoneButton)
      .Message("PowerUpForAdButton", &InterMatchEvents::PowerUpForAdButton)
      .Message("GateOfferRejectionButton", &InterMatchEvents::GateOfferRejectionButton)
      .Message("GameOverGoldOKButton", &InterMatchEvents::GameOverGoldOKButton)
      .Message("RewardOKButton", &InterMatchEvents::RewardOKButton)
      .Message("DoubleGoldAdButton", &InterMatchEvents::DoubleGoldAdButton)
      .Message("RejectGoldButton", &InterMatchEvents::RejectGoldButton)
      .Message("ResumeButton", &InterMatchEvents::ResumeButton)
      .Routine("MissionStartOpenBoard", &InterMatchEvents::MissionStartOpenBoard)
      .Routine("GateBoardOpenRoutine", &InterMatchEvents::GateBoardOpenRoutine)
      .Routine("PUselected", &InterMatchEvents::PUselected)
      .Routine("TemporaryBecauseThereAreNoAds", &InterMatchEvents::TemporaryBecauseThereAreNoAds)
      .Routine("GateOfferProcessed", &InterMatchEvents::GateOfferProcessed)
      .Routine("MetATerribleFate", &InterMatchEvents::MetATerribleFate)
      .Routine("GameOverCurtain", &InterMatchEvents::GameOverCurtain)
      .Routine("GameOverScreenGoNext", &InterMatchEvents::GameOverScreenGoNext)
      .Routine("AreaClearOpenBoard", &InterMatchEvents::AreaClearOpenBoard)
      .Routine("AreaClearNextStep", &InterMatchEvents::AreaClearNextStep)
      .Routine("DoubleGoldRejectedRoutine", &InterMatchEvents::DoubleGoldRejectedRoutine)
      .Routine("PauseMenuOpenBoard", &InterMatchEvents::PauseMenuOpenBoard)
      .Routine("FreezeTimeDelay", &InterMatchEvents::FreezeTimeDelay)
      .Routine("ResumeGameEnumerator", &InterMatchEvents::ResumeGameEnumerator)
      .Routine("PowerUpAdPlayedSuccess", &InterMatchEvents::PowerUpAdPlayedSuccess)
      .Routine("ADPowerUpFailed", &InterMatchEvents::ADPowerUpFailed)
      .Routine("DoubleGoldAdSuccess", &InterMatchEvents::DoubleGoldAdSuccess)
      .Routine("DoubleGoldAdFailed", &InterMatchEvents::DoubleGoldAdFailed);
}
