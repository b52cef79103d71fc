/*
 * Keeps a shared list of the texts code makes, and fills or recognises their patterns. A TextId
 * enters the list when constructed and leaves it when destroyed; FormatText and FitsPattern work
 * on their arguments alone. Both find places through PlaceAt, so they agree on what a "{name}" is.
 */
#include "engine/text/text_id.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace gb {

namespace {

// The first id's constructor builds this function static, so it exists whichever source file
// initialises first and outlives the ids at namespace scope.
std::vector<const TextId*>& Registry() {
  static std::vector<const TextId*> all;
  return all;
}

// A place "{name}" at `at`; its length, or 0 when `at` starts none.
size_t PlaceAt(std::string_view s, size_t at) {
  if (s[at] != '{')
    return 0;
  const size_t close = s.find('}', at);
  return close == std::string_view::npos ? 0 : close - at + 1;
}

bool IsFiller(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == ',' ||
         c == '.' || c == ':';
}

bool Fits(std::string_view text, std::string_view pattern) {
  if (pattern.empty())
    return text.empty();
  if (const size_t place = PlaceAt(pattern, 0)) {
    const std::string_view rest = pattern.substr(place);
    // Every run length is tried because a filler can also be a literal: with "12:30" and
    // "{m}:{s}", one character leaves "2:30", which fails, and two leave ":30", which fits.
    for (size_t n = 1; n <= text.size() && IsFiller(text[n - 1]); ++n)
      if (Fits(text.substr(n), rest))
        return true;
    return false;
  }
  return !text.empty() && text[0] == pattern[0] && Fits(text.substr(1), pattern.substr(1));
}

}  // namespace

TextId::TextId(const char* english, SourceLocation where) : m_english(english), m_where(where) {
  Registry().push_back(this);
}

TextId::~TextId() {
  std::erase(Registry(), this);
}

std::string TextId::where() const {
  std::string_view file = m_where.file_name();
  // The path from the source tree's top, whatever folder the build ran in.
  if (const size_t src = file.rfind("/src/"); src != std::string_view::npos)
    file.remove_prefix(src + 1);
  return std::string(file) + ":" + std::to_string(m_where.line());
}

const std::vector<const TextId*>& TextId::All() {
  return Registry();
}

std::string FormatText(std::string_view pattern, std::initializer_list<TextArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size();) {
    const size_t place = PlaceAt(pattern, i);
    const TextArg* arg = nullptr;
    if (place)
      for (const TextArg& a : args)
        if (pattern.substr(i + 1, place - 2) == a.name)
          arg = &a;
    if (arg) {
      out += arg->value;
      i += place;
    } else {
      // Copying one character, not the whole place, lets a later one match: "{a{gold}" keeps "{a"
      // and fills "{gold}".
      out += pattern[i++];
    }
  }
  return out;
}

bool FitsPattern(std::string_view text, std::string_view pattern) {
  return Fits(text, pattern);
}

}  // namespace gb
