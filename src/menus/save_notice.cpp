#include "menus/save_notice.h"

#include "engine/text.h"
#include "engine/world.h"
#include "progress/data2_save.h"

namespace {
// The reason is the save reader's own message, as the log has it.
const gb::TextId kCannotSave{"Progress cannot be saved: {reason}"};
}  // namespace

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
    noticeText->text = gb::Tr(world(), kCannotSave, {{"reason", Data2Save::savingBlockedReason}});
  if (notice)
    notice->SetActive(m_shown);
}

GB_REFLECT(SaveNotice) {
  gb::Reflect<SaveNotice>("SaveNotice")
      .Field("notice", &SaveNotice::notice)
      .Field("noticeText", &SaveNotice::noticeText);
}
