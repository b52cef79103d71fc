/*
 * Plays medallion presentations one at a time on a single animator. A Call method packs a counter
 * value and up to three ids into a Presentation, which begins at once or waits in m_queue. Begin
 * stores the ids in members and sets the counter; the animation then calls the reveal and id
 * methods, which read those members. AllOff ends the presentation and lets Update take the next
 * one, so every presentation has to reach AllOff.
 */
#include "menus/menu_board.h"

#include <string>

#include "engine/log.h"
#include "menus/med_icon_menu.h"
#include "menus/one_go_animations.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kCounter{"MenuBoard", "counter", gb::AnimName::Int};

void ShowObject(gb::GameObject* obj, bool shown) {
  if (obj)
    obj->SetActive(shown);
}

// The display is switched on before its "shot" trigger is set. Either pointer may be null, and
// that half is skipped.
void Reveal(gb::GameObject* display, OneGoAnimations* anim) {
  ShowObject(display, true);
  if (anim)
    anim->Action();
}

void Icon(MedIconMenu* icon, int id) {
  if (icon)
    icon->WhichMedIsThis(id);
}

}  // namespace

void MenuBoard::Awake() {
  animator = GetComponent<gb::Animator>();
}

// Takes at most one entry a tick, since Begin sets m_playing. After AllOff the next presentation
// therefore starts from a later Update, not from inside the animation event.
void MenuBoard::Update() {
  if (!m_playing && !m_queue.empty()) {
    const Presentation next = m_queue.front();
    m_queue.pop_front();
    Begin(next);
  }
}

// An idle board begins within the call itself, without waiting for Update.
void MenuBoard::Enqueue(Presentation p) {
  // Two presentations at once would overwrite each other's icons half-way.
  if (m_playing)
    m_queue.push_back(p);
  else
    Begin(p);
}

// The ids are kept in members because the animation events that use them later carry no arguments.
// They are set before the counter that starts the animation.
void MenuBoard::Begin(const Presentation& p) {
  m_playing = true;
  medID01 = p.ids[0];
  medID02 = p.ids[1];
  medID03 = p.ids[2];
  if (gb::Animator* a = animator.get())
    a->SetInteger(kCounter, p.counter);
}

void MenuBoard::CallThankYou() {
  gb::Log::Info("Mesage Board should play ThankYou");
  Enqueue({1, {0, 0, 0}});
}

// Unused slots are filled with 0: Call2Meds(4, 1) becomes counter 2 with ids 4, 1, 0, and
// call2MedsMedIDs reads only the first two.
void MenuBoard::Call2Meds(int iD01, int iD02) {
  Enqueue({2, {iD01, iD02, 0}});
}

void MenuBoard::Call3Meds(int iD01, int iD02, int iD03) {
  Enqueue({3, {iD01, iD02, iD03}});
}

void MenuBoard::CallThankYouNext() {
  Reveal(thankYouGameOb.get(), thankYou.get());
}

void MenuBoard::call2MedsNext() {
  Reveal(ob01GameOb.get(), ob01.get());
  gb::Log::Info("medID01 = " + std::to_string(medID01) +
                " and medID02 = " + std::to_string(medID02));
}

// Separate from the reveal so that the animation decides when the icons get their ids; the ids are
// those of the latest Begin.
void MenuBoard::call2MedsMedIDs() {
  Icon(ob01med01.get(), medID01);
  Icon(ob01med02.get(), medID02);
}

void MenuBoard::call3MedsNext() {
  Reveal(ob02GameOb.get(), ob02.get());
  gb::Log::Info("medID01 = " + std::to_string(medID01) + " medID02 = " + std::to_string(medID02) +
                " and medID03 = " + std::to_string(medID03));
}

void MenuBoard::call3MedsMedIDs() {
  Icon(ob02med01.get(), medID01);
  Icon(ob02med02.get(), medID02);
  Icon(ob02med03.get(), medID03);
}

void MenuBoard::AllOff() {
  if (gb::Animator* a = animator.get())
    a->SetInteger(kCounter, 0);
  gb::Log::Info("allOff is been called");
  // A display left shown would sit over the menu, and over the next presentation.
  ShowObject(thankYouGameOb.get(), false);
  ShowObject(ob01GameOb.get(), false);
  ShowObject(ob02GameOb.get(), false);
  // Until this is cleared, new calls only join the queue and Update starts nothing.
  m_playing = false;
}

// The names given to Message are what animation events call, so renaming one here breaks the clips
// that use it. Call2Meds and Call3Meds take arguments and are not registered.
GB_REFLECT(MenuBoard) {
  gb::Reflect<MenuBoard>("MenuBoard")
      .Field("ob01med01", &MenuBoard::ob01med01)
      .Field("ob01med02", &MenuBoard::ob01med02)
      .Field("ob01", &MenuBoard::ob01)
      .Field("ob01GameOb", &MenuBoard::ob01GameOb)
      .Field("ob02med01", &MenuBoard::ob02med01)
      .Field("ob02med02", &MenuBoard::ob02med02)
      .Field("ob02med03", &MenuBoard::ob02med03)
      .Field("ob02", &MenuBoard::ob02)
      .Field("ob02GameOb", &MenuBoard::ob02GameOb)
      .Field("thankYou", &MenuBoard::thankYou)
      .Field("thankYouGameOb", &MenuBoard::thankYouGameOb)
      .Field("medID01", &MenuBoard::medID01)
      .Field("medID02", &MenuBoard::medID02)
      .Field("medID03", &MenuBoard::medID03)
      .Message("CallThankYou", &MenuBoard::CallThankYou)
      .Message("CallThankYouNext", &MenuBoard::CallThankYouNext)
      .Message("call2MedsNext", &MenuBoard::call2MedsNext)
      .Message("call2MedsMedIDs", &MenuBoard::call2MedsMedIDs)
      .Message("call3MedsNext", &MenuBoard::call3MedsNext)
      .Message("call3MedsMedIDs", &MenuBoard::call3MedsMedIDs)
      .Message("AllOff", &MenuBoard::AllOff);
}
