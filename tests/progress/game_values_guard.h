#pragma once
// The game-wide values every test shares in one process: the progress values, the match flags
// and the shots' draw order. The guard gives its test a new run and puts back what was there
// before, so the whole binary passes run at once as well as one test per process.
#include "combat/plasma_b01.h"
#include "match/match_info.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "progress/progress_values.h"

namespace gbtest {

class GameValuesGuard {
 public:
  GameValuesGuard() { NewRun(); }
  ~GameValuesGuard() {
    NewRun();  // what no test can read back (the load flag) is as at program start
    m_saved.Restore();
  }
  GameValuesGuard(const GameValuesGuard&) = delete;
  GameValuesGuard& operator=(const GameValuesGuard&) = delete;

 private:
  struct Values {
#define GB_GUARD_FIELD(name) decltype(Player::name) name = Player::name;
    GB_PROGRESS_VALUES(GB_GUARD_FIELD)
#undef GB_GUARD_FIELD
    bool newData = Player::newData;
    bool savingBlocked = Data2Save::savingBlocked;
    std::string savingBlockedReason = Data2Save::savingBlockedReason;
    bool eventIsOn = MatchInfo::eventIsOn;
    int currentGate = MatchInfo::currentGate;
    int currentGadgetId = MatchInfo::currentGadgetId;
    int sortCounter = PlasmaB01::sortCounter;

    void Restore() const {
#define GB_GUARD_RESTORE(name) Player::name = name;
      GB_PROGRESS_VALUES(GB_GUARD_RESTORE)
#undef GB_GUARD_RESTORE
      Player::newData = newData;
      Data2Save::savingBlocked = savingBlocked;
      Data2Save::savingBlockedReason = savingBlockedReason;
      MatchInfo::eventIsOn = eventIsOn;
      MatchInfo::currentGate = currentGate;
      MatchInfo::currentGadgetId = currentGadgetId;
      PlasmaB01::sortCounter = sortCounter;
    }
  };

  static void NewRun() {
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
    PlasmaB01::sortCounter = 0;
  }

  Values m_saved;
};

}  // namespace gbtest
