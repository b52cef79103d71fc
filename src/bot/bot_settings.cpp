/*
 * Builds the bot's settings from the "autoplay" section and from named skill profiles. Reading
 * starts from the defaults: a missing key keeps its default, and a bad value adds an error without
 * stopping the rest. A profile has to be applied after the reading, which fills a fresh object and
 * knows nothing of an earlier one.
 */
#include "bot/bot_settings.h"

#include <algorithm>

namespace gb {
namespace {

void ReadNumber(const Json& s, const char* key, float& out, const std::string& file,
                std::vector<LoadError>& errors) {
  auto it = s.find(key);
  if (it == s.end())
    return;
  // The type is tested first, as only a number can be asked for its float. On an error `out` keeps
  // what it held.
  if (!it->is_number() || it->get<float>() < 0)
    errors.push_back({file, std::string("autoplay.") + key, "needs a number, 0 or more"});
  else
    out = it->get<float>();
}

void ReadNames(const Json& s, const char* key, std::vector<std::string>& out,
               const std::string& file, std::vector<LoadError>& errors) {
  auto it = s.find(key);
  if (it == s.end())
    return;
  std::vector<std::string> names;
  if (it->is_array())
    for (const Json& n : *it)
      if (n.is_string())
        names.push_back(n.get<std::string>());
  // One entry that is not a string leaves `names` short, say 2 of 3, and the whole list is
  // refused. An empty list passes and replaces the default with no preferences.
  if (!it->is_array() || names.size() != it->size()) {
    errors.push_back({file, std::string("autoplay.") + key, "needs a list of button messages"});
    return;
  }
  out = std::move(names);
}

}  // namespace

// `watch` is written only on success, so the caller's value survives a wrong word.
bool ParseAdvertChoice(const std::string& text, bool& watch) {
  if (text != "watch" && text != "decline")
    return false;
  watch = text == "watch";
  return true;
}

bool ApplySkill(const std::string& name, BotSettings& settings) {
  if (name == "expert")
    return true;
  if (name != "casual")
    return false;
  // Timed on people: about half a second to react to what appears, longer to read a board.
  settings.reactionTime = std::max(settings.reactionTime, 1.2f);
  // The reaction time above is only ever raised (0.6 becomes 1.2, 2 stays 2); these replace
  // whatever the settings gave.
  settings.aimDelay = 0.3f;
  settings.missShare = 0.2f;
  settings.dodgeDelay = 0.25f;
  settings.spendMoonstones = true;
  return true;
}

BotSettings ReadBotSettings(const Json& s, const std::string& file,
                            std::vector<LoadError>& errors) {
  BotSettings out;
  // A section that is no object gives the plain defaults, without an error.
  if (!s.is_object())
    return out;
  if (auto it = s.find("adverts"); it != s.end()) {
    if (!it->is_string() || !ParseAdvertChoice(it->get<std::string>(), out.watchAdverts))
      errors.push_back({file, "autoplay.adverts", "needs \"watch\" or \"decline\""});
  }
  for (auto [key, flag] : {std::pair{"pad", &out.pad}, {"spendMoonstones", &out.spendMoonstones}}) {
    auto it = s.find(key);
    if (it == s.end())
      continue;
    if (it->is_boolean())
      *flag = it->get<bool>();
    else
      errors.push_back({file, std::string("autoplay.") + key, "needs true or false"});
  }
  ReadNumber(s, "reactionTime", out.reactionTime, file, errors);
  ReadNumber(s, "shootRange", out.shootRange, file, errors);
  ReadNumber(s, "keepDistance", out.keepDistance, file, errors);
  ReadNumber(s, "gadget", out.gadget, file, errors);
  ReadNumber(s, "giveUpAfter", out.giveUpAfter, file, errors);
  ReadNumber(s, "aimDelay", out.aimDelay, file, errors);
  ReadNumber(s, "missShare", out.missShare, file, errors);
  ReadNumber(s, "dodgeDelay", out.dodgeDelay, file, errors);
  // ReadNumber refuses negatives but knows no upper end. Too large a share is cut, not put back to
  // the default: 1.5 is reported and becomes 1.
  if (out.missShare > 1) {
    errors.push_back({file, "autoplay.missShare", "needs a share from 0 to 1"});
    out.missShare = 1;
  }
  ReadNames(s, "powerUps", out.powerUps, file, errors);
  ReadNames(s, "upgrades", out.upgrades, file, errors);
  return out;
}

}  // namespace gb
