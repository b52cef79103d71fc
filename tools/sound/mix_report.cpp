/*
 * Sums the mixer's per-block squares and frame counts into seconds, then reports their levels in
 * decibels. Add gathers blocks in m_open until it holds a second's worth of frames, and Close
 * turns those sums into RMS values and starts afresh. Summary reads closed seconds only, so frames
 * still in m_open don't count.
 */
#include "mix_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Silence gets a floor of -200 dB, since the logarithm of zero is minus infinity; 0.5 gives about
// -6 dB.
double Db(double rms) {
  return rms > 0 ? 20 * std::log10(rms) : -200.0;
}

double Rms(double squares, long long frames) {
  return frames > 0 ? std::sqrt(squares / double(frames)) : 0.0;
}

}  // namespace

void MixReport::Add(const gb::MixStats& stats) {
  m_open.frames += stats.frames;
  m_open.limitedFrames += stats.limitedFrames;
  for (int b = 0; b < gb::kBusCount; ++b)
    m_open.busSquares[b] += stats.busSquares[b];
  m_open.outSquares += stats.outSquares;
  // Blocks are never split, so a second may run over by part of a block; Rms divides by the actual
  // frame count.
  if (m_open.frames >= gb::kSampleRate)
    Close();
}

void MixReport::Close() {
  const auto bus = [&](gb::Bus b) { return m_open.busSquares[static_cast<int>(b)]; };
  MixSecond s;
  s.music = Rms(bus(gb::Bus::Music), m_open.frames);
  // Squares add before the root, as powers do.
  s.effects = Rms(bus(gb::Bus::Effects) + bus(gb::Bus::Interface), m_open.frames);
  s.out = Rms(m_open.outSquares, m_open.frames);
  s.limited = m_open.limitedFrames > 0;
  m_seconds.push_back(s);
  m_open = {};
}

std::string MixReport::Summary() const {
  if (m_seconds.empty())
    return "no sound was mixed\n";
  // Levels average as squares: seconds at 0.3 and 0.4 give about 0.354, not 0.35.
  double music = 0, effects = 0, out = 0;
  int limited = 0;
  const MixSecond* busiest = &m_seconds.front();
  for (const MixSecond& s : m_seconds) {
    music += s.music * s.music;
    effects += s.effects * s.effects;
    out += s.out * s.out;
    limited += s.limited ? 1 : 0;
    // On a tie the earliest second stays.
    if (s.effects > busiest->effects)
      busiest = &s;
  }
  const double n = double(m_seconds.size());
  char text[600];
  std::snprintf(text, sizeof text,
                "seconds mixed          %zu\n"
                "music RMS              %6.1f dB\n"
                "effects RMS            %6.1f dB\n"
                "whole mix RMS          %6.1f dB\n"
                "busiest second         %zu s: effects %.1f dB, music %.1f dB, effects over "
                "music %+.1f dB\n"
                "limiter working        %d of %zu seconds (%.1f %%)\n",
                m_seconds.size(), Db(std::sqrt(music / n)), Db(std::sqrt(effects / n)),
                Db(std::sqrt(out / n)), size_t(busiest - m_seconds.data()), Db(busiest->effects),
                Db(busiest->music), Db(busiest->effects) - Db(busiest->music), limited,
                m_seconds.size(), 100.0 * limited / n);
  return text;
}
