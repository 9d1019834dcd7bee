// The figures one bot run hands to a balance report: money over time, each purchase, the
// milestones and the waits. A headless bot run with `--series FILE` fills it from the shop as it
// plays and writes it as text; the balance runner reads the files of all its runs back.
//
// The file, one record a line, comma separated:
//   seed,S,minutes,M
//   s,SECOND,MONEY_HELD,MONEY_EARNED      a sample every kSampleSeconds
//   p,SECOND,KIND,NAME                    a purchase (bed, table, tub, zone, upgrade, hire, level)
//   m,NAME,SECOND                         a milestone, the first time it is reached
//   w,LONGEST_WAIT_SECONDS,BED_SHARE      at the end: waits
#pragma once

#include <map>
#include <string>
#include <vector>

class Autoplay;
class GameApp;

struct BalanceSample {
  int second = 0;
  long long held = 0;
  long long earned = 0;
};

struct BalancePurchase {
  int second = 0;
  std::string kind;
  std::string name;
};

/// The milestones a report shows, in the order it shows them.
inline const std::vector<std::string>& BalanceMilestoneNames() {
  static const std::vector<std::string> names = {"tutorial_done", "beds_8", "map1_tables", "second_map",
                                                 "everything_bought"};
  return names;
}

struct BalanceSeries {
  static constexpr int kSampleSeconds = 10;

  long long seed = 0;
  double minutes = 0;
  std::vector<BalanceSample> samples;
  std::vector<BalancePurchase> purchases;
  /// Second each milestone was first reached; absent when never.
  std::map<std::string, int> milestones;
  /// The longest stretch, in seconds, with something left to buy but nothing the money covered.
  int longestWait = 0;
  /// Bought beds holding a pet, over bought beds, summed over the run's seconds.
  double bedShare = 0;

  std::string ToText() const;
  /// False with `error` (naming the line) when the text is not a series.
  static bool Parse(const std::string& text, BalanceSeries& out, std::string& error);
};

/// Watches a bot run once a simulated second and fills a series.
class BalanceProbe {
 public:
  BalanceProbe(GameApp& app, const Autoplay& bot);
  /// After every tick.
  void AfterTick();
  BalanceSeries& series() { return m_series; }

 private:
  void Second();

  GameApp& m_app;
  const Autoplay& m_bot;
  BalanceSeries m_series;
  long long m_lastMoney = -1;
  long long m_earned = 0;
  /// Stations for sale at the last look (price left), to see each one paid off.
  std::map<const void*, int> m_priceLeft;
  std::map<std::string, int> m_levels;
  /// Zones and tubs, bought or not at the last look.
  std::vector<const class Room_Buy*> m_zones;
  size_t m_componentsSeen = 0;
  std::map<const void*, bool> m_owned;
  int m_waitSince = -1;
  long long m_bedsHeld = 0, m_bedsBought = 0;
};
