#pragma once
// PurchaseJournal: which shop transactions are in the progress values, so that a purchase the
// shop delivers again (it does so until it hears "complete") is credited exactly once, whatever
// moment a kill, a full disk or a lost file strikes.
//
// The save file cannot hold transaction ids, so the journal, "purchases.credited.json" (and
// its copy "purchases.credited.copy.json", written after it), says for each transaction what
// the save held around its credit. A credit runs:
//   1. the intent: {transaction, "crediting", fingerprint of the record before, after} is
//      written, or nothing is credited;
//   2. the save, with the credit;
//   3. "credited" (or "undone" when the save failed) is written.
// A kill between 1 and 3 leaves an intent. At the next start, the first save of the run
// settles it against the record just loaded: the record from before the credit means the save
// never happened ("undone", the shop's delivery credits it); any other record is the credited
// one or grew from it ("credited"). For that, an "undone" that is not on disk yet stops every
// later save until it is: no save can grow past a credit that was taken back.
// The journal keeps every transaction: an id the shop may still hold is never forgotten.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/player_data.h"

class PurchaseJournal {
 public:
  PurchaseJournal() = delete;

  enum class State { Crediting, Credited, Undone };
  struct Entry {
    std::string transaction;
    State state = State::Crediting;
    std::string before;  // fingerprints of the records around the credit
    std::string after;
  };

  static std::filesystem::path Path();
  static std::filesystem::path CopyPath();
  /// Files larger than this are not journals (an entry takes about 120 bytes).
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  /// The entries in a journal's text, or nothing (and `error`) when it is not one. Entries of
  /// the older form (bare transaction ids) are credited ones.
  static std::optional<std::vector<Entry>> Parse(std::string_view text, std::string& error);
  static std::string Format(const std::vector<Entry>& entries);
  /// A record's identity as the save file holds it.
  static std::string Fingerprint(const PlayerData& record);

  /// Called before every write of the save with the record about to be written. The first
  /// call of a run reads the journal and settles its intents against `record`, the values
  /// the run loaded. False (with `error`) when a taken-back credit cannot be noted first: the
  /// save must not be written.
  static bool BeforeSave(const PlayerData& record, std::string& error);
  /// True once the first save of this run has settled the journal: only then is crediting safe.
  static bool settled();
  /// The transaction's credit is in the progress values.
  static bool IsCredited(const std::string& transaction);
  /// Step 1; false when the intent is not on disk (then nothing may be credited).
  static bool BeginCredit(const std::string& transaction, const PlayerData& before,
                          const PlayerData& after);
  /// Step 3: the save with the credit was written (`saved`) or not.
  static void EndCredit(const std::string& transaction, bool saved);
  /// Forgets what this run read (a new run; tests).
  static void ResetRun();

 private:
  static void Read();
  /// Writes the journal, then its copy: how many of the two were written.
  static int Write();
  static Entry* Find(const std::string& transaction);
};
