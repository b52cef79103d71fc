#pragma once
// Sound through SDL2: the device pulls blocks from the mixer on SDL's audio thread.
#include <cstdint>

#include "engine/audio/backend.h"

namespace gb {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool Open(Mixer& mixer, std::string& error) override;
  void Advance(double) override {}
  void SetPaused(bool paused) override;
  std::string name() const override;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  Mixer* m_mixer = nullptr;
  uint32_t m_device = 0;
  int m_channels = 2;
  bool m_subsystem = false;
};

}  // namespace gb
