#include "progress/data2_save.h"

#include "engine/log.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "progress/player.h"
#include "progress/progress_values.h"
#include "progress/purchase_journal.h"

namespace {

PlayerData RecordOf(const Data2Save& mirror) {
  PlayerData record;
#define GB_COPY(name) record.name = mirror.name;
  GB_PROGRESS_VALUES(GB_COPY)
#undef GB_COPY
  // The record never carries the unlock flags, whatever the mirror holds.
  record.turretUnlocked = false;
  record.shieldUnlocked = false;
  return record;
}

}  // namespace

PlayerData Data2Save::CurrentRecord() {
  PlayerData record;
#define GB_COPY(name) record.name = Player::name;
  GB_PROGRESS_VALUES(GB_COPY)
#undef GB_COPY
  return record;
}

bool Data2Save::SaveProgress() {
  // The values written are the ones of this moment, so every save promised so far is kept.
  m_savePending = false;
#define GB_COPY(name) name = Player::name;
  GB_PROGRESS_VALUES(GB_COPY)
#undef GB_COPY
  if (savingBlocked) {
    gb::Log::Error("Progress not saved: " + SaveSystem::SavePath().string() +
                   " could not be read and is kept as it is");
    return false;
  }
  const PlayerData record = RecordOf(*this);
  std::string error;
  bool saved = PurchaseJournal::BeforeSave(record, error);
  if (!saved)
    gb::Log::Error("Progress not saved: " + error);
  else
    saved = SaveSystem::SavePlayer(record, &error);
  // The menu and the match show this until a save succeeds again.
  lastSaveError = saved ? std::string() : error;
  gb::Log::Info("Save Progress called");
  gb::TraceEvent(
      world(), "save",
      {{"file", SaveSystem::SavePath().string()}, {"gold", gold}, {"moonstone", moonstone}});
  return saved;
}

SaveLoadStatus Data2Save::LoadData() {
  SaveLoadResult loaded = SaveSystem::Load();
  if (loaded.status == SaveLoadStatus::Unreadable) {
    savingBlocked = true;
    savingBlockedReason = loaded.error;
  }
  if (loaded.status != SaveLoadStatus::Loaded || !loaded.data)
    return loaded.status;
  const PlayerData& record = *loaded.data;
#define GB_COPY(name) Player::name = record.name;
  GB_PROGRESS_VALUES(GB_COPY)
#undef GB_COPY
  Player::newData = false;
  // A freshly loaded file is rewritten at once by this writer.
  SaveProgress();
  return SaveLoadStatus::Loaded;
}

void Data2Save::WritePendingSaves(gb::World& world) {
  for (Data2Save* mirror : world.FindObjectsOfType<Data2Save>())
    if (mirror->m_savePending)
      mirror->SaveProgress();
}

void Data2Save::Update() {
  // A paused game may be closed from the task list without another frame.
  if (m_savePending && time().timeScale <= 0)
    SaveProgress();
}

void Data2Save::OnDestroy() {
  if (m_savePending)
    SaveProgress();
}

GB_REFLECT(Data2Save) {
  gb::Reflect<Data2Save> r("Data2Save");
#define GB_FIELD(name) r.Field(#name, &Data2Save::name);
  GB_PROGRESS_VALUES(GB_FIELD)
#undef GB_FIELD
  r.Field("turretUnlocked", &Data2Save::turretUnlocked)
      .Field("shieldUnlocked", &Data2Save::shieldUnlocked)
      .Field("newData", &Data2Save::newData)
      .Message("SaveProgress", &Data2Save::SaveProgress);
}
