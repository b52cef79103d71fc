#include "match/med_icon_anim.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kMedallionID{"MedIconAnim", "MedallionID", gb::AnimName::Int};

}  // namespace

void MedIconAnim::Awake() {
  animator = GetComponent<gb::Animator>();
  matchInfo = FindObjectOfType<MatchInfo>();
}

void MedIconAnim::WhichMedIsThis01() {
  // Awake may have run before a MatchInfo existed, so the search is repeated; if it still fails,
  // the icon stays as it was.
  if (!matchInfo)
    matchInfo = FindObjectOfType<MatchInfo>();
  if (MatchInfo* m = matchInfo.get())
    ShowKind(m->medalionID01);
}

void MedIconAnim::WhichMedIsThis02() {
  if (!matchInfo)
    matchInfo = FindObjectOfType<MatchInfo>();
  if (MatchInfo* m = matchInfo.get())
    ShowKind(m->medalionID02);
}

void MedIconAnim::ShowKind(int kind) {
  thisMedID = kind;
  // The reward board is shown after this is called: an icon under it that never was active
  // has not woken yet.
  if (!animator)
    animator = GetComponent<gb::Animator>();
  if (gb::Animator* a = animator.get())
    a->SetInteger(kMedallionID, thisMedID);
  gb::Log::Info(gameObject().name() + " has a MedID of : " + std::to_string(thisMedID));
}

GB_REFLECT(MedIconAnim) {
  gb::Reflect<MedIconAnim>("MedIconAnim")
      .Field("whichMed", &MedIconAnim::whichMed)
      .Field("thisMedID", &MedIconAnim::thisMedID)
      .Message("WhichMedIsThis01", &MedIconAnim::WhichMedIsThis01)
      .Message("WhichMedIsThis02", &MedIconAnim::WhichMedIsThis02);
}
