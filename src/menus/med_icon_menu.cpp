#include "menus/med_icon_menu.h"

#include <string>

#include "engine/log.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kMedallionID{"MedIconMenu", "MedallionID", gb::AnimName::Int};

}  // namespace

void MedIconMenu::Awake() {
  animator = GetComponent<gb::Animator>();
}

void MedIconMenu::WhichMedIsThis(int medId) {
  // The board may name the kind before the icon's display has woken.
  if (!animator)
    animator = GetComponent<gb::Animator>();
  if (gb::Animator* a = animator.get())
    a->SetInteger(kMedallionID, medId);
  gb::Log::Info(gameObject().name() + " Medallion iD is = " + std::to_string(medId));
}

GB_REFLECT(MedIconMenu) {
  gb::Reflect<MedIconMenu>("MedIconMenu")
      .Field("thisMedID", &MedIconMenu::thisMedID)
      .Message("WhichMedIsThis", &MedIconMenu::WhichMedIsThis);
}
