/*
 * Keeps the list of shop transactions in memory for one run and mirrors it to two JSON files.
 * Every entry point shares the single Run object, which Read fills from disk once per data folder.
 * A save calls BeforeSave first, which settles intents left by an earlier run; a credit is then
 * bracketed by BeginCredit and EndCredit, with the save between them. Each change is made in
 * memory and then written whole by Write, whose count of files written decides whether the caller
 * may go on.
 */
#include "progress/purchase_journal.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "engine/content.h"
#include "engine/core/json_read.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace {

constexpr const char* kFile = "purchases.credited.json";
constexpr const char* kCopyFile = "purchases.credited.copy.json";

struct Run {
  std::filesystem::path folder;  // the data folder read; another one is another run's
  bool read = false;
  // Set by the first BeforeSave, so that the save made between BeginCredit and EndCredit does not
  // settle the intent of the credit still under way.
  bool settled = false;
  // Something changed that is not on both files yet; `undoneUnwritten` when it is a
  // taken-back credit, which must reach the disk before the next save.
  bool dirty = false;
  bool undoneUnwritten = false;
  std::vector<PurchaseJournal::Entry> entries;
};

Run& run() {
  static Run r;
  return r;
}

const char* StateName(PurchaseJournal::State s) {
  switch (s) {
    case PurchaseJournal::State::Crediting:
      return "crediting";
    case PurchaseJournal::State::Credited:
      return "credited";
    case PurchaseJournal::State::Undone:
      return "undone";
  }
  return "crediting";
}

// Tells three outcomes apart: entries when the file parses, nothing with `found` false when it is
// absent, and nothing with `found` true when it is there but unusable. Read needs the difference
// to stay quiet on a first run.
std::optional<std::vector<PurchaseJournal::Entry>> ReadOne(const std::filesystem::path& path,
                                                           bool& found) {
  gb::FileBytes file = gb::ReadFile(path, PurchaseJournal::kMaxFileBytes);
  found = file.status != gb::ReadFileStatus::NotFound;
  if (!found)
    return std::nullopt;
  std::string error = file.error;
  std::optional<std::vector<PurchaseJournal::Entry>> entries;
  if (file.status == gb::ReadFileStatus::Ok)
    entries = PurchaseJournal::Parse(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
        error);
  // A later Write puts a new file at this path, so the unusable one is moved away first to keep
  // its bytes.
  if (!entries) {
    std::string moveError;
    const auto aside = gb::KeepAside(path, moveError);
    gb::Log::Error(
        "MoonStonePurchase: " + path.string() + " is not a list of transactions (" + error + "); " +
        (aside ? "kept it as " + aside->string() : "it stays as it is (" + moveError + ")"));
  }
  return entries;
}

}  // namespace

std::filesystem::path PurchaseJournal::Path() {
  return gb::DataDirectory() / kFile;
}

std::filesystem::path PurchaseJournal::CopyPath() {
  return gb::DataDirectory() / kCopyFile;
}

// All or nothing: one entry without an id, or with an unknown state, rejects the whole list, so
// Read turns to the copy instead of working from a partial list.
std::optional<std::vector<PurchaseJournal::Entry>> PurchaseJournal::Parse(std::string_view text,
                                                                          std::string& error) {
  const std::optional<gb::Json> j = gb::ParseJson(text, error);
  if (!j)
    return std::nullopt;
  // Text that is valid JSON but not an object takes the end iterator here, so it fails the next
  // check like an object without the key.
  const auto list = j->is_object() ? j->find("transactions") : j->end();
  if (list == j->end() || !list->is_array()) {
    error = "expected {\"version\": 1, \"transactions\": [...]}";
    return std::nullopt;
  }
  std::vector<Entry> entries;
  for (const gb::Json& item : *list) {
    Entry e;
    if (item.is_string()) {
      e.transaction = item.get<std::string>();
      e.state = State::Credited;
    } else {
      const auto id = item.is_object() ? item.find("id") : item.end();
      const auto state = item.is_object() ? item.find("state") : item.end();
      if (id == item.end() || state == item.end() || !id->is_string() || !state->is_string()) {
        error = "an entry has no \"id\" and \"state\"";
        return std::nullopt;
      }
      e.transaction = id->get<std::string>();
      const std::string& name = state->get_ref<const std::string&>();
      if (name == "credited")
        e.state = State::Credited;
      else if (name == "undone")
        e.state = State::Undone;
      else if (name == "crediting")
        e.state = State::Crediting;
      else {
        error = "unknown state '" + name + "'";
        return std::nullopt;
      }
      // Fingerprints are optional. A missing `before` stays empty and can never equal a 16-digit
      // fingerprint, so such an intent settles as credited.
      for (auto [key, field] : {std::pair{"before", &e.before}, std::pair{"after", &e.after}})
        if (auto it = item.find(key); it != item.end() && it->is_string())
          *field = it->get<std::string>();
    }
    // An id listed twice keeps its last state: the journal only ever rewrites whole.
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& o) { return o.transaction == e.transaction; });
    // Replacing in place keeps ids unique, which Find relies on because it returns the first
    // match. An id listed as "crediting" and later as "credited" gives one credited entry at the
    // first position.
    if (same != entries.end())
      *same = std::move(e);
    else
      entries.push_back(std::move(e));
  }
  return entries;
}

std::string PurchaseJournal::Format(const std::vector<Entry>& entries) {
  gb::Json list = gb::Json::array();
  for (const Entry& e : entries) {
    gb::Json item = {{"id", e.transaction}, {"state", StateName(e.state)}};
    // Settling compares fingerprints for intents only, so a credited entry is written without them
    // and stays short.
    if (e.state != State::Credited) {
      item["before"] = e.before;
      item["after"] = e.after;
    }
    list.push_back(std::move(item));
  }
  return gb::Json{{"version", gb::kContentVersion}, {"transactions", list}}.dump(1) + "\n";
}

std::string PurchaseJournal::Fingerprint(const PlayerData& record) {
  // FNV-1a over the bytes the save file would hold.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : EncodePlayerData(record)) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminator. Zero padding gives every fingerprint the same length: a
  // hash of 0xab becomes fourteen zeros followed by "ab".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void PurchaseJournal::Read() {
  Run& r = run();
  if (r.read && r.folder == gb::DataDirectoryPath())
    return;
  // Starting from an empty Run also clears `settled`, so intents found in another folder are
  // settled against that folder's own record.
  r = Run{};
  r.read = true;
  r.folder = gb::DataDirectoryPath();
  // The journal is written before its copy, so it is never older; the copy stands in when the
  // journal is lost or damaged.
  bool found = false;
  bool copyFound = false;
  std::optional<std::vector<Entry>> main = ReadOne(Path(), found);
  std::optional<std::vector<Entry>> copy = ReadOne(CopyPath(), copyFound);
  if (main) {
    r.entries = std::move(*main);
  } else if (copy) {
    r.entries = *copy;
    gb::Log::Warning("MoonStonePurchase: the credited purchases come from " + CopyPath().string());
  } else if (found || copyFound) {
    gb::Log::Error(
        "MoonStonePurchase: no readable list of credited purchases; a purchase the shop delivers "
        "again may be credited again");
  }
  // Two files that differ are written again, so the copy is never a step behind for long.
  r.dirty = (found || copyFound) && (!main || !copy || Format(*main) != Format(*copy));
}

// Returns 0, 1 or 2. The copy is tried only after the journal succeeded, so 1 always means that
// the journal is new and the copy is not. Both flags are cleared only at 2; anything less leaves
// the list dirty for the next BeforeSave to retry.
int PurchaseJournal::Write() {
  Run& r = run();
  const std::string text = Format(r.entries);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::string error;
  int written = 0;
  if (gb::WriteFileAtomic(Path(), bytes, &error)) {
    written = 1;
    if (gb::WriteFileAtomic(CopyPath(), bytes, &error))
      written = 2;
  }
  if (written < 2) {
    r.dirty = true;
    gb::Log::Error("MoonStonePurchase: could not note the purchases credited: " + error);
    return written;
  }
  r.dirty = false;
  r.undoneUnwritten = false;
  return written;
}

PurchaseJournal::Entry* PurchaseJournal::Find(const std::string& transaction) {
  for (Entry& e : run().entries)
    if (e.transaction == transaction)
      return &e;
  return nullptr;
}

bool PurchaseJournal::BeforeSave(const PlayerData& record, std::string& error) {
  Run& r = run();
  Read();
  if (!r.settled) {
    r.settled = true;
    const std::string now = Fingerprint(record);
    for (Entry& e : r.entries) {
      if (e.state != State::Crediting)
        continue;
      // Only `before` decides; `after` is not consulted. With `before` "00000000000000ab", a
      // record of that fingerprint gives Undone and any other gives Credited.
      e.state = e.before == now ? State::Undone : State::Credited;
      gb::Log::Info("MoonStonePurchase: transaction '" + e.transaction + "' was " +
                    (e.state == State::Undone ? "not saved before the game stopped"
                                              : "saved before the game stopped"));
      r.dirty = true;
      r.undoneUnwritten = r.undoneUnwritten || e.state == State::Undone;
    }
  }
  // Write runs only when something is pending. If it falls short, the save is refused just for an
  // unwritten undone entry; a pending credited mark lets the save proceed, since settling would
  // reach the same state again.
  if (r.dirty && Write() < 2 && r.undoneUnwritten) {
    error = "a purchase taken back cannot be noted in " + Path().string();
    return false;
  }
  return true;
}

bool PurchaseJournal::settled() {
  // The folder is compared as well, because Read may not have run since the data folder changed.
  return run().settled && run().folder == gb::DataDirectoryPath();
}

// An intent still in Crediting answers false, as does an undone one.
bool PurchaseJournal::IsCredited(const std::string& transaction) {
  Read();
  const Entry* e = Find(transaction);
  return e && e->state == State::Credited;
}

// An existing entry is reused, so an undone transaction can be credited again under the same id.
// After true, the caller must save and then call EndCredit.
bool PurchaseJournal::BeginCredit(const std::string& transaction, const PlayerData& before,
                                  const PlayerData& after) {
  Read();
  Run& r = run();
  const std::vector<Entry> previous = r.entries;
  // A failed Write sets `dirty`, so the earlier value is kept to be restored along with the
  // entries.
  const bool wasDirty = r.dirty;
  Entry* e = Find(transaction);
  if (!e) {
    r.entries.push_back({transaction, State::Crediting, {}, {}});
    e = &r.entries.back();
  }
  e->state = State::Crediting;
  e->before = Fingerprint(before);
  e->after = Fingerprint(after);
  const int written = Write();
  if (written == 2)
    return true;
  if (written == 0) {
    // Neither file changed: as if it had not been asked.
    r.entries = previous;
    r.dirty = wasDirty;
    return false;
  }
  // The journal holds the intent, its copy does not: it is taken back like a failed save.
  EndCredit(transaction, false);
  return false;
}

// An unknown transaction is ignored. The flags are set before Write because Write clears them on
// success; after a failure they remain, and BeforeSave then holds back saves while an undone entry
// is unwritten.
void PurchaseJournal::EndCredit(const std::string& transaction, bool saved) {
  Entry* e = Find(transaction);
  if (!e)
    return;
  e->state = saved ? State::Credited : State::Undone;
  run().dirty = true;
  run().undoneUnwritten = run().undoneUnwritten || !saved;
  // A credited mark that does not reach the disk now is settled right at the next start.
  Write();
}

// The next Read loads the files again, and the next BeforeSave settles again. Changes not yet on
// disk are dropped.
void PurchaseJournal::ResetRun() {
  run() = Run{};
}
