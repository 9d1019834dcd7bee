/*
 * Records one run's balance data from the live game and turns it into text and back. After a tick,
 * BalanceProbe adds up the money that came in; once a simulated second it compares prices,
 * ownership and levels with the values it last saw, to find purchases, milestones and waits.
 * ToText and Parse are the two ends of one comma-separated format whose first field names the kind
 * of record, so a change to one needs the same change in the other.
 */
#include "app/BalanceSeries.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/customers/Bath_Tube.h"
#include "game/expansion/Room_Buy.h"
#include "scene/Shop.h"

namespace {

// These words go into the series as the purchase kind, and the report's timeline looks them up by
// spelling. "other" is not in its list.
const char* KindName(AutoplayStation k) {
  switch (k) {
    case AutoplayStation::Bed:
      return "bed";
    case AutoplayStation::Counter:
      return "table";
    case AutoplayStation::Zone:
      return "zone";
    case AutoplayStation::Tub:
      return "tub";
    case AutoplayStation::Upgrade:
      return "upgrade";
    default:
      return "other";
  }
}

/// Hires and bought levels as the record keeps them: a flag turning on or a level going up is a
/// purchase on the upgrade-and-hire panel.
std::map<std::string, int> Levels(const GameData& d) {
  // A flag becomes 0 or 1, so a hire is a rise like any level. The "hire" at the start of a name
  // is what Second uses to tell the two apart.
  return {{"hire_cashier", d.Is_CasherHire},
          {"hire_assistant_1", d.Is_AssistenHire},
          {"hire_assistant_2", d.Is_AssistenHire2},
          {"hire_assistant_3", d.Is_AssistenHire3},
          {"hire_assistant_4", d.Is_AssistenHire4},
          {"hire_map2_assistant_1", d.Is_AssistenHire_Medical1},
          {"hire_map2_assistant_2", d.Is_AssistenHire_Medical2},
          {"hire_map2_assistant_3", d.Is_AssistenHire_Medical3},
          {"hire_map2_assistant_4", d.Is_AssistenHire_Medical4},
          {"level_player_speed", d.Player_Speed},
          {"level_player_stack", d.Player_Stack},
          {"level_extra_money", d.ExtraMony},
          {"level_pet_speed", d.Dog_Speed},
          {"level_assistant_speed", d.Assisten_PlayerSpeed},
          {"level_assistant_stack", d.Assisten_PlayerCapacity},
          {"level_map2_assistant_speed", d.Assisten_MedicalPlayerSpeed},
          {"level_map2_assistant_stack", d.Assisten_MedicalPlayerCapacity}};
}

// Tests the same nine flags as the hire entries in Levels, so a new hire belongs in both places.
bool AllHired(const GameData& d) {
  return d.Is_CasherHire && d.Is_AssistenHire && d.Is_AssistenHire2 && d.Is_AssistenHire3 &&
         d.Is_AssistenHire4 && d.Is_AssistenHire_Medical1 && d.Is_AssistenHire_Medical2 &&
         d.Is_AssistenHire_Medical3 && d.Is_AssistenHire_Medical4;
}

// A comma always splits, so kinds and names must not contain one. An empty last field is dropped,
// which leaves the record one field short and makes Parse refuse it.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string f;
  while (std::getline(in, f, ',')) out.push_back(f);
  return out;
}

// Succeeds only when the whole string was used up: "12x" and an empty string both fail. `out` is
// written even then, so use it only after true.
bool Number(const std::string& s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && end == s.c_str() + s.size();
}

}  // namespace

// The waits line has to come last, because Parse takes its absence as the sign that the run was
// cut short.
std::string BalanceSeries::ToText() const {
  std::string out = "seed," + std::to_string(seed) + ",minutes," + std::to_string(minutes) + "\n";
  for (const BalanceSample& s : samples)
    out += "s," + std::to_string(s.second) + "," + std::to_string(s.held) + "," + std::to_string(s.earned) +
           "\n";
  for (const BalancePurchase& p : purchases)
    out += "p," + std::to_string(p.second) + "," + p.kind + "," + p.name + "\n";
  for (const auto& [name, second] : milestones) out += "m," + name + "," + std::to_string(second) + "\n";
  char w[64];
  std::snprintf(w, sizeof w, "w,%d,%.4f\n", longestWait, bedShare);
  return out + w;
}

// Starts from an empty series and accepts the records in any order. The first line that fits none
// ends the parse, and `out` then holds what was read up to there.
bool BalanceSeries::Parse(const std::string& text, BalanceSeries& out, std::string& error) {
  out = BalanceSeries();
  std::stringstream in(text);
  std::string line;
  int number = 0;
  bool header = false, waits = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    // The line is not empty, so there is at least one field and f[0] exists; even a lone comma
    // gives one empty field.
    const std::vector<std::string> f = Fields(line);
    long long a = 0, b = 0, c = 0;
    bool ok = false;
    if (f[0] == "seed" && f.size() == 4 && Number(f[1], a)) {
      out.seed = a;
      out.minutes = std::strtod(f[3].c_str(), nullptr);
      ok = header = true;
    } else if (f[0] == "s" && f.size() == 4 && Number(f[1], a) && Number(f[2], b) && Number(f[3], c)) {
      out.samples.push_back({static_cast<int>(a), b, c});
      ok = true;
    } else if (f[0] == "p" && f.size() == 4 && Number(f[1], a)) {
      out.purchases.push_back({static_cast<int>(a), f[2], f[3]});
      ok = true;
    } else if (f[0] == "m" && f.size() == 3 && Number(f[2], a)) {
      out.milestones[f[1]] = static_cast<int>(a);
      ok = true;
    } else if (f[0] == "w" && f.size() == 3 && Number(f[1], a)) {
      out.longestWait = static_cast<int>(a);
      out.bedShare = std::strtod(f[2].c_str(), nullptr);
      ok = waits = true;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": not a series record: " + line;
      return false;
    }
  }
  if (!header || !waits) {
    error = header ? "the run did not finish (no waits line)" : "no seed line";
    return false;
  }
  return true;
}

BalanceProbe::BalanceProbe(GameApp& app, const Autoplay& bot) : m_app(app), m_bot(bot) {
  m_series.seed = static_cast<long long>(app.options().seed);
  m_series.minutes = app.options().minutes.value_or(1);
}

// Has to be called after every tick. Income and spending between two calls would cancel out, and a
// skipped tick on a whole second would lose that second's look. Without a shop nothing is
// recorded.
void BalanceProbe::AfterTick() {
  Shop* shop = Shop::Of(m_app.scene());
  if (!shop) return;
  // Money earned: every coin that came in (piles, gifts, rewards); paying for a station only
  // lowers what is held.
  const long long money = shop->record.Money;
  // While m_lastMoney is negative there is no earlier reading, so the coins held at the first look
  // do not count as earned. Readings of 50, 80, 60 and 75 add up to 30 + 15 = 45.
  if (m_lastMoney >= 0 && money > m_lastMoney) m_earned += money - m_lastMoney;
  m_lastMoney = money;
  if (m_app.ticks() % kTicksPerSecond == 0) Second();
}

// Relies on AfterTick having found a shop and does not test the pointer again. Each watch below
// keeps the last value in a map: emplace leaves an existing entry alone and `fresh` is true at
// first sight, so what is owned from the start is not taken for a purchase.
void BalanceProbe::Second() {
  Shop* shop = Shop::Of(m_app.scene());
  const GameData& data = shop->record;
  const int second = static_cast<int>(m_app.ticks() / kTicksPerSecond);
  auto purchase = [&](std::string kind, std::string name) {
    m_series.purchases.push_back({second, std::move(kind), std::move(name)});
  };

  bool forSale = false, affordable = false, map1TablesLeft = false;
  int bedsBought = 0, bedsHeld = 0;
  for (const AutoplaySpot& s : m_bot.look().spots) {
    // A price of 0 or less means the station is paid for.
    if (s.kind == AutoplayStation::Bed && s.price <= 0) {
      ++bedsBought;
      bedsHeld += s.occupied ? 1 : 0;
    }
    if (!AutoplayForSale(s.kind) || s.kind == AutoplayStation::Panel || !s.object) continue;
    if (s.price > 0) {
      forSale = true;
      // A station that is not open yet still counts as for sale but not as affordable, so time
      // spent until it opens is part of a wait.
      if (s.open && s.price <= data.Money) affordable = true;
      if (s.kind == AutoplayStation::Counter && s.map == 1) map1TablesLeft = true;
    }
    // Zones and tubs leave the bot's sight once bought; they are watched on the shop below.
    if (s.kind == AutoplayStation::Zone || s.kind == AutoplayStation::Tub) continue;
    auto [it, fresh] = m_priceLeft.emplace(s.object, s.price);
    // The purchase is the moment the price drops from above 0 to 0 or less. A part payment, say
    // from 100 to 40, only updates the stored price.
    if (!fresh && it->second > 0 && s.price <= 0)
      purchase(KindName(s.kind), s.object->name() + (s.map == 2 ? " (map 2)" : ""));
    it->second = s.price;
  }
  Scene& scene = m_app.scene();
  if (scene.components().size() != m_componentsSeen) {
    // The scene only grows: index the zones it added since the last look.
    for (size_t i = m_componentsSeen; i < scene.components().size(); ++i)
      if (auto* zone = dynamic_cast<const Room_Buy*>(scene.components()[i])) m_zones.push_back(zone);
    m_componentsSeen = scene.components().size();
  }
  for (const Room_Buy* zone : m_zones) {
    // m_owned serves the zones and the tubs alike, keyed by pointer.
    auto [it, fresh] = m_owned.emplace(zone, zone->Bought());
    if (!fresh && !it->second && zone->Bought())
      purchase("zone", zone->gameObject().name() + (zone->MapNo == 2 ? " (map 2)" : ""));
    it->second = zone->Bought();
  }
  for (const Shop::Tub& t : shop->tubs) {
    if (!t.tub) continue;
    auto [it, fresh] = m_owned.emplace(t.tub, t.tub->IS_Buy);
    if (!fresh && !it->second && t.tub->IS_Buy) purchase("tub", t.tub->gameObject().name());
    it->second = t.tub->IS_Buy;
  }
  for (const auto& [name, level] : Levels(data)) {
    auto [it, fresh] = m_levels.emplace(name, level);
    // rfind from position 0 matches only at the start of the name. A level that rises by two
    // within one second is recorded as one purchase.
    if (!fresh && level > it->second) purchase(name.rfind("hire", 0) == 0 ? "hire" : "level", name);
    it->second = level;
  }
  m_bedsBought += bedsBought;
  m_bedsHeld += bedsHeld;

  // emplace keeps the first entry, so a milestone stays at the second it was first reached, even
  // if its condition later turns false.
  auto reach = [&](const char* name, bool reached) {
    if (reached) m_series.milestones.emplace(name, second);
  };
  // With no spots in view nothing would seem to be for sale, and the two milestones that depend on
  // that would be reached too early.
  const bool looked = !m_bot.look().spots.empty();
  reach("tutorial_done", data.IS_Demo);
  reach("beds_8", data.DogBadopen >= 8);
  reach("map1_tables", looked && !map1TablesLeft);
  reach("second_map", shop->map2Room && shop->map2Room->Prize <= 0);
  reach("everything_bought", looked && !forSale && AllHired(data));

  // Waiting counts only while something is left to buy: a finished shop is not a wait.
  if (forSale && !affordable) {
    // A negative m_waitSince means no wait is under way. The longest wait is updated while one is
    // still going, so a wait that lasts to the end of the run counts: begun at second 40 and still
    // on at 100, it is 60.
    if (m_waitSince < 0) m_waitSince = second;
    m_series.longestWait = std::max(m_series.longestWait, second - m_waitSince);
  } else {
    m_waitSince = -1;
  }
  // Both totals run over all seconds so far, so the share is weighted by time: 4 beds with 2 held
  // in one second and 3 in the next give 5 / 8 = 0.625. Before the first bed is bought it is 0.
  m_series.bedShare =
      m_bedsBought > 0 ? static_cast<double>(m_bedsHeld) / static_cast<double>(m_bedsBought) : 0;
  // m_earned is already up to date here, because AfterTick adds the tick's income before it calls
  // Second.
  if (second % BalanceSeries::kSampleSeconds == 0) m_series.samples.push_back({second, data.Money, m_earned});
}
