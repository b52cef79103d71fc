#pragma once
// The languages the device's user prefers, for the language of a first start.
#include <functional>
#include <string>
#include <vector>

namespace gb {

/// The system's preferred locales, the most wanted first ("es_ES", "en"): on a desktop the
/// environment's (PosixLocales), on a phone or in a browser SDL's list. Empty when the system
/// names none.
std::vector<std::string> SystemLocales();

/// The locales the environment asks for, in POSIX order: the messages' locale is LC_ALL, else
/// LC_MESSAGES, else LANG; GNU's LANGUAGE list comes before it unless that locale is "C" or
/// "POSIX" (which want the program's own texts, so nothing is returned), as gettext reads them.
/// `env` reads a variable (nullptr when unset).
std::vector<std::string> PosixLocales(const std::function<const char*(const char*)>& env);

}  // namespace gb
