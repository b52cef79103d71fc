// gatebreaker-save: prints a save file as JSON, writes one from JSON, or says whether one loads.
// Exit code 0 on success and 1 on failure; errors go to stderr.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/text_file.h"
#include "engine/log.h"
#include "progress/progress_limits.h"
#include "progress/save_system.h"
#include "record_json.h"

namespace {

// Puts a space before each name, so the result can follow a colon directly: "a" and "b" give " a
// b", and an empty list gives an empty string.
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += " " + name;
  }
  return text;
}

// Does no clamping of its own, unlike Check, so values out of range are printed as the record
// holds them.
int Dump(const std::string& file) {
  const PlayerDataResult record = SaveSystem::ReadRecordFile(file);
  if (!record.data) {
    std::cerr << file << ": not a progress record: " << record.error << "\n";
    return 1;
  }
  std::cout << RecordToJson(*record.data);
  return 0;
}

// Goes from JSON to record, then through the finite test and the clamp, and touches `file` only in
// the last step. An input refused earlier leaves an existing save as it was.
int Write(const std::string& jsonFile, const std::string& file) {
  std::string readError;
  // A record is about 1.5 KiB of JSON.
  const std::optional<std::string> text = gb::ReadTextFile(jsonFile, 1u << 20, readError);
  if (!text) {
    std::cerr << jsonFile << ": " << readError << "\n";
    return 1;
  }
  PlayerDataResult record = RecordFromJson(*text);
  if (!record.data) {
    std::cerr << jsonFile << ": " << record.error << "\n";
    return 1;
  }
  // The game would clamp these at load; the file says what the game will see.
  if (const std::string nonFinite = NonFiniteMember(*record.data); !nonFinite.empty()) {
    // RecordFromJson accepts "NaN" and the infinities, since Dump prints them. They are stopped
    // here, ahead of the clamp, and nothing is written.
    std::cerr << jsonFile << ": " << nonFinite << "\n";
    return 1;
  }
  // ClampProgress changes the record in place and returns the names it changed. That is only a
  // warning: the clamped record is still written and the exit code stays 0.
  if (const auto clamped = ClampProgress(*record.data); !clamped.empty()) {
    std::cerr << jsonFile << ": out of range, written clamped:" << Names(clamped) << "\n";
  }
  std::string error;
  if (!SaveSystem::WriteRecordFile(file, *record.data, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

// Success means that the record can be read. Values out of range are named on the same line but do
// not make the check fail.
int Check(const std::string& file) {
  const PlayerDataResult record = SaveSystem::ReadRecordFile(file);
  if (!record.data) {
    std::cerr << file << ": does not load: " << record.error << "\n";
    return 1;
  }
  // A copy, because `record` is const and ClampProgress alters its argument. The level, gold and
  // moonstones printed are the clamped ones.
  PlayerData values = *record.data;
  const auto clamped = ClampProgress(values);
  std::cout << file << ": loads: level " << values.playerLevel << ", " << values.gold << " gold, "
            << values.moonstone << " moonstones";
  if (!clamped.empty()) {
    std::cout << " (out of range, clamped:" << Names(clamped) << ")";
  }
  std::cout << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  gb::Log::SetConsole(false);
  CLI::App app{"Reads, writes and checks Gatebreaker save files (data2Save.zentovar)."};
  // A subcommand is needed unless the version is asked for (packagers' tools ask for it).
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("gatebreaker-save ") + GB_VERSION);

  // The subcommands share these two strings, which works because at most one subcommand is
  // accepted per call.
  std::string file;
  std::string jsonFile;
  auto* dump = app.add_subcommand("dump", "Print the progress record as one JSON object");
  dump->add_option("FILE", file, "Save file")->required();
  auto* write = app.add_subcommand("write", "Write a save file from a JSON object");
  write->add_option("JSONFILE", jsonFile, "JSON object with the 37 members")->required();
  write->add_option("FILE", file, "Save file to write")->required();
  auto* check = app.add_subcommand("check", "Say in one line whether a save file loads");
  check->add_option("FILE", file, "Save file")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports help and version requests as exceptions too. exit() prints the text and gives
    // 0 for those; its various error codes are folded into 1.
    return app.exit(error) == 0 ? 0 : 1;
  }
  if (dump->parsed()) {
    return Dump(file);
  }
  if (write->parsed()) {
    return Write(jsonFile, file);
  }
  if (check->parsed())
    return Check(file);
  // Reached when no subcommand was given, which the parser lets through; it counts as a failure.
  std::cerr << app.help();
  return 1;
}
