#pragma once
// The few C++20 library pieces the game uses that not every standard library it is built with
// has: the browser build's libc++ keeps coroutines under <experimental/coroutine>, has no
// <source_location> and parses no floating-point numbers in from_chars. Code includes this
// instead of <coroutine> and <source_location> and calls gb::FromChars for every number it
// reads, so the difference lives here alone.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace gb::compat {
namespace co = std;
}
#else
#include <experimental/coroutine>
namespace gb::compat {
namespace co = std::experimental;
}
#endif

#if __has_include(<source_location>)
#include <source_location>
#endif
#include <version>
// Declared only where the library can make one (clang 14 over libstdc++ 12 cannot).
#ifdef __cpp_lib_source_location
namespace gb {
using SourceLocation = std::source_location;
}
#else
namespace gb {
// The compiler's own builtins, which in a default argument name the caller's line.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.m_file = file;
    where.m_line = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return m_file; }
  constexpr unsigned line() const noexcept { return m_line; }

 private:
  const char* m_file = "";
  unsigned m_line = 0;
};
}  // namespace gb
#endif

namespace gb {

template <class Promise = void>
using CoroutineHandle = compat::co::coroutine_handle<Promise>;
using SuspendAlways = compat::co::suspend_always;

/// std::bit_cast, which the browser's libc++ lacks, through the builtin both compilers have.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

namespace compat {

// Floating-point from_chars in the C locale, the way the standard's own reads: no leading
// space or '+', no hexadecimal, `out` untouched on failure.
template <class T>
std::from_chars_result ParseFloating(const char* first, const char* last, T& out) {
  const char* p = first;
  if (p != last && *p == '-')
    ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  // "0x1" reads as 0 followed by "x1", as the general format does.
  if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
    out = first == p ? T(0) : T(-0.0);
    return {p + 1, std::errc{}};
  }
  const std::string text(first, last);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const T value = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end)
                                           : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str())
    return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE)
    return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc{}};
}

}  // namespace compat

#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  return std::from_chars(first, last, out);
}
#else
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  if constexpr (std::is_floating_point_v<T>)
    return compat::ParseFloating(first, last, out);
  else
    return std::from_chars(first, last, out);
}
#endif

}  // namespace gb
