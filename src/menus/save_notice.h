#pragma once
// A notice in the main menu while saving is off for the run (the save file could be neither
// read nor moved aside): without it only the log would say so, and a player could play an hour
// for nothing.
#include "engine/object.h"
#include "engine/ui.h"

class SaveNotice : public gb::Component {
 public:
  /// The band shown while saving is off; hidden otherwise.
  gb::Handle<gb::GameObject> notice;
  /// Its text: "Progress cannot be saved: " and the reason.
  gb::Handle<gb::UiText> noticeText;

  void Start() override;
  void Update() override;

 private:
  void Show();
  bool m_shown = false;
};
