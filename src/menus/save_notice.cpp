#include "menus/save_notice.h"

#include "engine/text.h"
#include "engine/world.h"
#include "progress/data2_save.h"

namespace {
// The reason is the save reader's own message, as the log has it.
const gb::TextId kCannotSave{"Progress cannot be saved: {reason}"};
// A match has no room for a file's path; its band sends the player to the menu's.
const gb::TextId kCannotSaveBrief{"Progress cannot be saved (the menu says why)"};
}  // namespace

void SaveNotice::Start() {
  Show();
}

const std::string& SaveNotice::Reason() {
  // A save file that blocks saving says more than the failure of the last save it blocked.
  return Data2Save::savingBlocked ? Data2Save::savingBlockedReason : Data2Save::lastSaveError;
}

void SaveNotice::Update() {
  // Saving fails when the menu loads the save or any save fails; the check per frame is a bool
  // and, while a notice shows, the comparison of a short text.
  const bool failing = Data2Save::savingBlocked || !Data2Save::lastSaveError.empty();
  if (m_shown != failing || (failing && m_reason != Reason()))
    Show();
}

void SaveNotice::Show() {
  m_shown = Data2Save::savingBlocked || !Data2Save::lastSaveError.empty();
  m_reason = m_shown ? Reason() : std::string();
  if (noticeText && m_shown)
    noticeText->text = brief ? gb::Tr(world(), kCannotSaveBrief)
                             : gb::Tr(world(), kCannotSave, {{"reason", m_reason}});
  if (notice)
    notice->SetActive(m_shown);
}

GB_REFLECT(SaveNotice) {
  gb::Reflect<SaveNotice>("SaveNotice")
      .Field("notice", &SaveNotice::notice)
      .Field("noticeText", &SaveNotice::noticeText)
      .Field("brief", &SaveNotice::brief);
}
