// libFuzzer target: any bytes as the player's settings.json, merged over the shipped defaults,
// then read by the services that take their sections, as a start of the game does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_file.h"
#include "engine/input/bindings.h"
#include "platform/adverts.h"
#include "platform/links.h"
#include "platform/purchases.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string defaults = [] {
    std::string error;
    return gb::ReadTextFile(std::string(GB_CONTENT_DIR) + "/settings.json", 1 << 20, error)
        .value_or("{}");
  }();
  gb::Settings settings;
  std::vector<gb::LoadError> errors;
  settings.MergeText(defaults, "defaults", errors);
  settings.MergeText(std::string_view(reinterpret_cast<const char*>(data), size), "player", errors);
  (void)gb::ReadInputBindings(settings.Section("input"), "player", errors);
  (void)gb::ReadAdvertSettings(settings.Section("adverts"), "player", errors);
  (void)gb::ReadPurchaseSettings(settings.Section("purchases"), "player", errors);
  (void)gb::ReadLinkSettings(settings.Section("links"), "player", errors);
  return 0;
}
