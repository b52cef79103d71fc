/*
 * Lays out JSON with comments in three stages: the Lexer cuts the text into tokens, the Parser
 * builds a tree from them, and the Printer writes the tree back with new whitespace. Strings and
 * literals travel through as raw text and are not converted, so a number keeps its spelling.
 * Comments hang on the tree beside the item they belong to. Lexer and Parser report bad input by
 * throwing ParseError, which Layout turns into a result; printing starts only once the whole input
 * has been parsed.
 */
#include "format/json_layout.h"

#include <cctype>
#include <vector>

namespace gbformat {
namespace {

// The line is the one where the token starts. It serves the error messages and also decides
// whether a comment trails the token before it.
struct Token {
  enum Kind { Open, Close, Colon, Comma, String, Literal, Comment, End } kind;
  std::string text;
  int line;
};

struct Node;

// An array element, an object member, or the document root, which has no key. The value sits in a
// vector because Node is still incomplete here and itself holds Items, so it could not be a plain
// member.
struct Item {
  std::vector<std::string> comments;  // whole lines before the item
  std::string key;                    // the key as written, quotes included; empty in arrays
  std::vector<Node> value;            // exactly one
  std::string trailing;               // a comment after the item on its line
};

struct Node {
  char open = 0;     // '{' or '[', 0 for a string or literal
  std::string text;  // a string or literal as written
  std::vector<Item> items;
  std::vector<std::string> endComments;  // whole lines before the closing bracket
};

struct ParseError {
  std::string what;
};

// Works on a view, so the input text must stay alive until Tokens returns; the tokens themselves
// own copies. The position is not reset, so a Lexer serves one pass.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : m_s(s) {}

  std::vector<Token> Tokens() {
    std::vector<Token> out;
    for (;;) {
      SkipSpace();
      if (m_i >= m_s.size()) {
        // The list is closed with an End token, so the Parser can look ahead without checking
        // bounds.
        out.push_back({Token::End, "", m_line});
        return out;
      }
      out.push_back(Next());
    }
  }

 private:
  void SkipSpace() {
    // The cast is needed because isspace is undefined for negative values, which bytes of UTF-8
    // text can be where char is signed.
    while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) {
      if (m_s[m_i] == '\n')
        ++m_line;
      ++m_i;
    }
  }
  Token Next() {
    const char c = m_s[m_i];
    // Saved before the token is read, as a block comment moves m_line on to its last line.
    const int line = m_line;
    if (c == '{' || c == '[') {
      ++m_i;
      return {Token::Open, std::string(1, c), line};
    }
    if (c == '}' || c == ']') {
      ++m_i;
      return {Token::Close, std::string(1, c), line};
    }
    if (c == ':' || c == ',') {
      ++m_i;
      return {c == ':' ? Token::Colon : Token::Comma, std::string(1, c), line};
    }
    if (c == '"')
      return {Token::String, StringToken(), line};
    if (c == '/' && m_i + 1 < m_s.size() && (m_s[m_i + 1] == '/' || m_s[m_i + 1] == '*'))
      return {Token::Comment, CommentToken(), line};
    // Whatever is left runs up to a space, bracket, quote, slash or punctuation and is kept
    // without checking what it spells. Stopping at a slash makes "12// note" a literal 12 and a
    // comment.
    const size_t start = m_i;
    while (m_i < m_s.size() && !std::isspace(static_cast<unsigned char>(m_s[m_i])) &&
           std::string_view("{}[]:,\"/").find(m_s[m_i]) == std::string_view::npos)
      ++m_i;
    // Only a slash that opens no comment gets here with an empty run; the other stopping
    // characters were handled above. Without this throw the Lexer would never advance.
    if (m_i == start)
      throw ParseError{"line " + std::to_string(line) + ": unexpected '" + std::string(1, c) + "'"};
    return {Token::Literal, std::string(m_s.substr(start, m_i - start)), line};
  }
  std::string StringToken() {
    const size_t start = m_i++;
    while (m_i < m_s.size() && m_s[m_i] != '"') {
      if (m_s[m_i] == '\n')
        throw ParseError{"line " + std::to_string(m_line) + ": a string runs past its line"};
      // A backslash takes the next character with it, so the quote in \" does not end the string.
      // The step of two can pass the end of the input, hence the >= in the check after the loop.
      m_i += m_s[m_i] == '\\' ? 2 : 1;
    }
    if (m_i >= m_s.size())
      throw ParseError{"line " + std::to_string(m_line) + ": a string is not closed"};
    ++m_i;
    return std::string(m_s.substr(start, m_i - start));
  }
  std::string CommentToken() {
    const size_t start = m_i;
    if (m_s[m_i + 1] == '/') {
      while (m_i < m_s.size() && m_s[m_i] != '\n')
        ++m_i;
      // Trailing blanks are cut from a line comment, which also drops the carriage return of a
      // Windows line ending.
      size_t end = m_i;
      while (end > start && std::isspace(static_cast<unsigned char>(m_s[end - 1])))
        --end;
      return std::string(m_s.substr(start, end - start));
    }
    const size_t close = m_s.find("*/", m_i + 2);
    if (close == std::string_view::npos)
      throw ParseError{"line " + std::to_string(m_line) + ": a comment is not closed"};
    for (size_t k = m_i; k < close; ++k)
      m_line += m_s[k] == '\n';
    m_i = close + 2;
    return std::string(m_s.substr(start, m_i - start));
  }

  std::string_view m_s;
  size_t m_i = 0;
  int m_line = 1;
};

// A recursive descent over the token list, which must finish with End. No path takes that token,
// so m_i stays in range.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_t(std::move(tokens)) {}

  /// The document: comments before the root value, the value, comments after it.
  Item Document() {
    Item doc;
    doc.comments = LeadingComments();
    doc.value.push_back(Value());
    doc.trailing = TrailingComment();
    for (const std::string& c : LeadingComments())
      doc.value.front().endComments.push_back(c);  // after the root: kept at its end
    if (Peek().kind != Token::End)
      Fail("more after the end of the document");
    return doc;
  }

 private:
  const Token& Peek() const { return m_t[m_i]; }
  const Token& Take() { return m_t[m_i++]; }
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError{"line " + std::to_string(Peek().line) + ": " + what};
  }
  std::vector<std::string> LeadingComments() {
    std::vector<std::string> out;
    while (Peek().kind == Token::Comment)
      out.push_back(Take().text);
    return out;
  }
  /// A comment that starts on the line of the last token taken.
  std::string TrailingComment() {
    if (m_i > 0 && Peek().kind == Token::Comment && Peek().line == m_t[m_i - 1].line)
      return Take().text;
    return {};
  }
  Node Value() {
    const Token& t = Peek();
    if (t.kind == Token::String || t.kind == Token::Literal) {
      Node n;
      n.text = Take().text;
      return n;
    }
    if (t.kind != Token::Open)
      Fail(t.kind == Token::End ? "the document ends inside a value"
                                : "a value was expected, not '" + t.text + "'");
    Node n;
    n.open = Take().text[0];
    const char close = n.open == '{' ? '}' : ']';
    bool more = true;  // after the bracket or a comma
    for (;;) {
      // The comments are gathered before it is known what follows: they go to the node when the
      // bracket closes, otherwise to the next item.
      std::vector<std::string> comments = LeadingComments();
      if (Peek().kind == Token::Close) {
        if (Peek().text[0] != close)
          Fail(std::string("'") + close + "' was expected, not '" + Peek().text + "'");
        // This refuses "[1, ]" but lets "[]" through, where no item has been read yet. In "[1 2]"
        // the missing comma leaves `more` false, and the check below fails at the 2.
        if (!n.items.empty() && more)
          Fail("a comma before '" + Peek().text + "'");
        Take();
        n.endComments = std::move(comments);
        return n;
      }
      if (!more)
        Fail("a comma was expected");
      Item item;
      item.comments = std::move(comments);
      if (n.open == '{') {
        if (Peek().kind != Token::String)
          Fail("a key was expected");
        item.key = Take().text;
        if (Peek().kind != Token::Colon)
          Fail("':' was expected after " + item.key);
        Take();
      }
      item.value.push_back(Value());
      item.trailing = TrailingComment();
      more = Peek().kind == Token::Comma;
      if (more) {
        Take();
        if (item.trailing.empty())
          item.trailing = TrailingComment();
      }
      n.items.push_back(std::move(item));
    }
  }

  std::vector<Token> m_t;
  size_t m_i = 0;
};

// Looks through the whole subtree, because a comment at any depth rules out the one-line and
// packed forms.
bool HasComments(const Node& n) {
  if (!n.endComments.empty())
    return true;
  for (const Item& item : n.items)
    if (!item.comments.empty() || !item.trailing.empty() || HasComments(item.value.front()))
      return true;
  return false;
}

/// The node on one line.
std::string OneLine(const Node& n) {
  // Comments are not written here, so callers must first have checked with HasComments that there
  // are none.
  if (!n.open)
    return n.text;
  std::string out(1, n.open);
  for (size_t i = 0; i < n.items.size(); ++i) {
    if (i)
      out += ", ";
    if (!n.items[i].key.empty())
      out += n.items[i].key + ": ";
    out += OneLine(n.items[i].value.front());
  }
  out += n.open == '{' ? '}' : ']';
  return out;
}

class Printer {
 public:
  std::string Document(const Item& doc) {
    for (const std::string& c : doc.comments)
      m_out += c + "\n";
    Write(doc.value.front(), 0, 0, 0, /*root=*/true);
    if (!doc.trailing.empty())
      m_out += " " + doc.trailing;
    m_out += "\n";
    return m_out;
  }

 private:
  /// Writes `n` where the line already holds `used` columns and `after` more will follow it.
  void Write(const Node& n, int indent, size_t used, size_t after, bool root = false) {
    if (!n.open) {
      m_out += n.text;
      return;
    }
    if (n.items.empty() && n.endComments.empty()) {
      m_out += n.open == '{' ? "{}" : "[]";
      return;
    }
    // The root is exempt from the one-line form, so {"a": 1} as a whole document takes three
    // lines.
    if (!root && !HasComments(n)) {
      const std::string line = OneLine(n);
      // `after` reserves room for the comma. For a key "a" at indent 2, `used` is 2 + 3 + 2 = 7,
      // so a value followed by a comma may take up to 92 columns.
      if (used + line.size() + after <= static_cast<size_t>(kWidth)) {
        m_out += line;
        return;
      }
    }
    const std::string inner(indent + 2, ' ');
    if (n.open == '[' && !HasComments(n) && Packable(n)) {
      Pack(n, inner, indent);
      return;
    }
    m_out += n.open;
    m_out += "\n";
    for (size_t i = 0; i < n.items.size(); ++i) {
      const Item& item = n.items[i];
      for (const std::string& c : item.comments)
        m_out += inner + c + "\n";
      m_out += inner;
      size_t used2 = inner.size();
      if (!item.key.empty()) {
        m_out += item.key + ": ";
        used2 += item.key.size() + 2;
      }
      const bool comma = i + 1 < n.items.size();
      Write(item.value.front(), indent + 2, used2, comma ? 1 : 0);
      // The comma goes before the trailing comment, even if it came later in the input; behind a
      // line comment it would become part of the comment.
      if (comma)
        m_out += ",";
      if (!item.trailing.empty())
        m_out += " " + item.trailing;
      m_out += "\n";
    }
    for (const std::string& c : n.endComments)
      m_out += inner + c + "\n";
    m_out += std::string(indent, ' ');
    m_out += n.open == '{' ? '}' : ']';
  }

  /// Numbers and flat arrays of numbers (points) fill their lines; strings (layout lines,
  /// names) keep a line each.
  static bool Packable(const Node& n) {
    // Anything unquoted counts as a number here, so true and null pack as well. Only one level of
    // nesting is allowed: [[1, 2], [3, 4]] packs, [[[1]]] does not.
    auto number = [](const Node& v) { return !v.open && !v.text.empty() && v.text[0] != '"'; };
    for (const Item& item : n.items) {
      const Node& v = item.value.front();
      if (v.open == '{' || (!v.open && !number(v)))
        return false;
      if (v.open == '[')
        for (const Item& inner : v.items)
          if (!number(inner.value.front()))
            return false;
    }
    return true;
  }
  void Pack(const Node& n, const std::string& inner, int indent) {
    m_out += "[\n" + inner;
    size_t used = inner.size();
    for (size_t i = 0; i < n.items.size(); ++i) {
      const std::string piece =
          OneLine(n.items[i].value.front()) + (i + 1 < n.items.size() ? "," : "");
      // The first test asks whether the line already holds a piece, so one that is too long by
      // itself stays on its line instead of leaving an empty one. With 97 columns used, a space
      // and "12," would make 101 and start a new line; from 96 they just fit.
      if (used > inner.size() && used + 1 + piece.size() > static_cast<size_t>(kWidth)) {
        m_out += "\n" + inner;
        used = inner.size();
      } else if (used > inner.size()) {
        m_out += " ";
        ++used;
      }
      m_out += piece;
      used += piece.size();
    }
    m_out += "\n" + std::string(indent, ' ') + "]";
  }

  std::string m_out;
};

}  // namespace

LayoutResult Layout(std::string_view json) {
  try {
    // The tree is complete before a Printer exists, so a failure yields empty text and a message,
    // not half a document.
    const Item doc = Parser(Lexer(json).Tokens()).Document();
    return {Printer().Document(doc), std::nullopt};
  } catch (const ParseError& e) {
    return {"", e.what};
  }
}

}  // namespace gbformat
