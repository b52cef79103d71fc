/*
 * Gives the test components their string names for reflection and holds the one log that
 * Recorder's hooks and messages write to. Blink is the routine among them: each co_await hands
 * control back to the engine, so its three notes land in the log at different times.
 */
#include "engine/fixtures.h"

#include "engine/audio.h"

namespace gbtest {

std::vector<std::string>& Calls() {
  // Built on the first call and kept for the whole process, so a test that compares the log must
  // clear it first.
  static std::vector<std::string> calls;
  return calls;
}

gb::Routine Recorder::Blink() {
  Note("Blink 0");
  co_await gb::Wait{0.5f};
  Note("Blink 1");
  co_await gb::Wait{0.5f};
  Note("Blink 2");
}

}  // namespace gbtest

using gbtest::Probe;
using gbtest::Recorder;
using gbtest::SpecialProbe;

GB_REFLECT(Recorder) {
  gb::Reflect<Recorder>("Recorder")
      .Field("label", &Recorder::label)
      .Field("count", &Recorder::count)
      .Field("speed", &Recorder::speed)
      .Field("flag", &Recorder::flag)
      .Field("offset", &Recorder::offset)
      .Field("tint", &Recorder::tint)
      .Field("numbers", &Recorder::numbers)
      .Field("target", &Recorder::target)
      .Field("peer", &Recorder::peer)
      .Field("spawn", &Recorder::spawn)
      .Field("icon", &Recorder::icon)
      .Field("sound", &Recorder::sound)
      .Field("hits", &Recorder::hits)
      .Field<gb::AsLayer>("floorLayer", &Recorder::floorLayer)
      .Message("Ping", &Recorder::Ping)
      .Message("PingInt", &Recorder::PingInt)
      .Message("PingText", &Recorder::PingText)
      .Routine("Blink", &Recorder::Blink);
}

GB_REFLECT(Probe) {
  gb::Reflect<Probe>("Probe").Field("id", &Probe::id);
}
GB_REFLECT(SpecialProbe) {
  gb::Reflect<SpecialProbe>("SpecialProbe").Base<Probe>();
}
