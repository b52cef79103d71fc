#pragma once
// The main menu's medallion board: announces store transactions with a thank-you, a
// two-medallion or a three-medallion presentation. Its animation (integer "counter": 0 none,
// 1 thank-you, 2 two medallions, 3 three) calls back at keyframes to reveal each part and ends
// with AllOff. A call that comes while a presentation plays waits for it to end.
#include <array>
#include <deque>

#include "engine/anim.h"
#include "engine/object.h"

class MedIconMenu;
class OneGoAnimations;

class MenuBoard : public gb::Component {
 public:
  gb::Handle<MedIconMenu> ob01med01;
  gb::Handle<MedIconMenu> ob01med02;
  gb::Handle<OneGoAnimations> ob01;
  gb::Handle<gb::GameObject> ob01GameOb;
  gb::Handle<MedIconMenu> ob02med01;
  gb::Handle<MedIconMenu> ob02med02;
  gb::Handle<MedIconMenu> ob02med03;
  gb::Handle<OneGoAnimations> ob02;
  gb::Handle<gb::GameObject> ob02GameOb;
  gb::Handle<OneGoAnimations> thankYou;
  gb::Handle<gb::GameObject> thankYouGameOb;

  void Awake() override;
  /// Starts the next waiting presentation once the board is idle.
  void Update() override;

  // Called by the store and the moonstone purchase, with track numbers 1 to 5.
  void CallThankYou();
  void Call2Meds(int iD01, int iD02);
  void Call3Meds(int iD01, int iD02, int iD03);

  // Animation events of the board's clips.
  void CallThankYouNext();
  void call2MedsNext();
  void call2MedsMedIDs();
  void call3MedsNext();
  void call3MedsMedIDs();
  /// The presentation ends: "counter" back to 0 and every display hidden.
  void AllOff();

  /// A presentation is playing now.
  bool playing() const { return m_playing; }
  /// Presentations waiting for the one playing.
  size_t waiting() const { return m_queue.size(); }

 private:
  GB_REFLECT_FRIEND(MenuBoard);
  struct Presentation {
    int counter;
    std::array<int, 3> ids;
  };
  void Enqueue(Presentation p);
  void Begin(const Presentation& p);

  gb::Handle<gb::Animator> animator;
  int medID01 = 0;
  int medID02 = 0;
  int medID03 = 0;
  bool m_playing = false;
  std::deque<Presentation> m_queue;
};
