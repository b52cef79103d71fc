// libFuzzer target: any bytes as the shop's list of unfinished purchases.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/local_purchases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)gb::LocalPurchases::ParseUnfinished(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
