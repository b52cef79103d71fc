#pragma once
// Names a parameterised case after its `what`, so that gtest lists the case in words.
#include <cctype>
#include <string>

namespace gbtest {

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.what;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch)))
        ch = '_';
    return name;
  }
};

}  // namespace gbtest
