#pragma once
// One medallion icon of the menu's medallion board: the animation integer "MedallionID" picks
// the track's icon (1 plasma, 2 defence, 3 health, 4 turret, 5 shield).
#include "engine/anim.h"
#include "engine/object.h"

class MedIconMenu : public gb::Component {
 public:
  void Awake() override;

  void WhichMedIsThis(int medId);

 private:
  GB_REFLECT_FRIEND(MedIconMenu);
  gb::Handle<gb::Animator> animator;
  int thisMedID = 0;
};
