// The preference file's bytes, written as `prefs.sqlite3` of a save directory that the store then
// opens, writes to and opens again, as a start, a tick and the next start do.
// Rules: the store always opens (an unusable file moved aside whole, byte for byte, never
// overwritten), what it loaded is still there on the next start, and what it wrote reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnKey = "fuzz.written";
constexpr int kOwnValue = 424242;

const fs::path& SaveDir() {
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("tuftwick-fuzz-prefs-" + std::to_string(::getpid()));
  }();
  return dir;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::QuietLog();
  const fs::path& dir = SaveDir();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const std::string original(reinterpret_cast<const char*>(bytes), size);
  {
    std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
    out.write(original.data(), static_cast<std::streamsize>(original.size()));
  }

  std::size_t loaded = 0;
  bool hadOwnKey = false;
  {
    PreferenceStore store;
    FUZZ_CHECK(store.Open(dir), "the store did not open on a damaged file");
    loaded = store.KeyCount();
    hadOwnKey = store.HasKey(kOwnKey);
    store.SetInt(kOwnKey, kOwnValue);
    store.Commit();
  }

  // A file moved aside holds exactly the bytes the player had.
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.sqlite3.corrupt-", 0) != 0) continue;
    if (name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"))) continue;
    movedAside = true;
    FUZZ_CHECK(Read(entry.path()) == original, "the file kept aside is not the player's file");
  }

  PreferenceStore again;
  FUZZ_CHECK(again.Open(dir), "the store did not open on the file it wrote");
  FUZZ_CHECK(again.GetInt(kOwnKey) == kOwnValue, "a committed write was lost");
  if (!movedAside)
    FUZZ_CHECK(again.KeyCount() == loaded + (hadOwnKey ? 0 : 1),
               "keys loaded on one start missing on the next");
  again.OpenInMemory();
  fs::remove_all(dir, ec);
  return 0;
}
