// The wave spawner's frame procedure, checkpoints, gate test and spawn operations, on a match
// object built in code with the shipped spawn effects and the stand-in enemy.
#include "waves/enemy_spawn_sys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_check.h"
#include "engine/physics.h"
#include "waves/waves_fixture.h"

namespace {

using gbtest::WavesTest;
using Log = gb::LogCapture;

// Reflection serves the summons and the twelve spawn operations by name.
bool Call(EnemySpawnSys& s, const char* name) {
  return gb::CallMessage(s, name, {});
}

// Adds two readings of time to the waves fixture: when the checkpoint timer was restarted, and
// when the trace recorded a spawn.
class Spawner : public WavesTest {
 protected:
  /// Game times of the checkpoint decisions (the ticks that restart the timer), up to `until`,
  /// with every enemy defeated as soon as it is placed.
  std::vector<double> DecisionsUntil(double until) {
    std::vector<double> out;
    while (world().time().time < until) {
      Frame();
      // Killing after each frame keeps the field clear, so a passed checkpoint is free to advance
      // at its next decision.
      KillAll();
      // The timer equals the full period only on the tick that restarts it, because the next tick
      // already counts down. The exact comparison works as the same value has just been assigned.
      if (spawner->checkpointTimer() == spawner->startTimeBtwTheyCome)
        out.push_back(world().time().time);
    }
    return out;
  }
  std::vector<double> SpawnTimes() const {
    // Read from the trace, so the times are those the spawner itself reported.
    std::vector<double> out;
    for (const gb::Json& line : trace.Of("spawn"))
      out.push_back(line["t"]);
    return out;
  }
};

// With a period of 5 s the decisions fall near 3, 8, 13, 18 and 23 s, which makes five before 24
// s. Each gap is slightly over the period because ticks are whole steps and the deciding one does
// not count.
TEST_F(Spawner, DecidesEveryPeriodPlusOneOrTwoTicksAndStartsTheFirstCheckpointAtThreeSeconds) {
  Fighting();
  const std::vector<double> decisions = DecisionsUntil(24);
  ASSERT_EQ(decisions.size(), 5u);
  // The fight began after the first short frame; the timer starts at 3 s.
  EXPECT_GE(decisions[0], 3.0);
  EXPECT_LE(decisions[0], 3.0 + 3 * kDt);
  for (size_t i = 1; i < decisions.size(); ++i) {
    const double gap = decisions[i] - decisions[i - 1];
    EXPECT_GE(gap, 5 + kDt - 1e-4) << "decision " << i << " at " << decisions[i];
    EXPECT_LE(gap, 5 + 2 * kDt + 1e-4) << "decision " << i;
  }
  // The first checkpoint places its last enemy 12 s after the first decision, between the third
  // and the fourth. The fourth decision then moves the counter on, and the fifth summons the
  // second checkpoint.
  EXPECT_EQ(Summons(), (std::vector<std::string>{"Factor1Gate01Check01", "Factor1Gate01Check02"}));
  const std::vector<double> spawns = SpawnTimes();
  ASSERT_GE(spawns.size(), 4u);
  EXPECT_NEAR(spawns[0], decisions[0], 1e-4) << "the first step runs within the summon";
  // Waits end on whole ticks, so later steps are allowed two ticks of drift.
  EXPECT_NEAR(spawns[1], decisions[0] + 4, 2 * kDt);
  EXPECT_NEAR(spawns[2], decisions[0] + 12, 2 * kDt);
  EXPECT_NEAR(spawns[3], decisions[4], 1e-4);
  EXPECT_EQ(spawner->gateWaveCounter, 1);
}

TEST_F(Spawner, TheDecidingTickDoesNotCountDown) {
  Fighting();
  // Stops on the deciding tick itself; the one frame after it must take exactly one step off the
  // full period.
  while (spawner->checkpointTimer() != spawner->startTimeBtwTheyCome)
    Frame();
  Frame();
  EXPECT_FLOAT_EQ(spawner->checkpointTimer(), 5 - kDt);
}

TEST_F(Spawner, WritesTheDecisionLinesInOrder) {
  Fighting();
  Log log;
  // Just past the first decision at 3 s and far from the next.
  Run(3.05f);
  std::vector<std::string> lines;
  // Keeps the lines of the decision and skips others, so that their order can be compared as one
  // list.
  for (const gb::LogLine& l : log.lines())
    if (l.text.starts_with("Hello") || l.text.starts_with("Will") ||
        l.text.starts_with("checkpoint") || l.text.starts_with("TimeBtw"))
      lines.push_back(l.text);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Hello from SummonCheckpoint01", "Will Summon Checkpoint01",
                                      "checkpoint is false", "TimeBtwTheyCome has restarted"}));
}

// One decision made after a checkpoint has been passed. enemyLeft is both the input and the
// expected value of the two flags: they stay set while an enemy remains and are cleared when the
// checkpoint advances.
struct Advance {
  const char* name;
  int counter;
  bool enemyLeft;
  int counterAfter;
  const char* line;  // the counter line, or "" for none
};
// Makes test failures print the name instead of the bytes of the struct.
void PrintTo(const Advance& a, std::ostream* os) {
  *os << a.name;
}

class PassedCheckpoint : public Spawner, public ::testing::WithParamInterface<Advance> {};

TEST_P(PassedCheckpoint, AdvancesOnlyOnAClearFieldAndWrapsAfterTheFifth) {
  const Advance& a = GetParam();
  Build();
  // The state of a finished checkpoint is set by hand before the match begins, so no routine has
  // to be played through first.
  spawner->gateWaveCounter = a.counter;
  spawner->aRoutineHasStarted = true;
  spawner->checkpointPassed = true;
  Begin();
  // One living enemy is enough to hold the counter.
  if (a.enemyLeft)
    world().Instantiate(Template("waves/stand_in_enemy"), {-10, 0, 0});
  Log log;
  Run(3.05f);
  EXPECT_EQ(spawner->gateWaveCounter, a.counterAfter);
  EXPECT_EQ(spawner->checkpointPassed, a.enemyLeft);
  EXPECT_EQ(spawner->aRoutineHasStarted, a.enemyLeft);
  EXPECT_EQ(log.Count("The number of enemies is 0"), a.enemyLeft ? 0 : 1);
  // The first character of an empty text is its terminator, so this asks whether a line is
  // expected at all.
  EXPECT_EQ(log.Contains("Gate counter should have changed"), *a.line != 0);
  if (*a.line) {
    EXPECT_EQ(log.Count(a.line), 1);
  }
  // The timer restarts whether or not the counter moved; a blocked checkpoint is looked at again
  // one period later.
  EXPECT_EQ(log.Count("TimeBtwTheyCome has restarted"), 1);
  EXPECT_TRUE(Summons().empty()) << "the next checkpoint starts one period later";
}

// The counter is an index from 0 to 4. From 4 it returns to 0, and in that case no line about the
// counter is written.
INSTANTIATE_TEST_SUITE_P(Table, PassedCheckpoint,
                         ::testing::Values(Advance{"SecondToThird", 1, false, 2,
                                                   "Gate counter should have changed. It is = 2"},
                                           Advance{"FifthWrapsToFirst", 4, false, 0, ""},
                                           Advance{"EnemyLeftStays", 1, true, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which routine a gate starts, with the log line that goes with it.
struct Group {
  int gate;
  const char* routine;  // "" for none
  const char* line;     // "" for none
};

class GateGroups : public Spawner, public ::testing::WithParamInterface<Group> {};

TEST_P(GateGroups, PickTheRoutineOfTheGateGroup) {
  const Group& g = GetParam();
  Build();
  spawner->factor = 2;
  Begin();
  MatchInfo::currentGate = g.gate;
  Log log;
  // Called directly, so the outcome depends on the gate and the factor and not on the timer.
  spawner->SummonCheckpoint01();
  EXPECT_EQ(Summons(),
            *g.routine ? std::vector<std::string>{g.routine} : std::vector<std::string>{});
  // The flag may be raised only with a routine. If it were set at a gate that starts none, the
  // spawner would wait for an end that never comes.
  EXPECT_EQ(spawner->aRoutineHasStarted, *g.routine != 0);
  EXPECT_EQ(log.Contains("Hello"), *g.line != 0);
  if (*g.line) {
    EXPECT_EQ(log.Count(g.line), 1);
  }
}

// Gates 2 and 3 share the routines named Gate02. Gate 4 has its own but writes no greeting, and
// gate 0 belongs to no group and starts nothing.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateGroups,
    ::testing::Values(Group{1, "Factor2Gate01Check01", "Hello from SummonCheckpoint01 Factor 2"},
                      Group{2, "Factor2Gate02Check01", "Hello from the Gate 2"},
                      Group{3, "Factor2Gate02Check01", "Hello from the Gate 2"},
                      Group{4, "Factor2Gate04Check01", ""}, Group{0, "", ""}),
    [](const auto& info) { return "Gate" + std::to_string(info.param.gate); });

// A routine's name is put together from the factor, the gate group and the checkpoint; FinalSummon
// stands for the fifth checkpoint.
TEST_F(Spawner, TheLaterSummonsStartTheirCheckpoints) {
  Fighting();
  MatchInfo::currentGate = 4;
  spawner->factor = 3;
  for (const char* summon :
       {"SummonCheckpoint02", "SummonCheckpoint03", "SummonCheckpoint04", "FinalSummon"}) {
    Call(*spawner, summon);
    // Ends each routine before the next summon, so that four of them do not run side by side.
    spawner->StopAllRoutines();
  }
  EXPECT_EQ(Summons(), (std::vector<std::string>{"Factor3Gate04Check02", "Factor3Gate04Check03",
                                                 "Factor3Gate04Check04", "Factor3Gate04Check05"}));
}

TEST_F(Spawner, OpensTheGateOnlyOnceTheFieldIsClear) {
  Fighting();
  gb::GameObject* enemy = world().Instantiate(Template("waves/stand_in_enemy"), {-10, 0, 0});
  // 8 above the maximum of 100, to show when the excess is cut off.
  spawner->gateProgress = 108;
  Log log;
  Frame();
  Frame();
  // The attempt is repeated and logged on each tick, hence two lines for two frames.
  EXPECT_EQ(log.Count("Attempting to Open this gate but enemies around : StandInEnemy"), 2);
  EXPECT_FALSE(spawner->openGateCalled);
  EXPECT_EQ(spawner->gateProgress, 108) << "above the maximum until the opening";
  EXPECT_FLOAT_EQ(spawner->checkpointTimer(), 5) << "held while the bar is full";
  world().Destroy(*enemy);
  Frame();
  Frame();
  EXPECT_TRUE(spawner->openGateCalled);
  // The excess is dropped at the opening itself and not before.
  EXPECT_EQ(spawner->gateProgress, 100);
  EXPECT_TRUE(MatchInfo::eventIsOn);
  EXPECT_EQ(match->gatesToOpen, 3);
  EXPECT_EQ(log.Count("OpenGate was calledout in MatchInfo"), 1);
  ASSERT_EQ(trace.Of("gate").size(), 1u);
  EXPECT_EQ(trace.Of("gate")[0]["gate"], 1);
  EXPECT_EQ(trace.Of("gate")[0]["gatesToOpen"], 3);

  MatchInfo::eventIsOn = false;  // the opening asked for, the bar still full
  log.Clear();
  // openGateCalled is what prevents a second opening. The bar is still full and the event flag is
  // off, so without it this tick would ask again.
  Frame();
  EXPECT_EQ(log.Count("openGateCalled : True"), 1);
  EXPECT_EQ(log.Count("OpenGate was calledout in MatchInfo"), 0);
}

TEST_F(Spawner, TheHackingBarShowsTheProgressOnEveryTickAlsoDuringAnEvent) {
  Build();
  gb::GameObject& bar = world().CreateObject("HackingBar");
  // The bar is attached between Build and Begin, so the spawner has it from its first tick.
  spawner->hackingBar = bar.AddComponent<gb::UiImage>();
  Begin();
  spawner->gateProgress = 25;
  Frame();
  EXPECT_FLOAT_EQ(spawner->hackingBar->fillAmount, 0.25f);
  // The fill is progress divided by the maximum of 100, and the event flag must not stop it from
  // being refreshed.
  MatchInfo::eventIsOn = true;
  spawner->gateProgress = 60;
  Frame();
  EXPECT_FLOAT_EQ(spawner->hackingBar->fillAmount, 0.6f);
}

TEST_F(Spawner, TheEventFlagStopsARoutineForGood) {
  Fighting();
  // The first step runs inside this call, which is why one spawn is recorded at once.
  spawner->SummonCheckpoint01();
  ASSERT_EQ(Spawns().size(), 1u);
  // Two seconds in, the routine is waiting for its second step, due at 4 s.
  Run(2);
  MatchInfo::eventIsOn = true;
  Frame();
  Run(20);
  MatchInfo::eventIsOn = false;
  Run(20);
  EXPECT_EQ(Spawns().size(), 1u) << "no later step, also after the event";
  // The flags stay as they were when the routine was stopped, so later decisions see a checkpoint
  // that is running and not passed: they neither advance nor summon. PrepareNextGate is what
  // clears the flags.
  EXPECT_TRUE(spawner->aRoutineHasStarted);
  EXPECT_FALSE(spawner->checkpointPassed);
}

// The expected spawn calls of one checkpoint, in order, for an area with or without big enemies.
struct BigRun {
  bool big;
  std::vector<std::string> spawns;
};

class BigEnemies : public Spawner, public ::testing::WithParamInterface<BigRun> {};

TEST_P(BigEnemies, AreCalledOnlyInAreasThatHaveThemAndTheWaitsStay) {
  Build();
  // Set before Begin, as a property of the area and not of the moment.
  spawner->isThereBigGuy = GetParam().big;
  Begin();
  MatchInfo::currentGate = 4;
  spawner->SummonCheckpoint02();
  // The last step is due at 18 s, so this ends just after it.
  Run(18.1f);
  EXPECT_EQ(Spawns(), GetParam().spawns);
  const std::vector<double> t = SpawnTimes();
  ASSERT_GE(t.size(), 4u);
  EXPECT_NEAR(t[1] - t[0], 5, 2 * kDt);
  EXPECT_NEAR(t[2] - t[0], 10, 2 * kDt);
  // The fourth spawn falls at 18 s in both areas: leaving the big enemy out must not shorten the
  // wait in front of it.
  EXPECT_NEAR(t[3] - t[0], 18, 2 * kDt);
  EXPECT_TRUE(spawner->checkpointPassed);
}

// The lists differ by the one SpawnBigGate2 call, which comes ahead of the final Spawn1Gate2.
INSTANTIATE_TEST_SUITE_P(
    Areas, BigEnemies,
    ::testing::Values(BigRun{false, {"Spawn2Gate1", "Spawn1Gate2", "Spawn2Gate3", "Spawn1Gate2"}},
                      BigRun{true,
                             {"Spawn2Gate1", "Spawn1Gate2", "Spawn2Gate3", "SpawnBigGate2",
                              "Spawn1Gate2"}}),
    [](const auto& info) { return info.param.big ? "WithBigEnemy" : "WithoutBigEnemy"; });

// The points are kept as JSON because a spawn that found no free point records null instead of a
// name.
std::vector<gb::Json> Points(const gb::TraceCapture& trace) {
  std::vector<gb::Json> out;
  for (const gb::Json& line : trace.Of("spawn"))
    out.push_back(line["point"]);
  return out;
}

struct Pair {
  const char* name;
  float apart;  // seconds between the two calls
};

class OnePlace : public Spawner, public ::testing::WithParamInterface<Pair> {};

// Both calls go to place 1. The second must take the next point, whether the first is merely
// reserved by an effect or already has an enemy standing on it.
TEST_P(OnePlace, ServesTwoCallsInOrderAtTwoPoints) {
  Fighting();
  ASSERT_TRUE(Call(*spawner, "Spawn1Gate1"));
  Run(GetParam().apart);
  ASSERT_TRUE(Call(*spawner, "Spawn2Gate1"));
  EXPECT_EQ(Points(trace), (std::vector<gb::Json>{"SpawnPlace01", "SpawnPlace01/Point02"}))
      << "a picked point stays taken until its effect has placed the enemy";
  // Long enough for both effects to place their enemies, even when the second call came last.
  Run(1.2f);
  EXPECT_EQ(Enemies(), 2);
}

// An effect has placed its enemy by 0.6 s. Gaps of 0 and 0.3 s therefore test the reservation, and
// 0.8 s tests the enemy itself.
INSTANTIATE_TEST_SUITE_P(Timings, OnePlace,
                         ::testing::Values(Pair{"SameTick", 0}, Pair{"AFewTicksApart", 0.3f},
                                           Pair{"AfterThePlacing", 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawner, AnEffectPlacesItsEnemyAtItsPointAndGoes) {
  Fighting();
  Log log;
  ASSERT_TRUE(Call(*spawner, "SpawnBigGate3"));
  // The call creates only the effect; the enemy follows while the effect plays.
  ASSERT_EQ(Enemies(), 0);
  Run(0.6f);
  ASSERT_EQ(Enemies(), 1);
  const gb::Vec3 at = world().FindObjectOfType<EnemyTag>()->transform().position();
  EXPECT_NEAR(at.x, 60, 0.01);
  // 1.1 s after the call the effect must have removed itself, leaving the enemy behind.
  Run(0.5f);
  EXPECT_EQ(log.Count("Spawner destruction called"), 1);
  EXPECT_FALSE(world().Find("BigSpawnEffect"));
  EXPECT_EQ(trace.Of("create").front()["template"], "waves/spawn_effect_big");
}

TEST_F(Spawner, APlaceWithNoFreePointPlacesNothingAndTheRoutineGoesOn) {
  Fighting();
  // Blockers on the enemies' layer over the three points of place 1.
  for (float x : {20.0f, 25.0f, 30.0f}) {
    gb::GameObject& block = world().CreateObject("Block");
    // The layer is looked up by name in the project, so the blockers count as enemies for the test
    // of a free point.
    block.SetLayer(content.project().LayerByName("Enemy"));
    block.transform().SetPosition({x, 0, 0});
    block.AddComponent<gb::BoxCollider2D>()->size = {1, 1};
  }
  Call(*spawner, "Spawn1Gate2");  // a successful pick elsewhere first
  Frame();
  spawner->SummonCheckpoint01();
  // The failed pick is still recorded, with null as its point.
  EXPECT_EQ(Points(trace).back(), nullptr);
  EXPECT_TRUE(places[0]->weGotPosition == false);
  // places is counted from 0, so this is place 1, which never had a successful pick. Place 2 keeps
  // the point from the call made before, its own object.
  EXPECT_FALSE(places[0]->assignedPosition) << "a failed pick leaves the point as it was";
  EXPECT_EQ(places[1]->assignedPosition.get(), &places[1]->gameObject());
  // Just past the routine's second step at 4 s, which must come although the first step placed
  // nothing.
  Run(4.05f);
  EXPECT_EQ(Spawns(), (std::vector<std::string>{"Spawn1Gate2", "Spawn1Gate1", "Spawn1Gate2"}));
  EXPECT_EQ(Points(trace).back(), "SpawnPlace02/Point02") << "the first enemy still stands there";
}

// Goes through three gates in a row to check what is reset, what grows and what is carried over
// from one gate to the next.
TEST_F(Spawner, IsReArmedAfterAGateWithAQuarterMoreAndKeepsKillsMadeAfterTheOpening) {
  Fighting();
  spawner->gateWaveCounter = 2;
  std::vector<int> maxima;
  for (int gate = 0; gate < 3; ++gate) {
    // The 12 above the maximum belong to the gate being opened and must not count towards the next
    // one.
    spawner->gateProgress = spawner->gateMaxValue + 12;
    Frame();
    ASSERT_TRUE(spawner->openGateCalled);
    if (gate == 1) {
      match->ChipGet(0);  // a shot in flight lands during the gate sequence
      match->ChipGet(0);
    }
    spawner->PrepareNextGate();
    EXPECT_FALSE(spawner->openGateCalled);
    EXPECT_FALSE(spawner->aRoutineHasStarted);
    EXPECT_FALSE(spawner->checkpointPassed);
    // Progress earned after the opening is kept: the two chips of the second round leave 8, while
    // the other rounds start from 0.
    EXPECT_EQ(spawner->gateProgress, gate == 1 ? 8 : 0);
    if (gate == 1) {
      const gb::Json paid = trace.Of("chips").back();
      EXPECT_EQ(paid["amount"], 8);
      EXPECT_EQ(paid["total"], match->chips);
    }
    maxima.push_back(spawner->gateMaxValue);
    // Undoes the carried progress and the event flag raised by the opening, so each round starts
    // from the same state.
    spawner->gateProgress = 0;
    MatchInfo::eventIsOn = false;
  }
  // Each maximum is a quarter more than the last, cut to a whole number: 100 gives 125, then 156
  // from 156.25, then 195.
  EXPECT_EQ(maxima, (std::vector<int>{125, 156, 195}));
  EXPECT_EQ(spawner->gateWaveCounter, 2) << "the checkpoint index goes on into the next gate";
}

// A value just outside the range of a field and the nearest allowed value that must replace it.
struct Setting {
  const char* name;
  const char* field;
  int value;
  int clamped;
};

class BadSettings : public Spawner, public ::testing::WithParamInterface<Setting> {};

// Returns a reference, so the same function serves for writing the bad value and reading the
// clamped one. Any name other than the first two means gateMaxValue.
int& FieldOf(EnemySpawnSys& s, const std::string& field) {
  return field == "factor"            ? s.factor
         : field == "gateWaveCounter" ? s.gateWaveCounter
                                      : s.gateMaxValue;
}

TEST_P(BadSettings, AreNamedAndClampedAtCreation) {
  const Setting& c = GetParam();
  Build();
  FieldOf(*spawner, c.field) = c.value;
  // Asked before Begin, while the bad value is still in place; Begin reports it and clamps it.
  const std::vector<std::string> problems = spawner->SettingsProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].starts_with(std::string(c.field) + " " + std::to_string(c.value)));
  Log log;
  Begin();
  int lines = 0;
  // Counts the spawner's own lines to show that the valid settings are not reported as well.
  for (const gb::LogLine& l : log.lines())
    lines += l.text.starts_with("EnemySpawnSys on 'Match': ") ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("EnemySpawnSys on 'Match': " + problems[0]));
  EXPECT_EQ(FieldOf(*spawner, c.field), c.clamped);
  // Clamping must leave values that pass the same check.
  EXPECT_TRUE(spawner->SettingsProblems().empty());
}

// Together the cases show the ranges: factor from 1 to 3, gateWaveCounter from 0 to 4, and
// gateMaxValue from 1 up.
INSTANTIATE_TEST_SUITE_P(Table, BadSettings,
                         ::testing::Values(Setting{"FactorZero", "factor", 0, 1},
                                           Setting{"FactorFour", "factor", 4, 3},
                                           Setting{"CounterBelow", "gateWaveCounter", -1, 0},
                                           Setting{"CounterAbove", "gateWaveCounter", 5, 4},
                                           Setting{"MaxZero", "gateMaxValue", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnerSettings, TheContentCheckNamesEachBadOneWithFileAndObject) {
  namespace fs = std::filesystem;
  // The process number keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("gb_waves_cc_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": ["A"]})";
  // A counter of 4 is the highest allowed, so two problems are expected from three fields.
  std::ofstream(dir / "scenes/A.json") << R"({"version": 1, "objects": [{"name": "Match",
      "components": [{"type": "EnemySpawnSys",
                      "fields": {"factor": 5, "gateWaveCounter": 4, "gateMaxValue": 0}}]}]})";
  const std::vector<gb::LoadError> errors = gb::CheckContent(dir.string());
  // Removed before the checks, so a failing assertion does not leave the directory behind.
  fs::remove_all(dir);
  std::vector<std::string> found;
  for (const gb::LoadError& e : errors)
    found.push_back(e.ToString());
  // An assertion, because the checks below index both entries.
  ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
  EXPECT_NE(found[0].find("A.json: Match: EnemySpawnSys: factor 5 is outside 1 to 3"),
            std::string::npos)
      << found[0];
  EXPECT_NE(found[1].find("EnemySpawnSys: gateMaxValue 0 is below 1"), std::string::npos)
      << found[1];
}

TEST_F(Spawner, ADeadEnemyThatIsNeverRemovedGoesAfterAFewSeconds) {
  Fighting();
  MatchInfo::eventIsOn = true;  // no checkpoint spawns meanwhile
  gb::GameObject* enemy = world().Instantiate(Template("waves/stand_in_enemy"), {-10, 0, 0});
  Frame();
  // Health is set to zero directly, so nothing else takes the enemy off the field and the spawner
  // has to do it.
  enemy->GetComponent<Life_Attributes>()->hP = 0;
  Log log;
  // The limit is 4 s: the enemy is still there at 3.9 s and gone at 4.1 s. Without it, one stuck
  // enemy would keep the field from ever being clear.
  Run(3.9f);
  EXPECT_EQ(Enemies(), 1);
  Run(0.2f);
  EXPECT_EQ(Enemies(), 0);
  EXPECT_TRUE(log.Contains("was still on the field 4"));
}

}  // namespace
