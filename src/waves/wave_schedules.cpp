/*
 * Holds the checkpoint schedules as a compact text table and turns it into step lists that are
 * looked up by name. The first call of WaveSchedules, direct or through FindWaveSchedule, builds
 * the list: BuildSchedules names each row and hands its text to ParseScheduleSteps, whose
 * StepReader walks it once from left to right. A row that does not parse is logged and stays in
 * the list with the steps read before the error. The list is then kept for the rest of the
 * program, so later lookups parse nothing.
 */
#include "waves/wave_schedules.h"

#include <cstdio>

#include "engine/core/std_compat.h"
#include "engine/log.h"

namespace {

struct Row {
  int factor;
  int gateGroup;
  int checkpoint;
  const char* steps;
};

// Read side by side with the design table: eKpP is Spawn{K}Gate{P}, BpP? is SpawnBigGate{P}
// made only when the area has a big enemy, "+" joins the calls of one step in call order,
// "(N s)" is the wait after a step, "—" a last step without spawn calls.
constexpr Row kRows[] = {
    {1, 1, 1, "e1p1 (4 s) e1p2 (8 s) e1p3"},
    {1, 1, 2, "e2p1 (5 s) e2p3 (5 s) e2p2 (8 s) e1p2"},
    {1, 1, 3, "e1p1 (1 s) e1p3 (0.8 s) e1p2 (3 s) e1p1 + e1p2"},
    {1, 1, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2"},
    {1, 1, 5, "e2p3 (1 s) e2p1 (0.8 s) e1p3 (3 s) e1p3 + e1p2"},
    {1, 2, 1, "e1p1 (4 s) e1p2 (5 s) e2p1 (8 s) e1p3"},
    {1, 2, 2, "e2p1 (5 s) e1p2 (5 s) e2p3 (8 s) e1p2"},
    {1, 2, 3, "e1p1 + e1p2 (1 s) e1p3 (3 s) e1p2 + e2p1 (3 s) —"},
    {1, 2, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2"},
    {1, 2, 5, "e2p3 + e1p1 (3 s) e1p3 + e1p2"},
    {1, 4, 1, "e1p1 (4 s) e1p2 (5 s) e2p1 (8 s) e1p3 + e3p2"},
    {1, 4, 2, "e2p1 (5 s) e1p2 (5 s) e2p3 (8 s) Bp2? + e1p2"},
    {1, 4, 3, "e1p1 + e1p2 (1 s) e1p3 (3 s) e1p2 + e2p1 (3 s) e3p3"},
    {1, 4, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2"},
    {1, 4, 5, "e2p3 + e1p1 + Bp1? (3 s) e1p3 + e1p2 (3 s) e3p1"},
    {2, 1, 1, "e1p1 (1 s) e2p1 + e1p2 (1 s) e2p1 (4 s) e1p2 + e2p1 (8 s) e1p3"},
    {2, 1, 2, "e2p1 (5 s) e2p3 + e2p1 (4 s) e1p2 (5 s) e2p2 (8 s) e1p2"},
    {2, 1, 3, "e1p1 (1 s) e1p3 (0.8 s) e1p2 (3 s) e1p2"},
    {2, 1, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 (1 s) e2p1 (1 s) e2p1"},
    {2, 1, 5, "e2p3 (1 s) e2p1 (0.8 s) e1p3 (3 s) e1p3 (1 s) e2p1 (1 s) e2p1 + e1p2"},
    {2, 2, 1, "e1p1 (4 s) e1p2 (5 s) e1p3 (0.8 s) e1p3 (3 s) e1p3 (1 s) e2p1 (8 s) e1p3"},
    {2, 2, 2,
     "e2p2 (5 s) e1p2 + e1p1 (5 s) e1p3 (0.8 s) e1p2 (3 s) e1p3 (1 s) e2p1 (5 s) e2p3 (8 s) "
     "e1p2"},
    {2, 2, 3,
     "e1p3 (1 s) e1p3 (5 s) e1p3 (0.8 s) e1p2 (3 s) e1p3 (1 s) e2p1 (3 s) e1p2 + e2p1 (3 s) —"},
    {2, 2, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 (5 s) e1p3 (0.8 s) e1p3 (3 s) e1p3 (1 s) e2p1 + e1p2"},
    {2, 2, 5,
     "e2p3 + e1p2 (5 s) e1p3 (0.8 s) e1p3 + e1p2 (3 s) e1p3 (1 s) e2p1 + e1p1 (3 s) e1p3 + "
     "e1p2"},
    {2, 4, 1,
     "e1p1 (4 s) e1p2 (5 s) e2p1 + e3p2 (5 s) e1p3 (0.8 s) e1p3 + e1p2 (3 s) e1p3 (1 s) e2p1 "
     "(8 s) e1p3 + e3p2"},
    {2, 4, 2,
     "e2p1 (5 s) e1p2 (5 s) e3p3 + e1p2 (5 s) e1p3 (0.8 s) e1p3 + e1p2 (3 s) e1p3 (1 s) e2p1 + "
     "e2p2 + e2p3 (1 s) e2p1 + e2p2 + e2p3 (8 s) e1p2 + e2p3 + e1p1"},
    {2, 4, 3, "e1p1 + e1p2 (1 s) e1p3 (3 s) e1p2 + Bp3? + e2p1 (3 s) e3p3"},
    {2, 4, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2"},
    {2, 4, 5, "e2p3 + Bp1? + e1p1 (3 s) e1p3 + e1p2 (3 s) e3p1"},
    {3, 1, 1, "e1p1 + e2p2 (4 s) e2p1 (4 s) e1p2 (8 s) e1p3 + e1p2 (8 s) e1p3"},
    {3, 1, 2, "e2p1 (5 s) e2p3 (5 s) e2p2 (2 s) e1p2 (2 s) e2p2 (8 s) e1p2"},
    {3, 1, 3, "e1p1 (1 s) e1p3 (0.8 s) e1p2 (1 s) e1p1 + e1p3 (0.8 s) e1p2 (3 s) e1p1 + e1p2"},
    {3, 1, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2 (1 s) e1p1 + e1p3 (0.8 s) e3p2 + e1p2"},
    {3, 1, 5, "e2p3 (1 s) e2p1 (0.8 s) e1p3 (3 s) e1p3 + e1p2"},
    {3, 2, 1, "e1p1 (4 s) e1p2 (5 s) e1p2 (5 s) e1p1 (8 s) e1p3 + e2p1 (2 s) e1p3"},
    {3, 2, 2, "e2p1 (5 s) e1p2 (5 s) e1p2 (5 s) e3p1 (8 s) e1p3 + e2p3 (8 s) e1p2"},
    {3, 2, 3, "e3p3 + e1p2 (1 s) e1p3 + e1p2 (5 s) e2p1 (8 s) e1p3 (3 s) e1p2 + e2p1 (3 s) —"},
    {3, 2, 4, "e3p3 (0.8 s) e3p3 (7 s) e3p3 + e3p2"},
    {3, 2, 5,
     "e2p3 + e1p2 (5 s) e2p1 + e1p3 + e1p2 (1 s) e2p1 + e1p3 + e1p2 (1 s) e1p3 + e1p2 (8 s) "
     "e1p3 + e1p1 (3 s) e1p3 + e1p2"},
    {3, 4, 1, "e1p1 (4 s) e1p2 + Bp3? (5 s) e2p1 (8 s) e1p3 + e3p2"},
    {3, 4, 2, "e2p1 (5 s) e1p2 (5 s) e2p3 (8 s) Bp2? + e1p2"},
    {3, 4, 3, "e1p1 + e1p2 (1 s) e1p3 (3 s) e1p2 + e2p1 + Bp1? (3 s) e3p3"},
    {3, 4, 4, "e2p3 (0.8 s) e2p3 (3 s) e1p3 + e1p2"},
    {3, 4, 5, "e2p3 + e1p1 + Bp1? (3 s) e1p3 + e1p2 (3 s) e3p1"},
};

// Three bytes in UTF-8, which Take compares and skips as one token; the rows' text must be stored
// as UTF-8 too for the match to work.
constexpr std::string_view kDash = "\xE2\x80\x94";  // the table's dash, "—"

// Reads one row in a single pass. A reader serves for one Read, since nothing sets m_at back to
// the start of the text.
class StepReader {
 public:
  explicit StepReader(std::string_view text) : m_text(text) {}

  // A step is stored once its wait is read, the last one at the end of the text: "e1p1 (4 s) e1p2
  // + e1p3" gives {e1p1, wait 4} and {e1p2, e1p3, wait 0}. On success `error` is left untouched.
  bool Read(std::vector<ScheduleStep>& out, std::string& error) {
    out.clear();
    ScheduleStep step;
    bool wantCall = true;  // at the start of a step, or after a "+"
    bool emptyStep = false;
    while (SkipSpaces()) {
      if (Take("+")) {
        if (wantCall || emptyStep)
          return Fail("a '+' must join two calls", error);
        wantCall = true;
      } else if (Take("(")) {
        // wantCall is also true after a "+", so "e1p1 + (4 s)" fails here just like a row that
        // opens with a wait.
        if (wantCall && !emptyStep)
          return Fail("a wait must follow a call", error);
        if (emptyStep)
          return Fail("only the last step may have no calls", error);
        if (!Wait(step.wait, error))
          return false;
        out.push_back(std::move(step));
        // A move leaves the old wait in `step`; without this reset the last step, which reads no
        // wait, would inherit it.
        step = {};
        wantCall = true;
      } else if (Take(kDash) || Take("-")) {
        // wantCall alone is not enough: it is true after "e1p1 +" as well, where the step already
        // has a call.
        if (!wantCall || !step.calls.empty())
          return Fail("a dash stands for a whole step", error);
        emptyStep = true;
        // Lets the row end after the dash, while whatever else follows it fails in one of the
        // branches.
        wantCall = false;
      } else {
        if (!wantCall)
          return Fail("two calls need a '+' between them", error);
        SpawnCall call;
        if (!Call(call, error))
          return false;
        step.calls.push_back(call);
        wantCall = false;
      }
    }
    // Catches an empty text, a trailing "+" and a row that ends in a wait.
    if (wantCall)
      return Fail("the row must end with a last step", error);
    out.push_back(std::move(step));
    return true;
  }

 private:
  bool SkipSpaces() {
    while (m_at < m_text.size() && m_text[m_at] == ' ')
      ++m_at;
    return m_at < m_text.size();
  }
  bool Take(std::string_view token) {
    if (m_text.substr(m_at, token.size()) != token)
      return false;
    m_at += token.size();
    return true;
  }
  bool Digit(int& out) {
    if (m_at >= m_text.size() || m_text[m_at] < '1' || m_text[m_at] > '3')
      return false;
    out = m_text[m_at++] - '0';
    return true;
  }
  // A partial match has moved m_at, as the "e" of "e4p1" does, so it is put back before the second
  // form and before the error, which then points at the start of the call. Numbers are single
  // digits: "e1p12" yields e1p1, and the stray 2 fails in Read.
  bool Call(SpawnCall& call, std::string& error) {
    const auto start = m_at;
    if (Take("e") && Digit(call.enemy) && Take("p") && Digit(call.place))
      return true;
    m_at = start;
    if (Take("Bp") && Digit(call.place) && Take("?")) {
      call.enemy = 0;
      return true;
    }
    m_at = start;
    return Fail("expected eKpP or BpP? (K and P 1 to 3)", error);
  }
  bool Wait(float& seconds, std::string& error) {
    SkipSpaces();
    const char* first = m_text.data() + m_at;
    const auto [end, ec] = gb::FromChars(first, m_text.data() + m_text.size(), seconds);
    // Written as !(seconds > 0) so that NaN is refused along with zero and negative values.
    if (ec != std::errc() || !(seconds > 0))
      return Fail("expected a wait in seconds, \"(4 s)\"", error);
    m_at += static_cast<size_t>(end - first);
    SkipSpaces();
    if (!Take("s") || (SkipSpaces(), !Take(")")))
      return Fail("a wait reads \"(N s)\"", error);
    return true;
  }
  // Returns false so that a caller can report and leave in one statement. The position counts
  // bytes from 1: in "e1p1 e1p2" the second call is reported at character 6.
  bool Fail(const std::string& what, std::string& error) const {
    error =
        what + " at character " + std::to_string(m_at + 1) + " of \"" + std::string(m_text) + "\"";
    return false;
  }

  // Borrowed, not copied: the text must outlive the reader.
  std::string_view m_text;
  // Stays within 0..m_text.size(); past the end, substr in Take would throw.
  std::string_view::size_type m_at = 0;
};

std::vector<WaveSchedule> BuildSchedules() {
  std::vector<WaveSchedule> out;
  for (const Row& row : kRows) {
    WaveSchedule s;
    s.factor = row.factor;
    s.gateGroup = row.gateGroup;
    s.checkpoint = row.checkpoint;
    s.name = WaveScheduleName(row.factor, row.gateGroup, row.checkpoint);
    std::string error;
    if (!ParseScheduleSteps(row.steps, s.steps, error))
      gb::Log::Error("Wave schedule " + s.name + ": " + error);  // a test reads every row
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

bool ParseScheduleSteps(std::string_view text, std::vector<ScheduleStep>& out, std::string& error) {
  return StepReader(text).Read(out, error);
}

std::string WaveScheduleName(int factor, int gateGroup, int checkpoint) {
  char name[40];
  // %02d pads gate and checkpoint to two digits: 2, 4, 5 gives "Factor2Gate04Check05". Lookups
  // compare the whole name, so the format must not change on one side alone.
  std::snprintf(name, sizeof name, "Factor%dGate%02dCheck%02d", factor, gateGroup, checkpoint);
  return name;
}

// Built on the first call and constant afterwards, so the pointers FindWaveSchedule returns into
// it stay valid until the program ends.
const std::vector<WaveSchedule>& WaveSchedules() {
  static const std::vector<WaveSchedule> schedules = BuildSchedules();
  return schedules;
}

// Compares exactly, padding and case included. "Factor1Gate03Check01" finds nothing, because the
// rows have gate groups 1, 2 and 4.
const WaveSchedule* FindWaveSchedule(std::string_view name) {
  for (const WaveSchedule& s : WaveSchedules())
    if (s.name == name)
      return &s;
  return nullptr;
}
