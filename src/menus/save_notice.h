#pragma once
// A notice in the main menu and in a match while progress cannot be saved (the save file could
// be neither read nor moved aside, or the last save failed: a full disk, a folder that cannot
// be written): without it only the log would say so, and a player could play an hour for
// nothing.
#include <string>

#include "engine/object.h"
#include "engine/ui.h"

class SaveNotice : public gb::Component {
 public:
  /// The band shown while saving is off; hidden otherwise.
  gb::Handle<gb::GameObject> notice;
  /// Its text: "Progress cannot be saved: " and the reason.
  gb::Handle<gb::UiText> noticeText;
  /// Without the reason (a match's small band): "Progress cannot be saved (the menu says why)".
  bool brief = false;

  void Start() override;
  void Update() override;

 private:
  static const std::string& Reason();
  void Show();
  bool m_shown = false;
  std::string m_reason;
};
