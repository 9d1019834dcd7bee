// Reading the missions and tutorial sections. Each section is all or nothing: a single bad
// mission would shift the indices the mission chain's skip rule relies on, so a broken list is
// replaced whole by the built-in one rather than patched.
#include "game/meta/MetaSceneData.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/AssetDir.h"
#include "game/core/ShopDataOverrides.h"

namespace {

using nlohmann::json;

// Bigger than any shop file we write by far; anything this size is not ours.
constexpr std::uintmax_t kMaxFileBytes = 8u * 1024u * 1024u;

struct EventName {
  DemoEvent event;
  std::string_view name;
};
constexpr EventName kEventNames[] = {
    {DemoEvent::PetTaken, "PetTaken"},
    {DemoEvent::PetOnBed, "PetOnBed"},
    {DemoEvent::OwnerPaid, "OwnerPaid"},
    {DemoEvent::ItemTaken, "ItemTaken"},
    {DemoEvent::GiftCashCollected, "GiftCashCollected"},
    {DemoEvent::TableBought, "TableBought"},
    {DemoEvent::BedBought, "BedBought"},
    {DemoEvent::Any, "Any"},
};

/// An int member within [lo, hi]; nullopt (with `why` filled) otherwise.
std::optional<int> IntMember(const json& obj, const char* key, int lo, int hi, std::string& why) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    why = std::string("missing \"") + key + "\"";
    return std::nullopt;
  }
  if (!it->is_number_integer()) {
    why = std::string("\"") + key + "\" is not an integer";
    return std::nullopt;
  }
  const auto v = it->get<long long>();
  if (v < lo || v > hi) {
    why = std::string("\"") + key + "\" out of range (" + std::to_string(v) + ")";
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<std::string> StringMember(const json& obj, const char* key, std::string& why) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) {
    why = std::string("\"") + key + "\" missing or not a text";
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::optional<float> FloatMember(const json& obj, const char* key, float lo, float hi, float def,
                                 std::string& why) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_number()) {
    why = std::string("\"") + key + "\" is not a number";
    return std::nullopt;
  }
  const double v = it->get<double>();
  if (!(v >= lo && v <= hi)) {
    why = std::string("\"") + key + "\" out of range";
    return std::nullopt;
  }
  return static_cast<float>(v);
}

std::optional<std::vector<TargetData>> ReadMissions(const json& section, std::string& why) {
  if (!section.is_array()) {
    why = "not a list";
    return std::nullopt;
  }
  if (section.empty()) {
    why = "empty list";
    return std::nullopt;
  }
  std::vector<TargetData> out;
  out.reserve(section.size());
  for (std::size_t i = 0; i < section.size(); ++i) {
    const json& m = section[i];
    std::string field;
    auto fail = [&](const std::string& reason) {
      why = "mission " + std::to_string(i) + ": " + reason;
      return std::nullopt;
    };
    if (!m.is_object()) return fail("not an object");
    auto kind = IntMember(m, "Item_ID", TargetKind::First, TargetKind::Last, field);
    if (!kind) return fail(field);
    auto text = StringMember(m, "TargetStringList", field);
    if (!text) return fail(field);
    if (text->empty()) return fail("empty \"TargetStringList\"");
    auto count = IntMember(m, "TargetCount", 1, 1'000'000'000, field);
    if (!count) return fail(field);
    auto reward = IntMember(m, "RewaredMoney", 0, 1'000'000'000, field);
    if (!reward) return fail(field);
    TargetData t;
    t.Item_ID = *kind;
    t.TargetStringList = std::move(*text);
    t.TargetCount = *count;
    t.RewaredMoney = *reward;
    out.push_back(std::move(t));
  }
  return out;
}

std::optional<DemoTexts> ReadTutorial(const json& section, std::string& why) {
  if (!section.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  DemoTexts out = MetaSceneData::BuiltInTutorial();
  auto first = StringMember(section, "First_String", why);
  if (!first) return std::nullopt;
  auto second = StringMember(section, "Second_String", why);
  if (!second) return std::nullopt;
  out.First_String = std::move(*first);
  out.Second_String = std::move(*second);
  if (section.contains("Waiting_Text")) {
    auto waiting = StringMember(section, "Waiting_Text", why);
    if (!waiting) return std::nullopt;
    out.Waiting_Text = std::move(*waiting);
  }
  auto delay = FloatMember(section, "DelayTime", 0.001f, 10.0f, out.DelayTime, why);
  if (!delay) return std::nullopt;
  out.DelayTime = *delay;
  auto dis = FloatMember(section, "Check_Dis", 0.0f, 100000.0f, out.Check_Dis, why);
  if (!dis) return std::nullopt;
  out.Check_Dis = *dis;
  if (auto it = section.find("steps"); it != section.end()) {
    if (!it->is_array()) {
      why = "\"steps\" is not a list";
      return std::nullopt;
    }
    out.steps.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& s = (*it)[i];
      std::string field;
      if (!s.is_object()) {
        why = "step " + std::to_string(i) + ": not an object";
        return std::nullopt;
      }
      auto target = StringMember(s, "target", field);
      auto event = StringMember(s, "event", field);
      DemoStepData step;
      if (!target || !event || !DemoEventFromName(*event, step.event)) {
        why = "step " + std::to_string(i) + ": " + (field.empty() ? "unknown event" : field);
        return std::nullopt;
      }
      step.target = std::move(*target);
      out.steps.push_back(std::move(step));
    }
  }
  return out;
}

MetaSceneData AllBuiltIn() {
  MetaSceneData d;
  d.missions = MetaSceneData::BuiltInMissions();
  d.tutorial = MetaSceneData::BuiltInTutorial();
  return d;
}

}  // namespace

bool DemoEventFromName(std::string_view name, DemoEvent& out) {
  for (const auto& e : kEventNames)
    if (e.name == name) {
      out = e.event;
      return true;
    }
  return false;
}

std::string_view DemoEventName(DemoEvent e) {
  for (const auto& n : kEventNames)
    if (n.event == e) return n.name;
  return "Unknown";
}

std::filesystem::path MetaSceneData::DefaultPath() {
  return AssetDir::File("shop.json");
}

MetaSceneData MetaSceneData::Load(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    Log::Error("scene data: cannot read ", file.string(), " (", ec.message(),
               "); using the built-in missions and tutorial");
    return AllBuiltIn();
  }
  if (size > kMaxFileBytes) {
    Log::Error("scene data: ", file.string(), " is too large (", size,
               " bytes); using the built-in missions and tutorial");
    return AllBuiltIn();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("scene data: cannot open ", file.string(), "; using the built-in missions and tutorial");
    return AllBuiltIn();
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(ShopDataOverrides::Apply(text), file.string());
}

MetaSceneData MetaSceneData::Parse(std::string_view text, std::string_view source) {
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("scene data: ", source, " is not a JSON object; using the built-in missions and tutorial");
    return AllBuiltIn();
  }
  MetaSceneData d;
  std::string why;
  std::optional<std::vector<TargetData>> missions;
  if (auto it = root.find("missions"); it == root.end())
    why = "section missing";
  else
    missions = ReadMissions(*it, why);
  if (missions) {
    d.missions = std::move(*missions);
    d.missionsFromFile = true;
  } else {
    Log::Error("scene data: ", source, " \"missions\": ", why, "; using the built-in missions");
    d.missions = BuiltInMissions();
  }

  why.clear();
  std::optional<DemoTexts> tutorial;
  if (auto it = root.find("tutorial"); it == root.end())
    why = "section missing";
  else
    tutorial = ReadTutorial(*it, why);
  if (tutorial) {
    d.tutorial = std::move(*tutorial);
    d.tutorialFromFile = true;
  } else {
    Log::Error("scene data: ", source, " \"tutorial\": ", why, "; using the built-in tutorial");
    d.tutorial = BuiltInTutorial();
  }
  return d;
}

std::vector<TargetData> MetaSceneData::BuiltInMissions() {
  // Short, but the hire-assistant mission keeps its place at index 5 so the skip rule stays right.
  auto m = [](int kind, const char* text, int count, int reward) {
    TargetData t;
    t.Item_ID = kind;
    t.TargetStringList = text;
    t.TargetCount = count;
    t.RewaredMoney = reward;
    return t;
  };
  return {
      m(TargetKind::BedBought, "mission.buy_beds", 1, 30),
      m(TargetKind::PetServed, "mission.care_pets", 3, 40),
      m(TargetKind::TableBought, "mission.open_table", 1, 50),
      m(TargetKind::CoinsEarned, "mission.earn_coins", 100, 60),
      m(TargetKind::BedBought, "mission.buy_beds", 2, 80),
      m(TargetKind::AssistantHired, "mission.hire_assistant", 1, 100),
      m(TargetKind::PetServed, "mission.care_pets", 10, 120),
  };
}

DemoTexts MetaSceneData::BuiltInTutorial() {
  DemoTexts t;
  t.First_String = "tutorial.owner_short";
  t.Second_String = "tutorial.carer_short";
  t.Waiting_Text = "tutorial.waiting";
  t.steps = {
      {"gift_cash", DemoEvent::GiftCashCollected},
      {"bed1", DemoEvent::BedBought},
      {"reception", DemoEvent::PetTaken},
      {"bed1", DemoEvent::PetOnBed},
      {"table1", DemoEvent::TableBought},
      {"table1", DemoEvent::ItemTaken},
      {"bed1", DemoEvent::OwnerPaid},
      {"bed2", DemoEvent::BedBought},
  };
  return t;
}
