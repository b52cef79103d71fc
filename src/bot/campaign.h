#pragma once
// A campaign run: the autoplay bot plays from the menu through the areas in order, as many
// matches as it needs, and this watcher writes one line per match and a summary. It only
// reads the scene; the bot does all the playing.
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gb {

class Autoplay;
class World;

struct CampaignOptions {
  /// Matches an area may take before the run gives up on it.
  int attempts = 5;
  /// Stop once this area is cleared; empty: play on until the ending.
  std::string stopAfter;
  /// Game time the whole run may take, in seconds.
  double maxSeconds = 6 * 3600;
};

/// One match: the area, whether it was cleared, its game time, the gold it paid, the gates
/// it opened and how often the hero fell.
struct MatchLine {
  std::string area;
  bool cleared = false;
  double seconds = 0;
  int gold = 0;
  int gates = 0;
  int heroDeaths = 0;
};

/// What the campaign did with its gold, moonstones and medallions, read from the progress values
/// frame by frame. An upgrade waited for gold when its medallions were in hand first, for
/// medallions when the gold was; both came at once when one payment (an area's reward) brought
/// the last of each.
struct Economy {
  long long goldIn = 0;  // every rise of the gold held, the new game's gold among it
  long long goldSpent = 0;
  int moonstonesIn = 0;
  int moonstonesSpent = 0;
  int upgrades = 0;
  int waitedForGold = 0;
  int waitedForMedallions = 0;
  int bothAtOnce = 0;
};

/// Follows the progress values between frames and keeps the `Economy` of the run.
class EconomyWatch {
 public:
  static constexpr int kTracks = 5;
  /// Reads the progress values once a frame; `frame` grows by one a call.
  void Watch(long long frame);
  const Economy& economy() const { return m_economy; }
  /// "economy: gold 518 in (...), 464 spent (90 %); 31 upgrades, ..." as the campaign tool
  /// prints it after its summary.
  std::string Summary() const;

 private:
  struct Track {
    int level = -1;
    long long medallionsSince = -1;  // first frame with enough medallions, -1 while short
    long long goldSince = -1;
  };
  Economy m_economy;
  std::array<Track, kTracks> m_tracks;
  bool m_started = false;
  int m_gold = 0;
  int m_moonstones = 0;
};

class Campaign {
 public:
  explicit Campaign(CampaignOptions options = {}, std::ostream* out = nullptr);

  /// Reads the scene after a frame: a match starting or ending, the hero falling, the ending.
  void Watch(World& world);
  bool Done() const { return m_done; }
  /// Done with what was asked: the ending reached, or the `stopAfter` area cleared.
  bool Passed() const { return m_passed; }
  bool reachedEnding() const { return m_reachedEnding; }
  const std::vector<MatchLine>& matches() const { return m_matches; }
  /// The areas cleared, the matches, the game time, and what stopped the run.
  std::string Summary() const;
  /// Gold earned and spent, moonstones, and what the upgrades waited for.
  const Economy& economy() const { return m_economy.economy(); }
  std::string EconomySummary() const { return m_economy.Summary(); }

  /// The line written for one match.
  static std::string Line(const MatchLine& match);

 private:
  void StartMatch(const std::string& area, double now);
  void EndMatch(double now);
  void Stop(bool passed, const std::string& why);

  CampaignOptions m_options;
  std::ostream* m_out;
  std::vector<MatchLine> m_matches;
  std::map<std::string, int> m_attempts;
  bool m_inMatch = false;
  MatchLine m_current;
  double m_matchStart = 0;
  int m_gatesAtStart = 0;
  double m_lastTime = 0;
  bool m_heroAlive = true;
  bool m_done = false;
  bool m_passed = false;
  bool m_reachedEnding = false;
  std::string m_why;
  EconomyWatch m_economy;
  long long m_frame = 0;
};

/// Plays frames of `dt` with `bot` feeding the input until `campaign` is done. Returns 0 when
/// it passed, 1 otherwise.
int PlayCampaign(World& world, Autoplay& bot, Campaign& campaign, float dt);

}  // namespace gb
