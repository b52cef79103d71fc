#pragma once
// The program: parses the command line, loads the content and runs the chosen mode.
namespace gb {

/// Exit code 0 after a clean run; 1 for broken content or a failed run; 2 for a bad option.
int RunApp(int argc, const char* const* argv);

}  // namespace gb
