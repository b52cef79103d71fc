/*
 * Drives DJManager and MusicManager through a silent audio system, in a world stepped by hand at
 * 60 frames a second. A test builds one player with Dj or Themes, which runs a first frame and
 * leaves `source` pointing at that player's AudioSource. It then calls the player's methods, lets
 * game time pass with RunUntil, and reads the clip, loop flag, volume and playing state back from
 * the source. The fades run as routines inside world.Frame, so nothing moves on unless a test runs
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/dj_manager.h"
#include "match/match_fixture.h"
#include "match/music_manager.h"

namespace {

using gbtest::TestClip;

constexpr float kFrame = 1.0f / 60;

class Music : public ::testing::Test {
 protected:
  Music() { audio = gb::InstallAudio(world, /*silent=*/true); }

  /// The match object's music: a DJManager over its source, started by one frame.
  DJManager& Dj(float desiredVolume, float fadeTime) {
    // The source is added before the player, and the clips and settings are filled in before the
    // frame that starts it.
    gb::GameObject& obj = world.CreateObject("Match");
    source = obj.AddComponent<gb::AudioSource>();
    auto* dj = obj.AddComponent<DJManager>();
    dj->battleMusic = TestClip("battle");
    dj->gateCompleteClip = TestClip("gate");
    dj->areaClearClip = TestClip("clear");
    dj->gameOverClip = TestClip("over");
    dj->desiredVolume = desiredVolume;
    dj->fadeTime = fadeTime;
    world.Frame(kFrame);
    return *dj;
  }
  // The single frame is enough to start the overworld theme: the tests that use this call nothing
  // else before they expect it to be playing.
  MusicManager& Themes(float perfectVolume) {
    gb::GameObject& obj = world.CreateObject("Jukebox");
    source = obj.AddComponent<gb::AudioSource>();
    auto* mm = obj.AddComponent<MusicManager>();
    mm->overWorldTheme = TestClip("overworld");
    mm->waveTheme = TestClip("wave");
    mm->victoryTheme = TestClip("victory");
    mm->perfectVolume = perfectVolume;
    world.Frame(kFrame);
    return *mm;
  }
  /// Runs frames until `done` holds or `seconds` have passed; the game time it took.
  template <class F>
  double RunUntil(F done, double seconds) {
    // The condition is tested before each frame, so one that already holds takes 0 s and a late
    // one is noticed up to a frame late. A time-out does not fail here, it just returns about
    // `seconds`, so the caller has to check the outcome. A condition that is always false makes
    // this a plain wait.
    const double start = world.time().time;
    while (!done() && world.time().time - start < seconds)
      world.Frame(kFrame);
    return world.time().time - start;
  }

  // Members are destroyed in reverse order, so the audio system goes before the world that holds
  // its sources.
  gb::World world;
  std::unique_ptr<gb::AudioSystem> audio;
  gb::AudioSource* source = nullptr;
};

TEST_F(Music, TheBattleMusicLoopsAtTheDesiredVolume) {
  DJManager& dj = Dj(0.7f, 2);
  dj.StartPlayingMusic();
  EXPECT_EQ(source->clip, dj.battleMusic);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  // 1.2 s is more than two lengths of the clip, so a clip played once would have stopped by now.
  RunUntil([] { return false; }, 1.2);
  EXPECT_TRUE(source->isPlaying()) << "past the end of a 0.5 s clip";
}

TEST_F(Music, AFadeFallsByTheStartVolumeOverFadeTimeThenPlaysTheJingleOnce) {
  DJManager& dj = Dj(0.6f, 2);
  dj.StartPlayingMusic();
  // Set apart from the desired 0.6 to show which volume gives the rate: 0.8 over 2 s is 0.4 per
  // second, while 0.6 would give 0.3 and leave 0.5 after one second.
  source->volume = 0.8f;
  dj.StartRoutine(dj.GateCompletePlayJingle());
  EXPECT_LT(source->volume, 0.8f) << "the first lowering comes at once";
  RunUntil([] { return false; }, 1.0);
  EXPECT_NEAR(source->volume, 0.4f, 0.02f) << "0.4 per second";
  EXPECT_EQ(source->clip, dj.battleMusic);
  // The second already run is added back, so `took` counts from the start of the fade.
  const double took = 1.0 + RunUntil([&] { return source->clip == dj.gateCompleteClip; }, 3);
  EXPECT_NEAR(took, 2.0, 0.05);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  EXPECT_FALSE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, EachFadeEndsInItsOwnJingleAndSilenceCutsToItAtOnce) {
  DJManager& dj = Dj(0.5f, 2);
  struct Case {
    gb::Routine (DJManager::*fade)();
    const gb::AudioClip* jingle;
  };
  const Case cases[] = {{&DJManager::GateCompletePlayJingle, dj.gateCompleteClip},
                        {&DJManager::AreaClearClip, dj.areaClearClip},
                        {&DJManager::GameOverClip, dj.gameOverClip}};
  // The case before leaves its jingle at 0.5, so the source is silenced again. With no volume to
  // lower, the routine reaches its jingle inside StartRoutine, and no frame is run before the
  // checks.
  for (const Case& c : cases) {
    source->Stop();
    source->volume = 0;
    dj.StartRoutine((dj.*c.fade)());
    EXPECT_EQ(source->clip, c.jingle);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
  }
  dj.fadeTime = 0;  // a scene fault: no fade, rather than a division by zero
  source->volume = 0.5f;
  dj.StartRoutine(dj.GameOverClip());
  EXPECT_EQ(source->clip, dj.gameOverClip);
}

TEST_F(Music, PauseSetsThreeTenthsWhateverTheDesiredVolumeAndResumeRestoresIt) {
  // A desired volume under 0.3 means the pause raises the volume here, which a pause that scaled
  // or capped it would not do.
  DJManager& dj = Dj(0.2f, 2);
  dj.StartPlayingMusic();
  dj.PauseVolume();
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  dj.ResumeVolume();
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
}

TEST_F(Music, MusicRestartedDuringAFadeIsFadedIntoTheJingleToo) {
  DJManager& dj = Dj(0.5f, 1);
  dj.StartPlayingMusic();
  dj.StartRoutine(dj.GateCompletePlayJingle());
  RunUntil([] { return false; }, 0.5);
  // Halfway through the 1 s fade the restart puts the volume back to 0.5, but the routine is still
  // running and goes on lowering it.
  dj.StartPlayingMusic();
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  RunUntil([&] { return source->clip == dj.gateCompleteClip; }, 3);
  EXPECT_EQ(source->clip, dj.gateCompleteClip);
}

TEST_F(Music, TheOverworldThemePlaysFromTheStart) {
  MusicManager& mm = Themes(0.8f);
  EXPECT_EQ(source->clip, mm.overWorldTheme);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, TheVictorySequenceFadesPlaysTheThemeOnceAndReturnsToTheOverworld) {
  MusicManager& mm = Themes(0.8f);
  mm.VictorMusicOnString();
  const double fade = RunUntil([&] { return source->clip == mm.victoryTheme; }, 4);
  EXPECT_NEAR(fade, 2.0, 0.05) << "half of perfectVolume per second";
  EXPECT_FALSE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  const double theme = RunUntil([&] { return source->clip == mm.overWorldTheme; }, 4);
  EXPECT_NEAR(theme, mm.victoryTheme->length(), 0.05);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, AQuieterStartFadesFaster) {
  MusicManager& mm = Themes(0.8f);
  // The rate comes from perfectVolume and not from the start volume, unlike DJManager's fade: 0.4
  // at 0.4 per second is gone in 1 s.
  source->volume = 0.4f;
  mm.VictorMusicOnString();
  EXPECT_NEAR(RunUntil([&] { return source->clip == mm.victoryTheme; }, 4), 1.0, 0.05);
}

TEST_F(Music, TheWaveThemeCutsTheVictorySequence) {
  MusicManager& mm = Themes(0.8f);
  mm.VictorMusicOnString();
  RunUntil([&] { return source->clip == mm.victoryTheme; }, 4);
  // The cut comes 0.3 s into the victory theme, while the sequence still has its return to the
  // overworld ahead of it.
  RunUntil([] { return false; }, 0.3);
  mm.WaveMusicOn();
  EXPECT_EQ(source->clip, mm.waveTheme);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  // Waits well past the moment the return was due, so a sequence left running would have changed
  // the clip.
  RunUntil([] { return false; }, mm.victoryTheme->length() + 1);
  EXPECT_EQ(source->clip, mm.waveTheme) << "the overworld theme does not come back";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, ThePlayersLogASourceTheyLack) {
  gb::LogCapture log;
  // Both calls come before the objects' first frame. The counts of 1 cover the call and the frame
  // together, so the message must not be repeated.
  world.CreateObject("Deaf").AddComponent<DJManager>()->StartPlayingMusic();
  world.CreateObject("Mute").AddComponent<MusicManager>()->WaveMusicOn();
  world.Frame(kFrame);
  EXPECT_EQ(log.Count("DJManager on 'Deaf' has no AudioSource"), 1);
  EXPECT_EQ(log.Count("MusicManager on 'Mute' has no AudioSource"), 1);
}

}  // namespace
