// libFuzzer target: any bytes as an input script (--replay, a test's scripted input).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<gb::LoadError> errors;
  (void)gb::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                             errors);
  return 0;
}
