#pragma once
// The 45 checkpoint schedules of the wave spawner: one row per difficulty factor, gate group and
// checkpoint, each an ordered list of steps of spawn calls and waits. They are the level design
// of the fighting and part of the program; the spawner registers each row as a routine by name.
#include <string>
#include <string_view>
#include <vector>

/// One call of a spawn operation: enemy template 1..3 (or the big enemy) at spawn place 1..3.
struct SpawnCall {
  /// 1..3 for `enemy1`..`enemy3`; 0 for the big enemy, whose call is made only in areas that
  /// have one (`isThereBigGuy`).
  int enemy = 1;
  int place = 1;
  bool big() const { return enemy == 0; }
};

struct ScheduleStep {
  /// Made in order within one frame tick; the earlier call is served first by its place.
  std::vector<SpawnCall> calls;
  /// Seconds of game time after the step; the last step has none.
  float wait = 0;
};

struct WaveSchedule {
  int factor = 1;
  /// 1 for gate 1, 2 for gates 2 and 3, 4 for gate 4.
  int gateGroup = 1;
  int checkpoint = 1;
  /// "Factor{f}Gate{GG}Check{cc}".
  std::string name;
  std::vector<ScheduleStep> steps;
};

/// The 45 rows, in table order (factor, gate group, checkpoint).
const std::vector<WaveSchedule>& WaveSchedules();
/// A row by its routine name; nullptr when there is none.
const WaveSchedule* FindWaveSchedule(std::string_view name);
/// "Factor1Gate02Check03".
std::string WaveScheduleName(int factor, int gateGroup, int checkpoint);

/// Reads a row of steps in the table's notation: "e1p1 (4 s) e2p3 + Bp1? (0.8 s) —" (eKpP is
/// enemy K at place P, BpP? the big enemy at place P when the area has one, a plus joins the
/// calls of a step, a duration in parentheses is the wait after a step, a dash a last step
/// without calls). False with `error` set when the text does not fit.
bool ParseScheduleSteps(std::string_view text, std::vector<ScheduleStep>& out, std::string& error);
