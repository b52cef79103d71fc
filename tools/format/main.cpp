// gatebreaker-format: lays out content JSON files the house way, or checks that they are.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "format/json_layout.h"

namespace fs = std::filesystem;

namespace {

/// The .json files named, folders searched through, in a stable order.
std::vector<fs::path> JsonFiles(const std::vector<std::string>& paths, bool& missing) {
  std::vector<fs::path> out;
  for (const std::string& p : paths) {
    std::error_code code;
    // The overloads taking an error code return false for a path that does not exist instead of
    // throwing, so it reaches the message below and the other paths are still handled.
    if (fs::is_directory(p, code)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::recursive_directory_iterator(p, code))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
          found.push_back(entry.path());
      // Directory iteration has no set order, so each folder's files are sorted; the order of the
      // arguments is kept.
      std::sort(found.begin(), found.end());
      out.insert(out.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(p, code)) {
      // A file named outright is taken whatever its extension.
      out.emplace_back(p);
    } else {
      std::cerr << p << ": no such file or folder\n";
      missing = true;
    }
  }
  return out;
}

bool Read(const fs::path& path, std::string& text) {
  // Binary mode keeps line endings as they are, so the comparison with the laid-out text is byte
  // for byte.
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  std::ostringstream s;
  s << file.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Lays out content JSON files: two-space indents, and arrays and objects that fit "
      "in " +
      std::to_string(gbformat::kWidth) + " columns on one line. Comments are kept."};
  bool check = false;
  std::vector<std::string> paths;
  app.add_flag("--check", check, "change nothing; list the files not laid out, exit 1 if any");
  app.add_option("paths", paths, "files and folders (searched for .json files)")->required();
  CLI11_PARSE(app, argc, argv);

  bool failed = false;
  int unformatted = 0;
  for (const fs::path& path : JsonFiles(paths, failed)) {
    std::string text;
    if (!Read(path, text)) {
      std::cerr << path.string() << ": cannot be read\n";
      failed = true;
      continue;
    }
    const gbformat::LayoutResult result = gbformat::Layout(text);
    if (result.error) {
      std::cerr << path.string() << ": " << *result.error << "\n";
      failed = true;
      continue;
    }
    // A file that is already laid out is not rewritten and keeps its modification time.
    if (result.text == text)
      continue;
    ++unformatted;
    if (check) {
      std::cout << path.string() << ": not laid out (run make format)\n";
      continue;
    }
    // Opening truncates the file, which is done only after its text has been read and laid out
    // without error.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in a failed state, so this test covers that as well as a
    // failed write.
    if (!(out << result.text)) {
      std::cerr << path.string() << ": cannot be written\n";
      failed = true;
    }
  }
  // Failures outrank the result of --check: one unreadable file gives 2 even when others are
  // merely not laid out.
  if (failed)
    return 2;
  return check && unformatted > 0 ? 1 : 0;
}
