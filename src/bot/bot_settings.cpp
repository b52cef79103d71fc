#include "bot/bot_settings.h"

namespace gb {
namespace {

void ReadNumber(const Json& s, const char* key, float& out, const std::string& file,
                std::vector<LoadError>& errors) {
  auto it = s.find(key);
  if (it == s.end())
    return;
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
  if (!it->is_array() || names.size() != it->size()) {
    errors.push_back({file, std::string("autoplay.") + key, "needs a list of button messages"});
    return;
  }
  out = std::move(names);
}

}  // namespace

bool ParseAdvertChoice(const std::string& text, bool& watch) {
  if (text != "watch" && text != "decline")
    return false;
  watch = text == "watch";
  return true;
}

BotSettings ReadBotSettings(const Json& s, const std::string& file,
                            std::vector<LoadError>& errors) {
  BotSettings out;
  if (!s.is_object())
    return out;
  if (auto it = s.find("adverts"); it != s.end()) {
    if (!it->is_string() || !ParseAdvertChoice(it->get<std::string>(), out.watchAdverts))
      errors.push_back({file, "autoplay.adverts", "needs \"watch\" or \"decline\""});
  }
  if (auto it = s.find("pad"); it != s.end()) {
    if (it->is_boolean())
      out.pad = it->get<bool>();
    else
      errors.push_back({file, "autoplay.pad", "needs true or false"});
  }
  ReadNumber(s, "reactionTime", out.reactionTime, file, errors);
  ReadNumber(s, "shootRange", out.shootRange, file, errors);
  ReadNumber(s, "keepDistance", out.keepDistance, file, errors);
  ReadNumber(s, "gadget", out.gadget, file, errors);
  ReadNumber(s, "giveUpAfter", out.giveUpAfter, file, errors);
  ReadNames(s, "powerUps", out.powerUps, file, errors);
  ReadNames(s, "upgrades", out.upgrades, file, errors);
  return out;
}

}  // namespace gb
