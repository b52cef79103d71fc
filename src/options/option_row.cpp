/*
 * Edits one settings value, found by its path, as a slider, toggle or choice, and shows it as text
 * and a bar. The button messages only write to the settings; the display follows when Update sees
 * a new revision and calls Show. The row keeps no copy of the value, so rows on the same setting
 * stay in step.
 */
#include "options/option_row.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/platform_info.h"
#include "platform/settings.h"

void OptionRow::Start() {
  if (desktopOnly && gb::PlatformInfo().name() == "Android")
    gameObject().SetActive(false);
  Show();
}

void OptionRow::Update() {
  const gb::Settings* settings = world().service<gb::Settings>();
  if (settings && settings->revision() != m_shown)
    Show();
}

void OptionRow::Less() {
  Step(-step);
}

void OptionRow::More() {
  Step(step);
}

void OptionRow::Step(float by) {
  gb::Settings* settings = world().service<gb::Settings>();
  if (!settings)
    return;
  const gb::Json& now = settings->At(setting);
  // A missing or non-numeric value counts as the bottom of the range.
  const double value = now.is_number() ? now.get<double>() : min;
  // Whole steps from the bottom of the range, so repeated presses land on round values, and
  // the file reads 0.8 rather than 0.800000011920929.
  const double steps = std::round((value + by - min) / step);
  // The clamp comes after the rounding, so a range that isn't a whole number of steps still ends
  // exactly at max.
  const double next = std::clamp(min + steps * step, double(min), double(max));
  // Three decimals are kept, which removes the float noise of step; a step finer than 0.001 would
  // be lost here.
  settings->Set(setting, std::round(next * 1000) / 1000);
}

void OptionRow::Toggle() {
  // Anything other than a true boolean, a missing value included, counts as off, so the first
  // press turns it on.
  if (gb::Settings* settings = world().service<gb::Settings>())
    settings->Set(setting, settings->At(setting) != true);
}

void OptionRow::Next() {
  gb::Settings* settings = world().service<gb::Settings>();
  // With no choices, the fallback index 0 below would read past the end of the list.
  if (!settings || choices.empty())
    return;
  const gb::Json& now = settings->At(setting);
  auto it =
      std::find(choices.begin(), choices.end(), now.is_string() ? now.get<std::string>() : "");
  // Wraps round: with three choices, index 2 goes to (2 + 1) % 3 = 0. A value that isn't in the
  // list goes to the first choice.
  const size_t next = it == choices.end() ? 0 : (it - choices.begin() + 1) % choices.size();
  settings->Set(setting, choices[next]);
}

void OptionRow::Show() {
  const gb::Settings* settings = world().service<gb::Settings>();
  if (!settings)
    return;
  m_shown = settings->revision();
  const gb::Json& now = settings->At(setting);
  std::string text;
  // Toggles and choices keep this, so a bar on such a row is drawn full.
  float filled = 1;
  if (kind == "toggle") {
    text = now == true ? onText : offText;
  } else if (kind == "choice") {
    auto it =
        std::find(choices.begin(), choices.end(), now.is_string() ? now.get<std::string>() : "");
    const size_t at = it == choices.end() ? 0 : it - choices.begin();
    text =
        at < choiceNames.size() ? choiceNames[at] : (now.is_string() ? now.get<std::string>() : "");
  } else {
    const float value = now.is_number() ? now.get<float>() : min;
    text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    // The bar shows the place within the range, while the text shows the value itself: 1.25 in a
    // range of 0.5 to 2 reads "125%" with the bar half full. An empty range would divide by zero,
    // so it shows a full bar.
    filled = max > min ? std::clamp((value - min) / (max - min), 0.0f, 1.0f) : 1;
  }
  if (gb::UiText* label = valueText.get())
    label->text = text;
  if (gb::UiImage* bar = fill.get())
    bar->fillAmount = filled;
}

GB_REFLECT(OptionRow) {
  gb::Reflect<OptionRow>("OptionRow")
      .Field("setting", &OptionRow::setting)
      .Field("kind", &OptionRow::kind)
      .Field("min", &OptionRow::min)
      .Field("max", &OptionRow::max)
      .Field("step", &OptionRow::step)
      .Field("choices", &OptionRow::choices)
      .Field("choiceNames", &OptionRow::choiceNames)
      .Field("onText", &OptionRow::onText)
      .Field("offText", &OptionRow::offText)
      .Field("desktopOnly", &OptionRow::desktopOnly)
      .Field("valueText", &OptionRow::valueText)
      .Field("fill", &OptionRow::fill)
      .Message("Less", &OptionRow::Less)
      .Message("More", &OptionRow::More)
      .Message("Toggle", &OptionRow::Toggle)
      .Message("Next", &OptionRow::Next);
}
