// The 45 checkpoint schedules as the spawner reads them.
#include "waves/wave_schedules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int BigCalls(const WaveSchedule& s) {
  int n = 0;
  for (const ScheduleStep& step : s.steps)
    for (const SpawnCall& call : step.calls)
      n += call.big() ? 1 : 0;
  return n;
}

TEST(WaveSchedules, EveryFactorGateGroupAndCheckpointHasOneNamedRowThatReads) {
  const std::vector<WaveSchedule>& all = WaveSchedules();
  ASSERT_EQ(all.size(), 45u);
  std::set<std::string> names;
  // Three factors, three gate groups and five checkpoints make 3 * 3 * 5 = 45 lookups. As the
  // table has 45 rows and the lookups must yield 45 different names, no row can be a duplicate or
  // lie outside this grid.
  for (int f = 1; f <= 3; ++f) {
    for (int g : {1, 2, 4}) {
      for (int c = 1; c <= 5; ++c) {
        const WaveSchedule* s = FindWaveSchedule(WaveScheduleName(f, g, c));
        // An assertion, not an expectation: the lines below dereference the pointer, so a missing
        // row has to end the test here.
        ASSERT_TRUE(s) << WaveScheduleName(f, g, c);
        EXPECT_EQ(s->factor, f);
        EXPECT_EQ(s->gateGroup, g);
        EXPECT_EQ(s->checkpoint, c);
        EXPECT_GE(s->steps.size(), 2u) << s->name;
        EXPECT_LE(s->steps.size(), 9u) << s->name;
        EXPECT_EQ(s->steps.back().wait, 0) << s->name << ": the last step has no wait";
        names.insert(s->name);
      }
    }
  }
  EXPECT_EQ(names.size(), 45u);
  EXPECT_EQ(WaveScheduleName(1, 2, 3), "Factor1Gate02Check03");
  EXPECT_FALSE(FindWaveSchedule("Factor1Gate03Check01")) << "the third gate has no group";
}

TEST(WaveSchedules, KeepTheRemarksOfTheTable) {
  std::set<std::string> withBig, endingEmpty, withSeven;
  std::set<float> waits;
  for (const WaveSchedule& s : WaveSchedules()) {
    if (BigCalls(s) > 0) {
      withBig.insert(s.name);
      EXPECT_EQ(s.gateGroup, 4) << s.name << ": big enemies come only in gate group 04";
    }
    if (s.steps.back().calls.empty())
      endingEmpty.insert(s.name);
    // The loop stops one short of the last step, whose wait is 0, so 0 does not turn up among the
    // waits gathered.
    for (size_t i = 0; i + 1 < s.steps.size(); ++i) {
      waits.insert(s.steps[i].wait);
      if (s.steps[i].wait == 7)
        withSeven.insert(s.name);
      EXPECT_FALSE(s.steps[i].calls.empty()) << s.name << ": only a last step may be empty";
    }
  }
  // This counts schedules, not calls: a row with several big enemies still adds one name.
  EXPECT_EQ(withBig.size(), 8u);
  EXPECT_EQ(endingEmpty, (std::set<std::string>{"Factor1Gate02Check03", "Factor2Gate02Check03",
                                                "Factor3Gate02Check03"}));
  EXPECT_EQ(withSeven, (std::set<std::string>{"Factor3Gate02Check04"}));
  // The set compares floats exactly, so a wait read from the table must be the very float that the
  // literal 0.8f gives.
  EXPECT_EQ(waits, (std::set<float>{0.8f, 1, 2, 3, 4, 5, 7, 8}));
}

TEST(WaveSchedules, ARowReadsAsCallsInOrderWithTheirWaits) {
  const WaveSchedule& s = *FindWaveSchedule("Factor2Gate04Check05");
  ASSERT_EQ(s.steps.size(), 3u);
  const std::vector<SpawnCall>& first = s.steps[0].calls;
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].enemy, 2);
  EXPECT_EQ(first[0].place, 3);
  EXPECT_TRUE(first[1].big());
  EXPECT_EQ(first[1].place, 1);
  EXPECT_EQ(first[2].enemy, 1);
  EXPECT_EQ(first[2].place, 1);
  EXPECT_EQ(s.steps[0].wait, 3);
  EXPECT_EQ(s.steps[1].calls.size(), 2u);
  EXPECT_EQ(s.steps[2].calls[0].enemy, 3);
}

TEST(WaveSchedules, TheNotationRefusesRowsThatDoNotFit) {
  // Among the refused rows are an empty one, a wait with no step after it, two calls with neither
  // a plus nor a wait between them, enemy and place numbers out of range, a wait of zero, a wait
  // without its unit, and a dash anywhere but alone in the last step.
  for (const char* bad :
       {"", "e1p1 (4 s)", "e1p1 e1p2", "e1p1 + (4 s) e1p2", "e4p1", "e1p0", "Bp2 + e1p1",
        "e1p1 (0 s) e1p2", "e1p1 (4) e1p2", "— (3 s) e1p1", "e1p1 + — ", "+ e1p1", "x"}) {
    // Both are made anew for each row, so a message left by an earlier row cannot satisfy the
    // check that this one explains itself.
    std::vector<ScheduleStep> steps;
    std::string error;
    EXPECT_FALSE(ParseScheduleSteps(bad, steps, error)) << "'" << bad << "'";
    EXPECT_FALSE(error.empty());
  }
  std::vector<ScheduleStep> steps;
  std::string error;
  // The accepted counterpart: a plus joins calls into one step, a wait in brackets ends the step,
  // and a lone dash at the end reads as a last step without calls.
  EXPECT_TRUE(ParseScheduleSteps("e1p1 + Bp3? (0.8 s) -", steps, error)) << error;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FLOAT_EQ(steps[0].wait, 0.8f);
  EXPECT_TRUE(steps[1].calls.empty());
}

}  // namespace
