#include "match/match_info.h"

void MatchInfo::GadgetDispButton() {}
void MatchInfo::ChipGet(int) {}
void MatchInfo::OpeningaGate() {}
void MatchInfo::CallGameOver() {}
void MatchInfo::ClosingMatch() {}
void MatchInfo::AudioClipPlayer(const gb::AudioClip*) {}
void MatchInfo::PauseMenuButton() {}
void MatchInfo::toMainMenu() {}

GB_REFLECT(MatchInfo) {
  gb::Reflect<MatchInfo>("MatchInfo")
      .Field("zone", &MatchInfo::zone)
      .Field("area", &MatchInfo::area)
      .Field("difficultyLvl", &MatchInfo::difficultyLvl)
      .Field("chips", &MatchInfo::chips)
      .Field("gold", &MatchInfo::gold)
      .Message("GadgetDispButton", &MatchInfo::GadgetDispButton)
      .Message("PauseMenuButton", &MatchInfo::PauseMenuButton)
      .Message("toMainMenu", &MatchInfo::toMainMenu);
}
