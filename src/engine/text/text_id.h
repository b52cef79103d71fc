#pragma once
// Texts a player reads that code makes (counters, hints, notices). A text's id is its English
// form, with "{name}" where an argument goes, so the string tables read as translations of the
// game's own words and a scene's label needs no id of its own.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/std_compat.h"

namespace gb {

/// One text made in code. Made once at namespace scope, it is known to the content check,
/// which names the source line that uses it.
class TextId {
 public:
  explicit TextId(const char* english, SourceLocation where = SourceLocation::current());
  ~TextId();
  TextId(const TextId&) = delete;
  TextId& operator=(const TextId&) = delete;

  const char* english() const { return m_english; }
  /// "src/store/store_heroes.cpp:42".
  std::string where() const;

  /// Every text made in code, in the order the program made them.
  static const std::vector<const TextId*>& All();

 private:
  const char* m_english;
  SourceLocation m_where;
};

/// A named argument of a text: "{gold}" in the pattern takes `value`.
struct TextArg {
  std::string_view name;
  std::string value;
};

/// `pattern` with each "{name}" replaced by its argument. A place with no argument is kept as
/// written, so a table's mistake shows on screen instead of vanishing.
std::string FormatText(std::string_view pattern, std::initializer_list<TextArg> args);

/// True when `text` is what `pattern` gives with each "{name}" replaced by a run of digits and
/// signs ("Lv 3" fits "Lv {level}"): a label's placeholder that code overwrites.
bool FitsPattern(std::string_view text, std::string_view pattern);

}  // namespace gb
