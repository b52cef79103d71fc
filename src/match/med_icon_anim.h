#pragma once
// A medallion icon of the reward screen: shows the medallion kind of one of the match's two
// medallion counters through the animation integer "MedallionID".
#include "engine/anim.h"
#include "engine/object.h"

class MatchInfo;

class MedIconAnim : public gb::Component {
 public:
  int whichMed = 0;

  void Awake() override;

  void WhichMedIsThis01();
  void WhichMedIsThis02();

 private:
  GB_REFLECT_FRIEND(MedIconAnim);
  void ShowKind(int kind);
  gb::Handle<gb::Animator> animator;
  gb::Handle<MatchInfo> matchInfo;
  int thisMedID = 0;
};
