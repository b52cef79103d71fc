#pragma once
// The content check's part for texts: every text a label, a clip or the code shows must be in
// every string table of content/text.
#include <map>
#include <string>
#include <vector>

#include "engine/content.h"

namespace gb {

class World;
struct StringTable;

class TextUses {
 public:
  /// The texts of every label of the objects loaded in `world` from `file`.
  void AddLoaded(const World& world, const std::string& file);
  /// One place that shows `text`. Texts without a letter (numbers, "/") and placeholders that
  /// code overwrites ("Lv 1" of "Lv {level}") are no texts of the tables.
  void Add(const std::string& text, const std::string& file, const std::string& path);
  /// An error for each text missing from a table, at the first place that shows it; an error
  /// for each translation of a text the English table lacks or whose "{names}" differ.
  void Report(const std::vector<StringTable>& tables, std::vector<LoadError>& errors) const;

 private:
  struct Use {
    std::string file;
    std::string path;
    int count = 0;
  };
  std::map<std::string, Use, std::less<>> m_uses;
};

}  // namespace gb
