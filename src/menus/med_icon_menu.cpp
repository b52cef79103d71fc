#include "menus/med_icon_menu.h"

#include <string>

#include "engine/log.h"

void MedIconMenu::Awake() {
  animator = GetComponent<gb::Animator>();
}

void MedIconMenu::WhichMedIsThis(int medId) {
  // The board may name the kind before the icon's display has woken.
  if (!animator)
    animator = GetComponent<gb::Animator>();
  if (gb::Animator* a = animator.get())
    a->SetInteger("MedallionID", medId);
  gb::Log::Info(gameObject().name() + " Medallion iD is = " + std::to_string(medId));
}

GB_REFLECT(MedIconMenu) {
  gb::Reflect<MedIconMenu>("MedIconMenu")
      .Field("thisMedID", &MedIconMenu::thisMedID)
      .Message("WhichMedIsThis", &MedIconMenu::WhichMedIsThis);
}
