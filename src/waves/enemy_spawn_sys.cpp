/*
 * Drives the waves of a gate from a countdown in Update: each time it runs out, CheckpointDecision
 * starts a checkpoint's schedule or, once that has finished and the field is empty, moves on to
 * the next. A schedule is a routine found by name, and its spawns go through a picked point and an
 * effect that places the enemy later. When gateProgress reaches gateMaxValue, GateTest waits for
 * the last enemy and opens the gate through MatchInfo. PrepareNextGate must then be called before
 * waves run again.
 */
#include "waves/enemy_spawn_sys.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "waves/enemy_spawn_effect.h"
#include "waves/enemy_tag.h"
#include "waves/spawn_position.h"
#include "waves/wave_schedules.h"

namespace Log = gb::Log;

void EnemySpawnSys::Awake() {
  matchInfo = GetComponent<MatchInfo>();
  if (!matchInfo)
    Log::Error("EnemySpawnSys on '" + gameObject().path() + "' has no MatchInfo beside it");
  ClampSettings();
}

void EnemySpawnSys::Start() {
  // Settings changed after creation (a --set on the command line) are held to the same limits.
  ClampSettings();
}

// Only reports, so it serves both the registered check and ClampSettings. Its limits must stay
// equal to the clamps there: a factor of 5 is reported here and becomes 3.
std::vector<std::string> EnemySpawnSys::SettingsProblems() const {
  std::vector<std::string> out;
  if (factor < 1 || factor > 3)
    out.push_back("factor " + std::to_string(factor) +
                  " is outside 1 to 3: no checkpoint would ever start");
  if (gateWaveCounter < 0 || gateWaveCounter > 4)
    out.push_back("gateWaveCounter " + std::to_string(gateWaveCounter) +
                  " is outside 0 to 4: no checkpoint would ever start");
  if (gateMaxValue < 1)
    out.push_back("gateMaxValue " + std::to_string(gateMaxValue) +
                  " is below 1: every gate would open with no kills");
  return out;
}

void EnemySpawnSys::ClampSettings() {
  for (const std::string& problem : SettingsProblems())
    Log::Error("EnemySpawnSys on '" + gameObject().path() + "': " + problem + "; clamped");
  factor = std::clamp(factor, 1, 3);
  gateWaveCounter = std::clamp(gateWaveCounter, 0, 4);
  // At least 1 also keeps Update from dividing by zero when it fills the bar.
  gateMaxValue = std::max(gateMaxValue, 1);
}

// --- the frame procedure

void EnemySpawnSys::Update() {
  // Cast before dividing, since 15 / 60 in integers would be 0 instead of 0.25. It comes before
  // the event test, so the bar stays current during an event.
  if (gb::UiImage* bar = hackingBar.get())
    bar->fillAmount = static_cast<float>(gateProgress) / static_cast<float>(gateMaxValue);
  // During an event running schedules are stopped and neither the countdown nor the gate test
  // advances.
  if (MatchInfo::eventIsOn) {
    StopAllRoutines();
    return;
  }
  // Below the goal the countdown decides when to act. From the goal on it stands still and the
  // gate is tested every frame instead.
  if (timeBtwTheyCome <= 0 && gateProgress < gateMaxValue) {
    CheckpointDecision();
    timeBtwTheyCome = startTimeBtwTheyCome;
    Log::Info("TimeBtwTheyCome has restarted");
  } else if (gateProgress >= gateMaxValue) {
    GateTest();
  } else {
    timeBtwTheyCome -= time().deltaTime;
  }
}

// A checkpoint takes several visits: one starts the schedule, those during its run do nothing, and
// one after it advances the counter. The next schedule therefore starts a full countdown after the
// advance, not in the same visit.
void EnemySpawnSys::CheckpointDecision() {
  if (checkpointPassed) {
    const size_t enemies = FindObjectsOfType<EnemyTag>().size();
    // Update restarts the countdown even after this return, so the field is looked at again one
    // period later.
    if (enemies > 0)
      return;
    Log::Info("The number of enemies is " + std::to_string(enemies));
    // After the fifth checkpoint the first follows again, for as long as the kill goal is not
    // reached.
    if (gateWaveCounter >= 4) {
      gateWaveCounter = 0;
    } else {
      gateWaveCounter += 1;
      Log::Info("Gate counter should have changed. It is = " + std::to_string(gateWaveCounter));
    }
    // Both flags must be cleared together: the first lets a new schedule start, the second leads
    // the next visit to the starting branch.
    aRoutineHasStarted = false;
    checkpointPassed = false;
  } else if (!aRoutineHasStarted) {
    // The counter runs from 0 to 4, the checkpoints from 1 to 5.
    switch (gateWaveCounter) {
      case 0:
        SummonCheckpoint01();
        Log::Info("Will Summon Checkpoint01");
        break;
      case 1:
        SummonCheckpoint02();
        Log::Info("Will Summon Checkpoint02");
        break;
      case 2:
        SummonCheckpoint03();
        Log::Info("Will Summon Checkpoint03");
        break;
      case 3:
        SummonCheckpoint04();
        Log::Info("Will Summon Checkpoint04");
        break;
      case 4:
        FinalSummon();
        Log::Info("Will Summon Checkpoint05");
        break;
      default:
        break;
    }
    Log::Info("checkpoint is false");
  }
}

void EnemySpawnSys::GateTest() {
  // Keeps OpeningaGate to one call per gate, although this runs every frame until PrepareNextGate.
  if (openGateCalled) {
    Log::Info("openGateCalled : True");
    return;
  }
  const std::vector<EnemyTag*> enemies = FindObjectsOfType<EnemyTag>();
  if (!enemies.empty()) {
    Log::Info("Attempting to Open this gate but enemies around : " +
              enemies.front()->gameObject().name());
  } else {
    // Drops kills beyond the goal before the opening, so that any later surplus is made of late
    // kills only. With a goal of 20, 23 becomes 20; two late kills make 22, and PrepareNextGate
    // carries 2 over.
    gateProgress = gateMaxValue;
    if (MatchInfo* match = matchInfo.get())
      match->OpeningaGate();
    openGateCalled = true;
  }
  // Gives the next gate a full countdown before its first checkpoint, as the timer is not counted
  // down while the goal is met.
  timeBtwTheyCome = startTimeBtwTheyCome;
}

// The carried kills must be worked out first, while openGateCalled and the old goal still hold.
// gateWaveCounter is left alone here.
void EnemySpawnSys::PrepareNextGate() {
  // Kills that land after the opening (a shot in flight, corrosion, an enemy placed by a late
  // spawn effect) count toward the next gate instead of being wiped.
  const int carried = openGateCalled ? std::max(gateProgress - gateMaxValue, 0) : 0;
  openGateCalled = false;
  aRoutineHasStarted = false;
  checkpointPassed = false;
  // The goal grows by a quarter, cut to a whole number: 20 becomes 25, then 25 becomes 31 (6.25
  // counts as 6).
  gateMaxValue += static_cast<int>(static_cast<float>(gateMaxValue) * 0.25f);
  gateProgress = carried;
}

// --- checkpoints

void EnemySpawnSys::SummonCheckpoint01() {
  Summon(1);
}
void EnemySpawnSys::SummonCheckpoint02() {
  Summon(2);
}
void EnemySpawnSys::SummonCheckpoint03() {
  Summon(3);
}
void EnemySpawnSys::SummonCheckpoint04() {
  Summon(4);
}
void EnemySpawnSys::FinalSummon() {
  Summon(5);
}

void EnemySpawnSys::Summon(int checkpoint) {
  const int gate = MatchInfo::currentGate;
  // Returning here leaves aRoutineHasStarted false, so CheckpointDecision tries again after the
  // next countdown.
  if (factor < 1 || factor > 3 || gate < 1)
    return;
  // The third gate replays the second gate's schedules: there is no group of its own.
  const int group = gate == 1 ? 1 : gate <= 3 ? 2 : 4;
  // Gates from 4 up share group 4: gate 7, checkpoint 2 asks for group 4, checkpoint 2.
  // StartRoutine needs the name exactly as registered from the schedule table below.
  const std::string name = WaveScheduleName(factor, group, checkpoint);
  gb::TraceEvent(world(), "summon", {{"name", name}});
  StartRoutine(name);
  if (checkpoint != 1)
    return;
  if (gate == 1)
    Log::Info(factor == 1 ? "Hello from SummonCheckpoint01"
                          : "Hello from SummonCheckpoint01 Factor " + std::to_string(factor));
  else if (gate <= 3)
    Log::Info("Hello from the Gate 2");
}

// The schedule is held by reference across the waits, so it must outlive the routine; the rows
// registered below are passed in.
gb::Routine EnemySpawnSys::RunSchedule(const WaveSchedule& schedule) {
  aRoutineHasStarted = true;
  for (size_t i = 0; i < schedule.steps.size(); ++i) {
    const ScheduleStep& step = schedule.steps[i];
    // A big spawn is left out when isThereBigGuy is false, but the step's wait still runs, so the
    // timing of the others does not shift.
    for (const SpawnCall& call : step.calls)
      if (!call.big() || isThereBigGuy)
        Spawn(call);
    // The last step's wait is not used: three steps wait twice, and the checkpoint counts as
    // passed right after the final spawns.
    if (i + 1 < schedule.steps.size())
      co_await gb::Wait{step.wait};
  }
  checkpointPassed = true;
}

// --- spawning

std::string EnemySpawnSys::SpawnOperationName(const SpawnCall& call) {
  // Enemy 2 at place 3 gives "Spawn2Gate3"; a big one at place 1 gives "SpawnBigGate1". The same
  // text serves as message name and trace entry.
  return (call.big() ? std::string("SpawnBig") : "Spawn" + std::to_string(call.enemy)) + "Gate" +
         std::to_string(call.place);
}

// Null means either an unknown number or an unset handle; Spawn reports both with the same
// warning.
SpawnPosition* EnemySpawnSys::Place(int place) const {
  switch (place) {
    case 1:
      return spawnPosition1.get();
    case 2:
      return spawnPosition2.get();
    case 3:
      return spawnPosition3.get();
    default:
      return nullptr;
  }
}

const gb::Template* EnemySpawnSys::EnemyTemplate(int enemy) const {
  switch (enemy) {
    case 1:
      return enemy1;
    case 2:
      return enemy2;
    case 3:
      return enemy3;
    default:
      // Any number but 1 to 3 gives the big enemy, including the 0 used in the registration below.
      return bigGuy;
  }
}

void EnemySpawnSys::Spawn(const SpawnCall& call) {
  const std::string op = SpawnOperationName(call);
  SpawnPosition* place = Place(call.place);
  if (!place) {
    Log::Warning("EnemySpawnSys: no spawnPosition" + std::to_string(call.place) + " for " + op);
    gb::TraceEvent(world(), "spawn", {{"name", op}, {"place", nullptr}, {"point", nullptr}});
    return;
  }
  // Must run before the next line, which reads the result it leaves in weGotPosition and
  // assignedPosition.
  place->PositionPicker();
  gb::GameObject* point = place->weGotPosition ? place->assignedPosition.get() : nullptr;
  // Traced before the drop below, so a spawn without a free point still appears, with a null
  // point.
  gb::TraceEvent(world(), "spawn",
                 {{"name", op},
                  {"place", place->gameObject().path()},
                  {"point", point ? gb::Json(point->path()) : gb::Json(nullptr)}});
  if (!point)
    return;  // every candidate is taken: this spawn is dropped
  const gb::Template* effectTemplate = call.big() ? bigSpawnerPrefab : smallSpawnerPrefab;
  gb::GameObject* effect = Instantiate(effectTemplate, point->transform().position());
  if (!effect)
    return;
  if (EnemySpawnEffect* fx = effect->GetComponent<EnemySpawnEffect>()) {
    // Set straight after the effect is made, before its animation event asks for the enemy.
    fx->enemyToPlace = EnemyTemplate(call.enemy);
    // Reached only with a working effect, so a failed one reserves no point.
    place->Reserve(point, fx);
  } else {
    Log::Warning("EnemySpawnSys: spawn effect '" + effect->name() + "' has no EnemySpawnEffect");
  }
}

GB_REFLECT(EnemySpawnSys) {
  auto r = gb::Reflect<EnemySpawnSys>("EnemySpawnSys");
  r.Field("gateProgress", &EnemySpawnSys::gateProgress)
      .Field("gateMaxValue", &EnemySpawnSys::gateMaxValue)
      .Field("timeBtwTheyCome", &EnemySpawnSys::timeBtwTheyCome)
      .Field("startTimeBtwTheyCome", &EnemySpawnSys::startTimeBtwTheyCome)
      .Field("enemy1", &EnemySpawnSys::enemy1)
      .Field("enemy2", &EnemySpawnSys::enemy2)
      .Field("enemy3", &EnemySpawnSys::enemy3)
      .Field("bigGuy", &EnemySpawnSys::bigGuy)
      .Field("spawnPosition1", &EnemySpawnSys::spawnPosition1)
      .Field("spawnPosition2", &EnemySpawnSys::spawnPosition2)
      .Field("spawnPosition3", &EnemySpawnSys::spawnPosition3)
      .Field("matchInfo", &EnemySpawnSys::matchInfo)
      .Field("smallSpawnerPrefab", &EnemySpawnSys::smallSpawnerPrefab)
      .Field("bigSpawnerPrefab", &EnemySpawnSys::bigSpawnerPrefab)
      .Field("hackingBar", &EnemySpawnSys::hackingBar)
      .Field("gateWaveCounter", &EnemySpawnSys::gateWaveCounter)
      .Field("aRoutineHasStarted", &EnemySpawnSys::aRoutineHasStarted)
      .Field("checkpointPassed", &EnemySpawnSys::checkpointPassed)
      .Field("factor", &EnemySpawnSys::factor)
      .Field("isThereBigGuy", &EnemySpawnSys::isThereBigGuy)
      .Field("openGateCalled", &EnemySpawnSys::openGateCalled)
      .Message("SummonCheckpoint01", &EnemySpawnSys::SummonCheckpoint01)
      .Message("SummonCheckpoint02", &EnemySpawnSys::SummonCheckpoint02)
      .Message("SummonCheckpoint03", &EnemySpawnSys::SummonCheckpoint03)
      .Message("SummonCheckpoint04", &EnemySpawnSys::SummonCheckpoint04)
      .Message("FinalSummon", &EnemySpawnSys::FinalSummon)
      .Check(&EnemySpawnSys::SettingsProblems);
  // The twelve spawn operations and the 45 schedules, each one row of a table.
  for (int enemy : {1, 2, 3, 0}) {
    for (int place = 1; place <= 3; ++place) {
      // Captured by value below, because this variable ends with each pass of the loop while the
      // message stays registered.
      const SpawnCall call{enemy, place};
      r.Message(EnemySpawnSys::SpawnOperationName(call),
                [call](EnemySpawnSys& s) { s.Spawn(call); });
    }
  }
  // 3 factors x 3 groups x 5 checkpoints make the 45 rows. Each is captured by reference, so the
  // table must last as long as the registration.
  for (const WaveSchedule& row : WaveSchedules())
    r.Routine(row.name, [&row](EnemySpawnSys& s) { return s.RunSchedule(row); });
}
