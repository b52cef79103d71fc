// libFuzzer target: any bytes as the purchase journal; what it reads is written and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/purchase_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto entries =
      PurchaseJournal::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (entries) {
    const std::string text = PurchaseJournal::Format(*entries);
    const auto again = PurchaseJournal::Parse(text, error);
    if (!again || PurchaseJournal::Format(*again) != text)
      std::abort();
  }
  return 0;
}
