/*
 * Writes a tape out as text, reads it back with every line checked, and boils a running game down
 * to one 64-bit number per tick. ToText and Parse are two halves of one line format, so a change
 * to either needs the matching change in the other. Parse passes the words of each event through
 * ValidEvent before keeping them. ReplayStateHasher walks the scene in a fixed order and carries
 * its list of texts between calls, so one hasher should follow one game until it is reset.
 */
#include "app/ReplayTape.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"

#ifndef TUFTWICK_VERSION
// Must be a string literal, since ReplayVersion joins it to its prefix at compile time. The
// default gives "tuftwick dev".
#define TUFTWICK_VERSION "dev"
#endif

namespace {

// Splits at any run of whitespace, so no word is ever empty and a blank line gives an empty
// vector, which Parse skips.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // Mixes in the raw bytes of the value without rounding, so two numbers match only when they are
  // identical bit for bit. Use it for plain scalars: padding inside a struct would bring in
  // unspecified bytes.
  template <class T>
  void Value(T v) {
    Bytes(&v, sizeof v);
  }
  /// Whole strings go through the library's word-at-a-time hash: byte by byte, the names and
  /// texts of the scene would cost more than the tick itself.
  void Text(const std::string& s) { Value(std::hash<std::string_view>()(s)); }
};

// The whole word must be a number: "1.5x" leaves `end` at the x and is refused. "nan", "inf" and
// an overflowing "1e999" do parse, and isfinite turns them away. The empty check is needed because
// strtod leaves `end` at the terminator there, which would pass as 0.
bool Finite(const std::string& s) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return !s.empty() && !*end && std::isfinite(v);
}

// Both bounds are inclusive. Base 10 is fixed, so "0x10" stops at the x and is refused.
bool IntIn(const std::string& s, long long low, long long high) {
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && !*end && v >= low && v <= high;
}

bool Flag(const std::string& s) {
  return s == "0" || s == "1";
}

/// Whether an event can be fed to a game as it stands: a tape is outside input, and a key code or
/// a size out of range must be refused here, not reach the engine.
bool ValidEvent(const std::vector<std::string>& w) {
  // The words must not be empty, as w[0] is read at once; Parse ensures this by asking for a tick
  // and at least one more word.
  const size_t n = w.size();
  const std::string& k = w[0];
  // Checks the half-open range [from, to). Each caller tests n first, so the && keeps the indices
  // inside the vector.
  auto finite = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (!Finite(w[i])) return false;
    return true;
  };
  if (k == "axes") return n == 3 && finite(1, 3);
  // Words after the index are let through unchecked.
  if (k == "tap") return n >= 2 && IntIn(w[1], 0, 1'000'000);
  if (k == "pause") return n == 2 && Flag(w[1]);
  if (k == "key")
    return n == 3 && (w[1] == "down" || w[1] == "up") && IntIn(w[2], 0, static_cast<int>(KeyCode::Count) - 1);
  if (k == "ipointer") return n == 4 && finite(1, 3) && Flag(w[3]);
  if (k == "pointer") return n == 4 && IntIn(w[1], 0, 2) && finite(2, 4);
  // Words 1, 4 and 5 must be above zero, while 2 and 3 may be zero or negative.
  if (k == "viewport")
    return n == 6 && finite(1, 6) && std::strtod(w[1].c_str(), nullptr) > 0 &&
           std::strtod(w[4].c_str(), nullptr) > 0 && std::strtod(w[5].c_str(), nullptr) > 0;
  if (k == "screen")
    return n == 5 && IntIn(w[1], 1, 100'000) && IntIn(w[2], 1, 100'000) && Flag(w[3]) && Flag(w[4]);
  if (k == "outcome") return n == 2 && ParseAdvertOutcome(w[1]).has_value();
  if (k == "advert") return n == 3 && (w[1] == "answer" || w[1] == "close");
  // A boot id may be any single word; the two clock readings must be whole numbers from zero up.
  if (k == "clock")
    return n == 3 && (w[1] == "bootid" || ((w[1] == "wall" || w[1] == "boot") && IntIn(w[2], 0, INT64_MAX)));
  if (k == "net") return n == 2;
  if (k == "restart") return n == 1;
  return false;
}

}  // namespace

const char* ReplayVersion() {
  return "tuftwick " TUFTWICK_VERSION;
}

// The section order is the one Parse walks through. Mode, channel, network, advert and each
// override must be a single word without blanks, because Parse takes those header lines only with
// exactly two words; the version may hold spaces.
std::string ReplayTape::ToText() const {
  std::string out = std::string(kMagic) + "\nversion " + version + "\nseed " + std::to_string(seed) +
                    "\nmode " + mode + "\nchannel " + channel + "\nnetwork " + network + "\nadvert " +
                    advert + "\n";
  for (const std::string& o : overrides) out += "set " + o + "\n";
  out += std::string("save ") + (freshSave ? "fresh" : "existing") + "\nevents\n";
  for (const ReplayEvent& e : events) {
    out += std::to_string(e.tick);
    for (const std::string& w : e.words) out += " " + w;
    out += "\n";
  }
  out += "hashes " + std::to_string(hashes.size()) + "\n";
  // Sixteen digits, a newline and the terminator take 18 bytes. The zero padding matters, as Parse
  // wants exactly 16 characters: 255 becomes 00000000000000ff.
  char hex[24];
  for (std::uint64_t h : hashes) {
    std::snprintf(hex, sizeof hex, "%016llx\n", static_cast<unsigned long long>(h));
    out += hex;
  }
  return out + "record " + record + "\n";
}

bool ReplayTape::Parse(const std::string& text, ReplayTape& out, std::string& error) {
  // Starting from a default tape means a header line left out keeps its default. After a failure
  // `out` holds whatever was read up to the bad line.
  out = ReplayTape();
  std::stringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  if (!std::getline(in, line) || line != kMagic) return (number = 1, fail("not a tuftwick tape"));
  ++number;
  enum { Header, Events, Hashes } part = Header;
  size_t hashCount = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    // Tested before the section is looked at, so a record line ends the tape wherever it stands.
    // The rest of the line is kept verbatim, spaces included, and nothing after it is read.
    if (line.rfind("record ", 0) == 0) {
      out.record = line.substr(7);
      ended = true;
      break;
    }
    if (part == Hashes) {
      char* end = nullptr;
      const unsigned long long h = std::strtoull(line.c_str(), &end, 16);
      if (line.size() != 16 || *end) return fail("not a hash: " + line);
      out.hashes.push_back(h);
      continue;
    }
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    // Has to come before the event branch, which would refuse "hashes" as a bad tick.
    if (w[0] == "hashes" && w.size() == 2) {
      part = Hashes;
      hashCount = std::strtoull(w[1].c_str(), nullptr, 10);
      continue;
    }
    if (part == Events) {
      char* end = nullptr;
      const long long tick = std::strtoll(w[0].c_str(), &end, 10);
      if (*end || tick < 0 || w.size() < 2) return fail("not TICK EVENT: " + line);
      std::vector<std::string> words(w.begin() + 1, w.end());
      if (!ValidEvent(words)) return fail("not an input the game can take: " + line);
      // Equal ticks are fine and keep their written order: 5, 5, 7 passes, 7 followed by 5 does
      // not.
      if (!out.events.empty() && tick < out.events.back().tick)
        return fail("the ticks go backwards: " + line);
      out.events.push_back({tick, std::move(words)});
      continue;
    }
    if (w[0] == "events") {
      part = Events;
    } else if (w.size() == 2 && w[0] == "seed") {
      out.seed = std::strtoull(w[1].c_str(), nullptr, 10);
    } else if (w.size() >= 2 && w[0] == "version") {
      // Cut from the line rather than taken from the words, since a version such as "tuftwick dev"
      // contains a space.
      out.version = line.substr(8);
    } else if (w.size() == 2 && w[0] == "mode") {
      out.mode = w[1];
    } else if (w.size() == 2 && w[0] == "channel") {
      out.channel = w[1];
    } else if (w.size() == 2 && w[0] == "network") {
      out.network = w[1];
    } else if (w.size() == 2 && w[0] == "advert") {
      out.advert = w[1];
    } else if (w.size() == 2 && w[0] == "set") {
      out.overrides.push_back(w[1]);
    } else if (w.size() == 2 && w[0] == "save") {
      out.freshSave = w[1] == "fresh";
    } else {
      return fail("unknown header line: " + line);
    }
  }
  if (!ended) return fail("the tape ends before its record line (cut short?)");
  // Catches hash lines lost from the middle, which the record line alone would not reveal. A tape
  // with no hashes line passes with a count of 0.
  if (out.hashes.size() != hashCount)
    return fail("the tape says " + std::to_string(hashCount) + " hashes, has " +
                std::to_string(out.hashes.size()));
  return true;
}

// Any mode other than "window" starts headless.
Options ReplayTape::StartOptions() const {
  Options o;
  o.mode = mode == "window" ? Options::Mode::Window : Options::Mode::Headless;
  o.seed = seed;
  o.channel = channel;
  o.network = network;
  o.advert = advert;
  o.overrides = overrides;
  return o;
}

std::uint64_t ReplayStateHasher::Hash(GameApp& app) {
  Scene& scene = app.scene();
  // The kept Text pointers belong to the scene they were found in, so they are dropped before use
  // when the scene is another one or has fewer components than already seen.
  if (&scene != m_scene || scene.components().size() < m_seen) {
    Reset();
    m_scene = &scene;
  }
  const std::vector<Component*>& all = scene.components();
  // Picks up where the last call stopped: with 40 components seen and 43 present, only the last
  // three are cast.
  for (; m_seen < all.size(); ++m_seen)
    if (auto* text = dynamic_cast<const Text*>(all[m_seen])) m_texts.push_back(text);
  Fnv f;
  f.Value(scene.tick());
  for (const auto& object : scene.objects()) {
    f.Text(object->name());
    f.Value<char>(object->activeSelf() ? 1 : 0);
    // Local positions: cheap to read, and a parent that moves changes its own.
    const Vector3 p = object->transform().LocalPosition();
    f.Value(p.x);
    f.Value(p.y);
    f.Value(p.z);
  }
  // What the screen says (a tutorial line typed out, a price) and the advert on it.
  for (const Text* text : m_texts) f.Text(text->text());
  if (auto* sdk = scene.FindSystem<DesktopChannelSdk>()) {
    f.Value(static_cast<int>(sdk->outcome()));
    f.Value(static_cast<int>(sdk->playing().kind));
    f.Value(sdk->playing().remaining);
  }
  Shop* shop = Shop::Of(scene);
  // The shop's own joystick wins; the active one of the UI is asked only when there is no shop or
  // it has none.
  Joystick* stick = shop && shop->joystick ? shop->joystick : nullptr;
  if (!stick)
    if (UiSystem* ui = scene.FindSystem<UiSystem>()) stick = ui->ActiveJoystick();
  if (stick) {
    f.Value(stick->Horizontal());
    f.Value(stick->Vertical());
  }
  if (shop) f.Text(shop->record.ToJson());
  return f.h;
}
