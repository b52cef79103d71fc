#pragma once
// The wave spawner of a match: the hacking bar of the current gate, the checkpoint schedules
// (one of 45 routines by factor, gate group and checkpoint), the request to open a gate once
// the bar is full and the field is clear, and the twelve spawn operations the schedules call.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

class MatchInfo;
class SpawnPosition;
struct SpawnCall;
struct WaveSchedule;

class EnemySpawnSys : public gb::Component {
 public:
  /// Hacking progress of the current gate: +4 per defeated enemy (MatchInfo.ChipGet).
  int gateProgress = 0;
  /// Progress needed to open the current gate, 1 or more; a quarter more after each gate.
  int gateMaxValue = 100;

 private:
  GB_REFLECT_FRIEND(EnemySpawnSys);
  /// Checkpoint timer in seconds of game time; counts while no event is on.
  float timeBtwTheyCome = 3;

 public:
  /// Seconds to which the checkpoint timer restarts.
  float startTimeBtwTheyCome = 5;
  // Enemies in this Level
  gb::TemplateRef enemy1 = nullptr;
  gb::TemplateRef enemy2 = nullptr;
  gb::TemplateRef enemy3 = nullptr;
  gb::TemplateRef bigGuy = nullptr;
  // Where enemies appear
  gb::Handle<SpawnPosition> spawnPosition1;
  gb::Handle<SpawnPosition> spawnPosition2;
  gb::Handle<SpawnPosition> spawnPosition3;

 private:
  gb::Handle<MatchInfo> matchInfo;

 public:
  gb::TemplateRef smallSpawnerPrefab = nullptr;
  gb::TemplateRef bigSpawnerPrefab = nullptr;
  /// Filled to gateProgress / gateMaxValue on every frame tick.
  gb::Handle<gb::UiImage> hackingBar;
  // BarCheckPoints
  /// Checkpoint index 0..4 (checkpoints 1..5); not reset between gates.
  int gateWaveCounter = 0;
  /// The routine of the current checkpoint has begun (its first step sets it).
  bool aRoutineHasStarted = false;
  /// The routine of the current checkpoint has made its last spawn.
  bool checkpointPassed = false;
  // Behavior type
  /// Difficulty factor of the area, 1 to 3.
  int factor = 1;
  /// The schedules' big-enemy calls happen in this area.
  bool isThereBigGuy = false;
  /// The opening of the current gate has been requested.
  bool openGateCalled = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SummonCheckpoint01();
  void SummonCheckpoint02();
  void SummonCheckpoint03();
  void SummonCheckpoint04();
  void FinalSummon();

  /// One spawn operation: `call.enemy` (0 the big enemy) at spawn place `call.place`, through
  /// a spawn effect at the place's first free point. The twelve named operations
  /// (Spawn{k}Gate{p}, SpawnBigGate{p}) come here.
  void Spawn(const SpawnCall& call);
  /// The timed routine of one schedule row; started by name ("Factor1Gate01Check01").
  gb::Routine RunSchedule(const WaveSchedule& schedule);

  /// Re-arms the spawner for the next gate (the gate sequence's last step): flags cleared,
  /// progress back to what kills made since the opening, the maximum a quarter higher.
  void PrepareNextGate();

  /// Settings that would make the match unwinnable or open gates with no kills, one text each.
  std::vector<std::string> SettingsProblems() const;

  float checkpointTimer() const { return timeBtwTheyCome; }
  /// "Spawn2Gate3", "SpawnBigGate1".
  static std::string SpawnOperationName(const SpawnCall& call);

 private:
  void ClampSettings();
  void Summon(int checkpoint);
  void CheckpointDecision();
  void GateTest();
  SpawnPosition* Place(int place) const;
  gb::TemplateRef EnemyTemplate(int enemy) const;
};
