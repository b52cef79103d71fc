/*
 * Runs the bot through a campaign and keeps its record by comparing each frame with the one
 * before. PlayCampaign feeds the input, advances the world and then calls Campaign::Watch, which
 * notices matches starting and ending and passes every frame to the economy count. A finished
 * match is stored, written out and checked against the goal and the attempts allowed. Once Stop
 * has set the result, Watch does nothing more and the loop ends.
 */
#include "bot/campaign.h"

#include <algorithm>
#include <cstdio>

#include "bot/autoplay.h"
#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "hero/player_movement.h"
#include "match/match_info.h"
#include "menus/data_displayer.h"
#include "progress/player.h"

namespace gb {
namespace {

constexpr const char* kEndingScene = "Ending";
// Game seconds played on after the campaign is done; with a `dt` of 0.02 that is 200 frames.
constexpr float kSaveWait = 4;

std::string Clock(double seconds) {
  // Rounds to the nearest second: 59.6 gives 1:00, and 3725.4 gives 1:02:05.
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

// Works on net changes between calls, so it has to run every frame: 50 gold earned and 30 spent
// between two calls show as 20 in and nothing spent.
void EconomyWatch::Watch(long long frame) {
  if (!m_started) {
    m_started = true;
    // There is no earlier frame to compare with, so what is held at the start counts as income.
    m_economy.goldIn = std::max(0, Player::gold);
    m_economy.moonstonesIn = std::max(0, Player::moonstone);
  } else {
    const int dg = Player::gold - m_gold;
    if (dg > 0)
      m_economy.goldIn += dg;
    else
      m_economy.goldSpent -= dg;
    // A fall makes `dm` negative, so subtracting it adds to what was spent.
    const int dm = Player::moonstone - m_moonstones;
    if (dm > 0)
      m_economy.moonstonesIn += dm;
    else
      m_economy.moonstonesSpent -= dm;
  }
  m_gold = Player::gold;
  m_moonstones = Player::moonstone;
  for (int i = 0; i < kTracks; ++i) {
    // Tracks are numbered from 1, the array from 0.
    const UpgradeTrack t = TrackOf(i + 1);
    Track& w = m_tracks[static_cast<size_t>(i)];
    // A level gained since the last frame: which of the two was in hand last.
    if (w.level >= 0 && t.level > w.level) {
      ++m_economy.upgrades;
      // The later of the two frames names what was missing: medallions in hand since frame 100 and
      // gold since 250 means it waited for gold. This must come before the update below, which
      // already looks at the next level's price.
      if (w.goldSince > w.medallionsSince)
        ++m_economy.waitedForGold;
      else if (w.medallionsSince > w.goldSince)
        ++m_economy.waitedForMedallions;
      else
        ++m_economy.bothAtOnce;
      w.medallionsSince = w.goldSince = -1;
    }
    // A level of -1 marks a track not read yet, so levels held at the start are not counted as
    // upgrades.
    w.level = t.level;
    const bool medallions = t.medallionsInHand >= t.medallionsToLevel;
    const bool gold = Player::gold >= t.goldToLevel;
    // Keeps the first frame of an unbroken stretch with enough in hand. Falling short again, as
    // when another track takes the gold, sets it back to -1 and the wait starts over.
    w.medallionsSince = !medallions ? -1 : w.medallionsSince < 0 ? frame : w.medallionsSince;
    w.goldSince = !gold ? -1 : w.goldSince < 0 ? frame : w.goldSince;
  }
}

std::string EconomyWatch::Summary() const {
  const Economy& e = m_economy;
  // Adding half the divisor rounds to the nearest percent: 464 of 518 gives 46659 / 518 = 90,
  // where plain division would give 89. With no income the share is 0.
  const long long spentShare = e.goldIn > 0 ? (100 * e.goldSpent + e.goldIn / 2) / e.goldIn : 0;
  const int goldShare = e.upgrades > 0 ? (100 * e.waitedForGold + e.upgrades / 2) / e.upgrades : 0;
  return "economy: gold " + std::to_string(e.goldIn) + " in (the new game's among it), " +
         std::to_string(e.goldSpent) + " spent (" + std::to_string(spentShare) + " %); " +
         std::to_string(e.upgrades) + " upgrades, " + std::to_string(e.waitedForGold) +
         " waited for gold (" + std::to_string(goldShare) + " %), " +
         std::to_string(e.waitedForMedallions) + " for medallions, " +
         std::to_string(e.bothAtOnce) + " for both at once; moonstones " +
         std::to_string(e.moonstonesIn) + " in, " + std::to_string(e.moonstonesSpent) + " spent";
}

Campaign::Campaign(CampaignOptions options, std::ostream* out)
    : m_options(std::move(options)), m_out(out) {}

std::string Campaign::Line(const MatchLine& m) {
  char text[160];
  std::snprintf(text, sizeof text, "%-7s %-8s %6s game time  gold %5d  gates %d  hero deaths %d",
                m.area.c_str(), m.cleared ? "cleared" : "lost", Clock(m.seconds).c_str(), m.gold,
                m.gates, m.heroDeaths);
  return text;
}

void Campaign::Watch(World& world) {
  if (m_done)
    return;
  const double now = world.time().time;
  m_lastTime = now;
  // Counted before the early returns below, since upgrades are bought in the menu, where there is
  // no match.
  m_economy.Watch(m_frame++);
  const MatchInfo* match = world.FindObjectOfType<MatchInfo>();
  // A match is over when its MatchInfo is gone or another scene has loaded. This comes before the
  // test for the ending, so the last match is recorded first.
  if (m_inMatch && (!match || world.sceneName() != m_current.area))
    EndMatch(now);
  if (world.sceneName() == kEndingScene) {
    // With a `stopAfter` area set, the ending is only noted and does not finish the run.
    m_reachedEnding = true;
    if (m_options.stopAfter.empty())
      Stop(true, "the ending reached");
    return;
  }
  if (!match)
    return;
  if (!m_inMatch) {
    StartMatch(world.sceneName(), now);
    // The match tells only how many gates are left, so the opened ones are counted from here: 5 at
    // the start and 3 left make 2.
    m_gatesAtStart = match->gatesToOpen;
  }
  const auto* hero = world.FindObjectOfType<PlayerMovement>();
  const auto* life = hero ? hero->GetComponent<Life_Attributes>() : nullptr;
  const bool alive = life && life->isAlive;
  // Only the change from standing to fallen counts, so a hero lying for many frames is one death.
  // A hero missing from the scene counts as fallen.
  if (m_heroAlive && !alive)
    ++m_current.heroDeaths;
  m_heroAlive = alive;
  m_current.gold = match->gold;
  m_current.gates = std::max(m_current.gates, m_gatesAtStart - match->gatesToOpen);
  // The last gate opened with the hero standing: the area is cleared.
  if (match->gatesToOpen <= 0 && alive)
    m_current.cleared = true;
  if (now > m_options.maxSeconds)
    Stop(false, "out of time in " + m_current.area);
}

void Campaign::StartMatch(const std::string& area, double now) {
  m_inMatch = true;
  // A fresh line sets the gold, gates, deaths and the cleared flag back to their defaults.
  m_current = MatchLine{area};
  m_matchStart = now;
  m_heroAlive = true;
}

void Campaign::EndMatch(double now) {
  m_inMatch = false;
  m_current.seconds = now - m_matchStart;
  m_matches.push_back(m_current);
  // The flush in std::endl shows each match as soon as it ends, which matters in a run of hours.
  if (m_out)
    *m_out << Line(m_current) << std::endl;
  // Counted per area over the whole run. With 5 attempts, losing the fifth match in an area stops
  // the campaign.
  const int tries = ++m_attempts[m_current.area];
  if (m_current.cleared && m_current.area == m_options.stopAfter)
    Stop(true, m_current.area + " cleared");
  else if (!m_current.cleared && tries >= m_options.attempts)
    Stop(false, m_current.area + " not cleared in " + std::to_string(tries) + " matches");
}

void Campaign::Stop(bool passed, const std::string& why) {
  m_done = true;
  m_passed = passed;
  m_why = why;
}

std::string Campaign::Summary() const {
  int cleared = 0;
  double seconds = 0;
  for (const MatchLine& m : m_matches) {
    cleared += m.cleared;
    seconds += m.seconds;
  }
  // A run stopped before its first match ended has no matches to divide by.
  const double mean = m_matches.empty() ? 0 : seconds / static_cast<double>(m_matches.size());
  return "campaign: " + std::to_string(cleared) + " areas cleared in " +
         std::to_string(m_matches.size()) + " matches, " + Clock(seconds) +
         " of match time (a match " + Clock(mean) + " on average), " + Clock(m_lastTime) +
         " in all; " + (m_why.empty() ? "not finished" : m_why) +
         (m_reachedEnding ? "" : "; the ending not reached");
}

int PlayCampaign(World& world, Autoplay& bot, Campaign& campaign, float dt) {
  // The order matters: the input has to be in place before the frame that uses it, and Watch reads
  // the scene that frame left.
  while (!campaign.Done()) {
    bot.Pump(world);
    world.Frame(dt);
    campaign.Watch(world);
  }
  // The menu writes the progress a few seconds after it opens: let it, without the bot, so a
  // run stopped after an area leaves a save that goes on from there.
  for (int i = 0; i < static_cast<int>(kSaveWait / dt); ++i)
    world.Frame(dt);
  return campaign.Passed() ? 0 : 1;
}

}  // namespace gb
