// JSON form of the game-data record. One table names every field once, in declaration order; both
// directions walk it, so the stored member order cannot drift from the field order.
#include "game/core/GameData.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "game/core/GameDataDefaults.h"

namespace {

using Json = nlohmann::ordered_json;
using Field =
    std::variant<int GameData::*, bool GameData::*, float GameData::*, std::vector<int> GameData::*>;

struct Member {
  const char* name;
  Field field;
};

// clang-format off
#define TW_MEMBER(f) Member{#f, &GameData::f}
// clang-format on
const Member kMembers[] = {
    TW_MEMBER(Money),
    TW_MEMBER(Player_Level),
    TW_MEMBER(isGameInstallFirstTime),
    TW_MEMBER(Capacity),
    TW_MEMBER(DogCapacity),
    TW_MEMBER(IS_Demo),
    TW_MEMBER(PlayerUpgrade_Cost),
    TW_MEMBER(AiAssistan_Speed1),
    TW_MEMBER(AiAssistan_Speed2),
    TW_MEMBER(AiAssistan_Speed3),
    TW_MEMBER(AiAssistan_WaitTime1),
    TW_MEMBER(AiAssistan_WaitTime2),
    TW_MEMBER(AiAssistan_WaitTime3),
    TW_MEMBER(DogBadopen),
    TW_MEMBER(DogBadopen2),
    TW_MEMBER(Worker1),
    TW_MEMBER(Worker2),
    TW_MEMBER(Worker3),
    TW_MEMBER(OpneTable),
    TW_MEMBER(OpneTable2),
    TW_MEMBER(ExtraMony),
    TW_MEMBER(Dog_Speed),
    TW_MEMBER(DogUpGradePrice),
    TW_MEMBER(Assisten_Speed_upgrade),
    TW_MEMBER(Player_Stack_upgrade),
    TW_MEMBER(Assisten_Stack_upgrade),
    TW_MEMBER(ExtraMoney_upgrade),
    TW_MEMBER(Is_CasherHire),
    TW_MEMBER(Is_AssistenHire),
    TW_MEMBER(Is_AssistenHire2),
    TW_MEMBER(Is_AssistenHire3),
    TW_MEMBER(Is_AssistenHire4),
    TW_MEMBER(Is_AssistenHire_Medical1),
    TW_MEMBER(Is_AssistenHire_Medical2),
    TW_MEMBER(Is_AssistenHire_Medical3),
    TW_MEMBER(Is_AssistenHire_Medical4),
    TW_MEMBER(CasherHire_Prize),
    TW_MEMBER(AssistenHire_Prize),
    TW_MEMBER(AssistenHire2_Prize),
    TW_MEMBER(AssistenHire3_Prize),
    TW_MEMBER(AssistenHire4_Prize),
    TW_MEMBER(AssistenHire1_PrizeMedical),
    TW_MEMBER(AssistenHire2_PrizeMedical),
    TW_MEMBER(AssistenHire3_PrizeMedical),
    TW_MEMBER(AssistenHire4_PrizeMedical),
    TW_MEMBER(Assisten_PlayerSpeed),
    TW_MEMBER(Assisten_PlayerCapacity),
    TW_MEMBER(Assisten_MedicalPlayerSpeed),
    TW_MEMBER(Assisten_MedicalPlayerCapacity),
    TW_MEMBER(Player_Speed),
    TW_MEMBER(Player_Stack),
    TW_MEMBER(Double_Money),
    TW_MEMBER(Free_Cash),
    TW_MEMBER(PlayerSpeed),
    TW_MEMBER(PushInt),
};
#undef TW_MEMBER

bool ReadInt(const Json& v, int& out) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  auto s = v.get<std::int64_t>();
  if (s < INT_MIN || s > INT_MAX) return false;
  out = static_cast<int>(s);
  return true;
}

// Reads one member into a scratch value first, so a wrong type never half-changes a field.
bool ReadMember(const Json& v, GameData& d, const Field& field) {
  return std::visit(
      [&](auto ptr) -> bool {
        using T = std::remove_reference_t<decltype(d.*ptr)>;
        if constexpr (std::is_same_v<T, int>) {
          int x;
          if (!ReadInt(v, x)) return false;
          d.*ptr = x;
        } else if constexpr (std::is_same_v<T, bool>) {
          if (!v.is_boolean()) return false;
          d.*ptr = v.get<bool>();
        } else if constexpr (std::is_same_v<T, float>) {
          if (!v.is_number()) return false;
          const double x = v.get<double>();
          // An overflowing literal reads as infinity, which would be saved back as null.
          if (!std::isfinite(x) || std::fabs(x) > FLT_MAX) return false;
          d.*ptr = static_cast<float>(x);
        } else {
          if (!v.is_array()) return false;
          std::vector<int> list;
          list.reserve(v.size());
          for (const Json& e : v) {
            int x;
            if (!ReadInt(e, x)) return false;
            list.push_back(x);
          }
          d.*ptr = std::move(list);
        }
        return true;
      },
      field);
}

// Fields a stored record may hold only within these bounds: below them the shop cannot be played
// (a player or helper that never moves, hands that hold nothing, money owed). A value out of reach
// came from a damaged or hand-edited save and takes the first-run value instead.
struct IntBound {
  int GameData::*field;
  const char* name;
  int min;
};
const IntBound kIntBounds[] = {
    {&GameData::Money, "Money", 0},
    {&GameData::Capacity, "Capacity", 1},
    {&GameData::DogCapacity, "DogCapacity", 1},
    {&GameData::Assisten_PlayerCapacity, "Assisten_PlayerCapacity", 1},
    {&GameData::Assisten_MedicalPlayerCapacity, "Assisten_MedicalPlayerCapacity", 1},
    {&GameData::PlayerSpeed, "PlayerSpeed", 1},
    {&GameData::Dog_Speed, "Dog_Speed", 1},
    {&GameData::Assisten_PlayerSpeed, "Assisten_PlayerSpeed", 1},
    {&GameData::Assisten_MedicalPlayerSpeed, "Assisten_MedicalPlayerSpeed", 1},
};
// The counter assistants' values have both ends: the first-run value and the top level of their
// upgrade station. A value past either end (two stations once pushed one slot past its top) takes
// the nearest end, so a restart keeps the upgrades the player bought.
struct CounterSlot {
  int GameData::*speed;
  const char* speedName;
  float GameData::*pause;
  const char* pauseName;
};
const CounterSlot kCounterSlots[] = {
    {&GameData::AiAssistan_Speed1, "AiAssistan_Speed1", &GameData::AiAssistan_WaitTime1,
     "AiAssistan_WaitTime1"},
    {&GameData::AiAssistan_Speed2, "AiAssistan_Speed2", &GameData::AiAssistan_WaitTime2,
     "AiAssistan_WaitTime2"},
    {&GameData::AiAssistan_Speed3, "AiAssistan_Speed3", &GameData::AiAssistan_WaitTime3,
     "AiAssistan_WaitTime3"},
};

void KeepInReach(GameData& d) {
  GameData firstRun;
  GameDataDefaults::ApplyFirstRun(firstRun);
  for (const IntBound& b : kIntBounds) {
    if (d.*b.field >= b.min) continue;
    Log::Warning("GameData: member \"", b.name, "\" is ", d.*b.field, ", below ", b.min, "; using ",
                 firstRun.*b.field);
    d.*b.field = firstRun.*b.field;
  }
  using namespace GameDataDefaults;
  for (const CounterSlot& c : kCounterSlots) {
    int& speed = d.*c.speed;
    if (speed < kAiAssistanSpeedFirst || speed > kAiAssistanSpeedTop) {
      const int kept = std::clamp(speed, kAiAssistanSpeedFirst, kAiAssistanSpeedTop);
      Log::Warning("GameData: member \"", c.speedName, "\" is ", speed, ", outside ", kAiAssistanSpeedFirst,
                   " to ", kAiAssistanSpeedTop, "; using ", kept);
      speed = kept;
    }
    float& pause = d.*c.pause;
    if (!(pause >= kAiAssistanWaitTimeTop && pause <= kAiAssistanWaitTimeFirst)) {
      const float kept = std::isnan(pause)
                             ? kAiAssistanWaitTimeFirst
                             : std::clamp(pause, kAiAssistanWaitTimeTop, kAiAssistanWaitTimeFirst);
      Log::Warning("GameData: member \"", c.pauseName, "\" is ", pause, ", outside ", kAiAssistanWaitTimeTop,
                   " to ", kAiAssistanWaitTimeFirst, "; using ", kept);
      pause = kept;
    }
  }
}

const char* TypeName(const Json& v) {
  return v.type_name();
}

struct PriceListName {
  PriceList list;
  std::vector<int> GameData::*field;
  const char* name;
};
const PriceListName kPriceLists[] = {
    {PriceList::PlayerUpgrade_Cost, &GameData::PlayerUpgrade_Cost, "PlayerUpgrade_Cost"},
    {PriceList::Worker1, &GameData::Worker1, "Worker1"},
    {PriceList::Worker2, &GameData::Worker2, "Worker2"},
    {PriceList::Worker3, &GameData::Worker3, "Worker3"},
    {PriceList::DogUpGradePrice, &GameData::DogUpGradePrice, "DogUpGradePrice"},
    {PriceList::Assisten_Speed_upgrade, &GameData::Assisten_Speed_upgrade, "Assisten_Speed_upgrade"},
    {PriceList::Player_Stack_upgrade, &GameData::Player_Stack_upgrade, "Player_Stack_upgrade"},
    {PriceList::Assisten_Stack_upgrade, &GameData::Assisten_Stack_upgrade, "Assisten_Stack_upgrade"},
    {PriceList::ExtraMoney_upgrade, &GameData::ExtraMoney_upgrade, "ExtraMoney_upgrade"},
};

const PriceListName& Entry(PriceList list) {
  return kPriceLists[static_cast<size_t>(list)];
}

}  // namespace

std::string GameData::ToJson() const {
  // Every money change saves the record, so the object is built once with all members in order
  // and only its values are rewritten on each save: no key strings allocated, no member lookups.
  thread_local Json j = [] {
    Json t = Json::object();
    for (const Member& m : kMembers) t[m.name] = nullptr;
    return t;
  }();
  auto slot = j.begin();
  for (const Member& m : kMembers) {
    Json& v = *slot;
    ++slot;
    std::visit(
        [&](auto ptr) {
          using T = std::remove_cvref_t<decltype(this->*ptr)>;
          const T& value = this->*ptr;
          if constexpr (std::is_same_v<T, std::vector<int>>) {
            if (!v.is_array()) v = Json::array();
            auto& arr = v.template get_ref<Json::array_t&>();
            arr.resize(value.size());
            for (size_t k = 0; k < value.size(); ++k) arr[k] = value[k];
          } else if constexpr (std::is_same_v<T, float>) {
            // Floats are stored as the double they widen to (2.2f -> 2.200000047683716), the same
            // text the record always had; no rounding to a "nicer" decimal.
            v = static_cast<double>(value);
          } else {
            v = value;
          }
        },
        m.field);
  }
  return j.dump();
}

GameDataReadResult GameData::FromJson(std::string_view text) {
  if (text.empty()) return GameDataReadResult::Empty;
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("GameData: stored record is not a JSON object (", text.size(),
               " bytes); keeping the built-in record");
    return GameDataReadResult::Unreadable;
  }
  for (const Member& m : kMembers) {
    auto it = j.find(m.name);
    if (it == j.end()) continue;
    if (!ReadMember(*it, *this, m.field))
      Log::Warning("GameData: member \"", m.name, "\" has the wrong type (", TypeName(*it), "); field kept");
  }
  PadPriceLists();
  KeepInReach(*this);
  return GameDataReadResult::Read;
}

namespace {

// The longest readable start of a text that is not a JSON object: the whole members before the
// first place it goes wrong, closed into an object. Null when not even its opening brace reads.
Json ReadablePrefix(std::string_view text) {
  const size_t open = text.find_first_not_of(" \t\r\n");
  if (open == std::string_view::npos || text[open] != '{') return nullptr;
  // Where a member ends at the top level: before a comma there, or the object's own closing brace.
  std::vector<size_t> ends;
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) {
        ends.push_back(i);
        break;
      }
    } else if (c == ',' && depth == 1) {
      ends.push_back(i);
    }
  }
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    std::string candidate(text.substr(open, *it - open));
    candidate += '}';
    Json j = Json::parse(candidate, nullptr, /*allow_exceptions=*/false);
    if (!j.is_discarded() && j.is_object()) return j;
  }
  return Json::object();
}

}  // namespace

std::vector<std::string_view> GameData::MemberNames() {
  std::vector<std::string_view> names;
  for (const Member& m : kMembers) names.push_back(m.name);
  return names;
}

GameDataRead GameData::ReadStored(std::string_view text) {
  GameDataRead out;
  if (text.empty()) return out;
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  const bool whole = !j.is_discarded() && j.is_object();
  if (!whole) {
    j = ReadablePrefix(text);
    out.damaged = true;
    out.whole = false;
    Log::Error("GameData: stored record is not a JSON object (", text.size(), " bytes); reading the ",
               j.is_object() ? j.size() : 0, " members before the damage");
  }
  // A member missing from a whole text is one an older build did not write, unless the text also
  // holds a name the record does not know: then a bad byte has most likely spoilt that name.
  bool strangers = false;
  if (whole) {
    for (const auto& item : j.items()) {
      const std::string& name = item.key();
      strangers = strangers || std::none_of(std::begin(kMembers), std::end(kMembers),
                                            [&](const Member& m) { return name == m.name; });
    }
  }
  GameData scratch;
  std::vector<std::string_view> missing;
  for (const Member& m : kMembers) {
    auto it = j.is_object() ? j.find(m.name) : j.end();
    const bool present = j.is_object() && it != j.end();
    if (present && ReadMember(*it, scratch, m.field)) continue;
    if (present || !whole) out.unread.push_back(m.name);
    if (present) out.damaged = true;
    if (!present && whole) missing.push_back(m.name);
  }
  if (strangers && !missing.empty()) {
    out.damaged = true;
    out.unread.insert(out.unread.end(), missing.begin(), missing.end());
  }
  if (!j.is_object()) {
    out.result = GameDataReadResult::Unreadable;
    return out;
  }
  // The members that read go in the one way every record is read, repairs and all.
  out.result = j.empty() && !whole ? GameDataReadResult::Unreadable : FromJson(j.dump());
  return out;
}

std::vector<int>& GameData::Prices(PriceList list) {
  return this->*Entry(list).field;
}
const std::vector<int>& GameData::Prices(PriceList list) const {
  return this->*Entry(list).field;
}
std::string_view GameData::Name(PriceList list) {
  return Entry(list).name;
}

int GameData::PriceAt(PriceList list, int index) const {
  const std::vector<int>& own = Prices(list);
  if (index >= 0 && static_cast<size_t>(index) < own.size()) return own[static_cast<size_t>(index)];
  const std::vector<int>& builtIn = GameDataDefaults::Prices(list);
  if (builtIn.empty()) return 0;
  Log::Warning("GameData: ", Name(list), "[", index, "] is past the stored list (", own.size(),
               " entries); using the built-in price");
  size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), builtIn.size() - 1);
  return builtIn[i];
}

void GameData::SetPriceAt(PriceList list, int index, int value) {
  if (index < 0) {
    Log::Warning("GameData: ignored write to ", Name(list), "[", index, "]");
    return;
  }
  std::vector<int>& own = Prices(list);
  const std::vector<int>& builtIn = GameDataDefaults::Prices(list);
  while (own.size() <= static_cast<size_t>(index)) {
    size_t i = own.size();
    own.push_back(i < builtIn.size() ? builtIn[i] : (builtIn.empty() ? 0 : builtIn.back()));
  }
  own[static_cast<size_t>(index)] = value;
}

int GameData::PadPriceLists() {
  int padded = 0;
  for (const PriceListName& p : kPriceLists) {
    std::vector<int>& own = this->*p.field;
    const std::vector<int>& builtIn = GameDataDefaults::Prices(p.list);
    if (own.size() >= builtIn.size()) continue;
    Log::Warning("GameData: ", p.name, " holds ", own.size(), " entries, fewer than the ", builtIn.size(),
                 " its levels need; padded from the built-in list");
    own.insert(own.end(), builtIn.begin() + static_cast<std::ptrdiff_t>(own.size()), builtIn.end());
    ++padded;
  }
  return padded;
}
