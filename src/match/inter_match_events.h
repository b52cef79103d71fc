#pragma once
// Everything between the fighting of a match: the mission start, the gate sequence with its
// power-ups and offers, the game over, the area clear and the pause, as steps on one counter:
// each sequence is a table of its steps by the counter's value (inter_match_events.cpp).
#include <span>

#include "engine/object.h"

class AdControl;
class BigLetterEvents;
class CurtBoard;
class MatchInfo;
class PopUps;

class InterMatchEvents : public gb::Component {
 public:
  gb::Handle<BigLetterEvents> letterEvents;
  gb::Handle<CurtBoard> messageBoard;
  gb::Handle<CurtBoard> curtain;
  gb::Handle<PopUps> popUps;
  int behaviorCase = 0;
  /// Step of the running sequence; 0 while fighting.
  int flow = 0;
  /// The mission start shows the one-message event before the "Start" banner, once.
  bool specialEvent = false;
  bool flowPassed = true;
  /// The hero: target of the power-ups.
  gb::Handle<gb::GameObject> player;
  /// A rewarded advert can be offered: the advert service's readiness, followed until the
  /// match's first advert offer and kept from then on.
  bool adEnabled = false;
  /// Made when no AdControl exists yet.
  const gb::Template* adControlObject = nullptr;

  void Awake() override;
  void Start() override;

  // Dispatchers: each performs the step `flow` names in its sequence.
  void MissionStart();
  void GateComplete();
  void GameOverEvent();
  void AreaClearEvent();
  void PauseMenu();

  // Buttons of the pop-up screens.
  void AttackUpButton();
  void DefenseUpButton();
  void HealUp();
  void GadgetDefenseUp();
  void PowerUpForMoonstoneButton();
  void PowerUpForAdButton();
  void GateOfferRejectionButton();
  void GameOverGoldOKButton();
  void RewardOKButton();
  void DoubleGoldAdButton();
  void RejectGoldButton();
  void ResumeButton();

  // Timed routines.
  gb::Routine MissionStartOpenBoard();
  gb::Routine GateBoardOpenRoutine();
  gb::Routine PUselected();
  gb::Routine TemporaryBecauseThereAreNoAds();
  gb::Routine GateOfferProcessed();
  gb::Routine MetATerribleFate();
  gb::Routine GameOverCurtain();
  gb::Routine GameOverScreenGoNext();
  gb::Routine AreaClearOpenBoard();
  gb::Routine AreaClearNextStep();
  gb::Routine DoubleGoldRejectedRoutine();
  gb::Routine PauseMenuOpenBoard();
  gb::Routine FreezeTimeDelay();
  gb::Routine ResumeGameEnumerator();
  // Started by the advert component when the advert it showed for us ends.
  gb::Routine PowerUpAdPlayedSuccess();
  gb::Routine ADPowerUpFailed();
  gb::Routine DoubleGoldAdSuccess();
  gb::Routine DoubleGoldAdFailed();

  /// The message board has closed: a sequence that returns to the fighting ends (flow 0).
  /// False while a game over or an area clear runs; they end by leaving the scene.
  bool EndSequence();

  enum class Sequence { None, MissionStart, Gate, GameOver, AreaClear, Pause };
  Sequence sequence() const { return m_sequence; }
  /// ClosingMatch has been called; it is called once per match.
  bool matchClosed() const { return m_matchClosed; }
  /// A gate or an area clear won while the pause sequence owned the counter; it runs when the
  /// pause ends.
  Sequence pending() const { return m_pending; }

 private:
  GB_REFLECT_FRIEND(InterMatchEvents);
  /// Starts `s` when no other sequence runs; false (nothing done) otherwise.
  bool Begin(Sequence s);
  /// Keeps a gate or area clear that arrives while the pause sequence runs, for its end.
  bool HeldForThePause(Sequence s);
  void TraceFlow(const char* sequence) const;
  /// A row of a sequence's table: the step that `flow` names.
  struct FlowStep {
    int flow;
    void (InterMatchEvents::*run)();
  };
  /// Performs the row for `flow`; nothing when the table has none.
  void Perform(std::span<const FlowStep> steps);
  // The steps, in the order of their sequences.
  void OpenCurtain();
  void OpenMissionBoard();
  void ShowStartBanner();
  void OpenGateBoard();
  void OfferPowerUp();
  void OfferSecondPick();
  void PrepareNextGate();
  void BeginGameOver();
  void ShowGameOverBanner();
  void CloseGameOverCurtain();
  void ShowGoldKept();
  /// Screen 6, shared by the game over and the area clear, or their next step without adverts.
  void OfferDoubleGold();
  void OpenAreaClearBoard();
  void OpenPauseBoard();
  void ShowPauseMenu();
  /// True while `s` owns the counter and no takeover happened since `run` was taken.
  bool Still(Sequence s, long run) const { return m_sequence == s && m_run == run; }
  void Screen(int screenID);
  void PopOut();
  void CloseMatch();
  void ApplyAttackUp();
  void ApplyDefenseUp();
  void ApplyHealUp();
  void ApplyGadgetDefenseUp();
  void PowerUpPicked(void (InterMatchEvents::*apply)());
  void Freeze(bool frozen);
  /// Copies the advert service's readiness into adEnabled until an advert has been offered.
  void FollowAdverts();

  bool canPowerUp = false;
  bool canPress = false;
  bool gameOverOKCanPress = false;
  gb::Handle<AdControl> adControl;
  bool adWasOffered = false;
  bool canPressOffer = false;
  gb::Handle<MatchInfo> matchInfo;

  Sequence m_sequence = Sequence::None;
  // Grows at every sequence start and takeover: routines of a sequence that was cut short see
  // it change and stop.
  long m_run = 0;
  // The sequence that asked for the advert now showing.
  Sequence m_adFor = Sequence::None;
  Sequence m_pending = Sequence::None;
  bool m_screenUp = false;
  bool m_matchClosed = false;
  bool m_advertOffered = false;
};
