// libFuzzer target: any bytes through the stream reader and the progress-record decoder. Named
// .cc so the test glob (tests/**/*.cpp) leaves it out of gb_tests.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf_reader.h"
#include "progress/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const gb::nrbf::ReadResult read = gb::nrbf::Read(bytes);
  if (read.graph) {
    (void)DecodePlayerData(*read.graph);
  }
  (void)DecodePlayerData(bytes);  // with the member-type resolver for records without types
  return 0;
}
