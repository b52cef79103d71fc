#include "app/focus_pause.h"

#include "engine/input/virtual_input.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace gb {
namespace {

const MatchInfo* MatchOf(const World& world) {
  return world.FindObjectOfType<MatchInfo>();
}

}  // namespace

FocusPause::~FocusPause() {
  m_input.Forget(this);
}

bool FocusPause::Resuming(const World& world) {
  const MatchInfo* match = MatchOf(world);
  return match && match->gameIsPaused && world.time().timeScale != 0 && !MatchInfo::eventIsOn;
}

void FocusPause::Lost() {
  if (!m_focused)
    return;
  m_focused = false;
  m_carry = true;
  Ask();
}

void FocusPause::Gained() {
  m_focused = true;
  // Pressed again for the first frame back, if the press made on leaving met a closing board.
  if (m_asked && !m_held)
    Press();
}

void FocusPause::Ask() {
  m_asked = true;
  if (!m_held)
    Press();
}

void FocusPause::Press() {
  const MatchInfo* match = MatchOf(m_world);
  m_pausedAtPress = match && match->gameIsPaused;
  m_held = true;
  m_input.SetButton(this, buttons::Away, true);
}

bool FocusPause::StillToTake() const {
  const MatchInfo* match = MatchOf(m_world);
  if (!match || MatchInfo::eventIsOn)
    return false;  // no match, or a board of its own holds it
  if (match->gameIsPaused && !m_pausedAtPress)
    return false;  // the press opened the pause
  if (match->gameIsPaused && m_world.time().timeScale == 0)
    return false;  // the board stands
  // A press that met the board of a Resume closing did nothing: the next one may take.
  return m_pausedAtPress;
}

void FocusPause::FrameDone() {
  m_carry = false;
  if (!m_held)
    return;
  m_held = false;
  m_input.SetButton(this, buttons::Away, false);
  if (!m_asked)
    return;
  m_asked = StillToTake();
  // While away no frame runs: the press is made again when the focus returns.
  if (m_asked && m_focused)
    Press();
}

}  // namespace gb
