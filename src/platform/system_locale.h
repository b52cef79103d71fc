#pragma once
// The languages the device's user prefers, for the language of a first start.
#include <string>
#include <vector>

namespace gb {

/// The system's preferred locales, the most wanted first ("es_ES", "en"): SDL's list, else
/// LC_ALL, LC_MESSAGES and LANG. Empty when the system names none.
std::vector<std::string> SystemLocales();

}  // namespace gb
