/*
 * Computes five figures from Player's upgrade levels and writes them to labels every frame. Awake
 * reads the hero's base values from the template once. Attack, HitPoints and Defense add level
 * times step to a base, while Turret and Shield have no base and are pure bonuses. Since the
 * levels are read afresh in each Update, a newly bought level shows without any notification.
 */
#include "menus/hero_stats.h"

#include "engine/content.h"
#include "engine/log.h"
#include "progress/player.h"

namespace {

// What one level of each track adds when a match starts (the hero's attack set, the turret
// and the shield apply the same).
constexpr int kAttackPerPlasma = 2;
constexpr int kHitPointsPerHealth = 20;
constexpr int kDefensePerLevel = 1;
constexpr int kTurretAttackPerLevel = 4;
constexpr int kShieldPerLevel = 15;

// Returns the first numeric `field` found in a component of the given type. A matching component
// that lacks the field does not end the search. Whatever is missing, the result is 0, so a
// misspelt type or field name shows up only as a figure that is too low.
int BaseValue(const gb::Json& heroObject, const char* type, const char* field) {
  const auto components = heroObject.find("components");
  if (components == heroObject.end() || !components->is_array())
    return 0;
  for (const gb::Json& c : *components) {
    if (c.value("type", "") != type)
      continue;
    const auto fields = c.find("fields");
    if (fields != c.end() && fields->contains(field) && (*fields)[field].is_number())
      return (*fields)[field].get<int>();
  }
  return 0;
}

void Show(gb::UiText* label, const std::string& text) {
  if (label)
    label->text = text;
}

std::string Bonus(int n) {
  return "+" + gb::FormatDecimal(n);
}

}  // namespace

void HeroStats::Awake() {
  // Without a template the three bases stay 0, and those figures show only what the upgrades add.
  if (!hero) {
    gb::Log::Warning("HeroStats on '" + gameObject().path() + "' has no hero template");
    return;
  }
  m_baseAttack = BaseValue(hero->data, "PlayerAttackSet", "attackPower");
  m_baseHitPoints = BaseValue(hero->data, "Life_Attributes", "maxHP");
  m_baseDefense = BaseValue(hero->data, "Life_Attributes", "defense");
}

HeroFigure HeroStats::Attack() const {
  return {m_baseAttack + kAttackPerPlasma * Player::plasmaLvl, kAttackPerPlasma};
}

HeroFigure HeroStats::HitPoints() const {
  // With a base of 100 and health level 3 this gives 100 + 20 × 3 = 160, and 20 as the next bonus.
  return {m_baseHitPoints + kHitPointsPerHealth * Player::healthLvl, kHitPointsPerHealth};
}

HeroFigure HeroStats::Defense() const {
  return {m_baseDefense + kDefensePerLevel * Player::defensedLvl, kDefensePerLevel};
}

// Static, as it needs no base value from the template; at turret level 0 the figure is 0.
HeroFigure HeroStats::Turret() {
  return {kTurretAttackPerLevel * Player::turretLvl, kTurretAttackPerLevel};
}

HeroFigure HeroStats::Shield() {
  return {kShieldPerLevel * Player::shieldLvl, kShieldPerLevel};
}

void HeroStats::Update() {
  Show(level.get(), "LEVEL " + gb::FormatDecimal(Player::playerLevel));
  const HeroFigure a = Attack(), h = HitPoints(), d = Defense(), t = Turret(), s = Shield();
  Show(attackPower.get(), gb::FormatDecimal(a.now));
  Show(attackNext.get(), Bonus(a.nextBonus));
  Show(hitPoints.get(), gb::FormatDecimal(h.now));
  Show(hitPointsNext.get(), Bonus(h.nextBonus));
  Show(defense.get(), gb::FormatDecimal(d.now));
  Show(defenseNext.get(), Bonus(d.nextBonus));
  // The turret and shield values carry a plus sign even for the current figure, because they are
  // additions and not totals like the three above. Level 0 reads "+0".
  Show(turretPower.get(), Bonus(t.now));
  Show(turretNext.get(), Bonus(t.nextBonus));
  Show(shieldStrength.get(), Bonus(s.now));
  Show(shieldNext.get(), Bonus(s.nextBonus));
}

GB_REFLECT(HeroStats) {
  gb::Reflect<HeroStats>("HeroStats")
      .Field("hero", &HeroStats::hero)
      .Field("level", &HeroStats::level)
      .Field("attackPower", &HeroStats::attackPower)
      .Field("attackNext", &HeroStats::attackNext)
      .Field("hitPoints", &HeroStats::hitPoints)
      .Field("hitPointsNext", &HeroStats::hitPointsNext)
      .Field("defense", &HeroStats::defense)
      .Field("defenseNext", &HeroStats::defenseNext)
      .Field("turretPower", &HeroStats::turretPower)
      .Field("turretNext", &HeroStats::turretNext)
      .Field("shieldStrength", &HeroStats::shieldStrength)
      .Field("shieldNext", &HeroStats::shieldNext);
}
