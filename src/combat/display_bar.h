#pragma once
// Gives a fighter its floating bar: makes it from a bar template, feeds it the fighter's hit
// points and shield, carries it along, shows it on every change and removes it at the death.
#include "engine/content.h"
#include "engine/object.h"

class Life_Attributes;
class LifeBar;

class DisplayBar : public gb::Component {
 public:
  /// The bar template; carries a LifeBar.
  const gb::Template* barPrefab = nullptr;
  /// Point on the fighter where the bar stays.
  gb::Handle<gb::GameObject> barPosition;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  gb::GameObject* bar() const { return thisBar.get(); }

 private:
  GB_REFLECT_FRIEND(DisplayBar);
  gb::Handle<Life_Attributes> lifeAttributes;
  gb::Handle<gb::GameObject> thisBar;
  gb::Handle<LifeBar> barValues;
  int oldhp = 0;
  int oldShield = 0;
  /// The change test has taken its first values (after every start-up bonus).
  bool primed = false;

  void CopyValues();
  gb::Vec3 BarPoint() const;
  void RemoveBar();
};
