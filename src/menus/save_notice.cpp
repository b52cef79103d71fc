#include "menus/save_notice.h"

#include "progress/data2_save.h"

void SaveNotice::Start() {
  Show();
}

void SaveNotice::Update() {
  // Saving is switched off when the menu loads the save; a check per frame is a bool.
  if (m_shown != Data2Save::savingBlocked)
    Show();
}

void SaveNotice::Show() {
  m_shown = Data2Save::savingBlocked;
  if (noticeText && m_shown)
    noticeText->text = "Progress cannot be saved: " + Data2Save::savingBlockedReason;
  if (notice)
    notice->SetActive(m_shown);
}

GB_REFLECT(SaveNotice) {
  gb::Reflect<SaveNotice>("SaveNotice")
      .Field("notice", &SaveNotice::notice)
      .Field("noticeText", &SaveNotice::noticeText);
}
