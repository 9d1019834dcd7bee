// The one game-data record of a running game: money, capacities, speeds, hire flags, price lists and
// counters. Components read and change the fields directly; SaveAndLoad persists the whole record as
// JSON. The built-in values a fresh install starts from live in GameDataDefaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The price lists of the record, for the bounds-safe accessors below.
enum class PriceList {
  PlayerUpgrade_Cost,
  Worker1,
  Worker2,
  Worker3,
  DogUpGradePrice,
  Assisten_Speed_upgrade,
  Player_Stack_upgrade,
  Assisten_Stack_upgrade,
  ExtraMoney_upgrade,
};

/// What FromJson made of a stored text.
enum class GameDataReadResult {
  Empty,       // nothing stored: the record is unchanged
  Read,        // the members present were read (wrong-typed ones skipped and logged)
  Unreadable,  // not a JSON object: the record is unchanged, an error was logged
};

/// What a start made of a stored record, member by member (GameData::ReadStored).
struct GameDataRead {
  GameDataReadResult result = GameDataReadResult::Empty;
  /// The text broke off, was not an object, or held members of the wrong kind.
  bool damaged = false;
  /// The text was one JSON object (FromJson would have read it).
  bool whole = true;
  /// The record's members that did not come back from a damaged text: of the wrong kind, or past
  /// the point where it breaks. Their fields are as they were before the read.
  std::vector<std::string_view> unread;
};

class GameData {
 public:
  // Fields in declaration order: this is also the member order of the stored JSON, so a new field
  // goes where it belongs in the table in GameData.cpp as well.
  int Money = 0;
  int Player_Level = 0;
  bool isGameInstallFirstTime = false;
  int Capacity = 0;
  int DogCapacity = 0;
  bool IS_Demo = false;
  std::vector<int> PlayerUpgrade_Cost;
  int AiAssistan_Speed1 = 0;
  int AiAssistan_Speed2 = 0;
  int AiAssistan_Speed3 = 0;
  float AiAssistan_WaitTime1 = 0;
  float AiAssistan_WaitTime2 = 0;
  float AiAssistan_WaitTime3 = 0;
  int DogBadopen = 0;
  int DogBadopen2 = 0;
  std::vector<int> Worker1;
  std::vector<int> Worker2;
  std::vector<int> Worker3;
  int OpneTable = 0;
  int OpneTable2 = 0;
  int ExtraMony = 0;
  int Dog_Speed = 0;
  std::vector<int> DogUpGradePrice;
  std::vector<int> Assisten_Speed_upgrade;
  std::vector<int> Player_Stack_upgrade;
  std::vector<int> Assisten_Stack_upgrade;
  std::vector<int> ExtraMoney_upgrade;
  bool Is_CasherHire = false;
  bool Is_AssistenHire = false;
  bool Is_AssistenHire2 = false;
  bool Is_AssistenHire3 = false;
  bool Is_AssistenHire4 = false;
  bool Is_AssistenHire_Medical1 = false;
  bool Is_AssistenHire_Medical2 = false;
  bool Is_AssistenHire_Medical3 = false;
  bool Is_AssistenHire_Medical4 = false;
  int CasherHire_Prize = 0;
  int AssistenHire_Prize = 0;
  int AssistenHire2_Prize = 0;
  int AssistenHire3_Prize = 0;
  int AssistenHire4_Prize = 0;
  int AssistenHire1_PrizeMedical = 0;
  int AssistenHire2_PrizeMedical = 0;
  int AssistenHire3_PrizeMedical = 0;
  int AssistenHire4_PrizeMedical = 0;
  int Assisten_PlayerSpeed = 0;
  int Assisten_PlayerCapacity = 0;
  int Assisten_MedicalPlayerSpeed = 0;
  int Assisten_MedicalPlayerCapacity = 0;
  int Player_Speed = 0;
  int Player_Stack = 0;
  int Double_Money = 0;
  int Free_Cash = 0;
  int PlayerSpeed = 0;
  int PushInt = 0;

  /// A plain record: every number 0, every flag false, every list empty. The game starts from
  /// GameDataDefaults::BuiltIn() instead.
  GameData() = default;

  /// The whole record as one compact JSON object, members in declaration order.
  std::string ToJson() const;
  /// Overwrites the fields whose members are present in `text`; absent and unknown members are
  /// left alone, a member of the wrong type leaves its field as it was (logged). Price lists that
  /// come back shorter than the built-in ones are padded from them, so no level indexes past the end.
  /// Money below 0, and speeds or capacities below 1, take their first-run values (logged): no save
  /// can leave a shop that cannot be played. The counter assistants' speeds and pauses past either
  /// end of their upgrade range take the nearest end (logged), so bought levels survive.
  GameDataReadResult FromJson(std::string_view text);
  /// FromJson for the start of a game, which must not lose what a damaged text still holds: a text
  /// that is not a whole JSON object is read up to where it breaks (every member before that
  /// point), and the result names the members that did not come back.
  GameDataRead ReadStored(std::string_view text);
  /// Every member name of the record, in declaration order.
  static std::vector<std::string_view> MemberNames();

  std::vector<int>& Prices(PriceList list);
  const std::vector<int>& Prices(PriceList list) const;
  /// Entry `index` of a price list. Past the end of the stored list it falls back to the built-in
  /// list (and past that to its last entry), logging a warning; never reads out of bounds.
  int PriceAt(PriceList list, int index) const;
  /// Writes entry `index`, first padding the list from the built-in one if it is too short.
  /// A negative index is ignored (logged).
  void SetPriceAt(PriceList list, int index, int value);

  /// Pads every price list shorter than its built-in list with the built-in tail. Returns how many
  /// lists were padded.
  int PadPriceLists();

  static std::string_view Name(PriceList list);
};
