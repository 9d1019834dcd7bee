// The one reader of the shop's scene data (assets/shop.json): the file is read and parsed once,
// this run's `--set` numbers are applied once, and the layout (scene/), the missions and tutorial
// (game/meta) and the record's prices (GameDataDefaults) take their sections from that reading.
//
// One error style for the whole file: a missing, unreadable or broken file, a section or member
// of the wrong kind, or a value out of its range throws ShopDataError, whose text is one line
// naming the file and the place ("<dir>/shop.json:12:7: ..." for bad JSON, "<dir>/shop.json:
// map1.beds[3].price: ..." for a member). Nothing is patched or replaced by a stand-in: the game
// does not start on half a file, and start-up turns the error into that line and exit code 2.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct ShopDataOverride;

/// A shop.json that cannot be used; what() is the one line to show.
class ShopDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ShopData;

/// One value of the file and the member path that leads to it ("map1.beds[3]"). Reads check the
/// kind and range and throw ShopDataError naming the path; a node stays valid while the ShopData
/// it came from lives.
class ShopNode {
 public:
  const std::string& path() const { return m_path; }

  bool IsObject() const;
  bool IsList() const;
  bool Has(std::string_view key) const;
  /// Members of an object or elements of a list (0 for a single value).
  std::size_t Size() const;

  /// A member that must be there (any kind).
  ShopNode operator[](std::string_view key) const;
  /// A member that may be left out; nullopt when it is.
  std::optional<ShopNode> Find(std::string_view key) const;
  /// The elements of a list; throws when this is not a list or has fewer than `least` elements.
  std::vector<ShopNode> Items(std::size_t least = 0) const;
  /// Throws when this is not an object.
  const ShopNode& RequireObject() const;

  int Int(int lo, int hi) const;
  float Float(float lo, float hi) const;
  bool Bool() const;
  std::string String(bool allowEmpty = true) const;
  /// [x, z] (or any pair of numbers).
  Vector2 Vec2() const;
  Vector3 Vec3() const;

  // The same for a member that may be left out: `fallback` when it is.
  int Int(std::string_view key, int fallback, int lo, int hi) const;
  float Float(std::string_view key, float fallback, float lo, float hi) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  Vector2 Vec2(std::string_view key, Vector2 fallback) const;

  /// Throws ShopDataError: "<file>: <path>: <why>".
  [[noreturn]] void Fail(std::string_view why) const;

 private:
  friend class ShopData;
  ShopNode(const ShopData* data, const void* value, std::string path)
      : m_data(data), m_value(value), m_path(std::move(path)) {}
  std::string Child(std::string_view key) const;
  double Number(double lo, double hi, bool whole) const;

  const ShopData* m_data;
  const void* m_value;  // the parsed value (JSON kept out of this header)
  std::string m_path;
};

class ShopData {
 public:
  ~ShopData();
  ShopData(const ShopData&) = delete;
  ShopData& operator=(const ShopData&) = delete;

  /// The reading this start plays on: shop.json of the asset folder in use (AssetDir) with the
  /// installed overrides (ShopDataOverrides::Install). Read again only when the file, the folder
  /// or the overrides changed since the last call, so every builder of one start shares one parse.
  static std::shared_ptr<const ShopData> Current();
  /// The reading Current() gave last, without looking at the file again; null before the first.
  /// For what play needs of the data after start-up, which must never fail on a file edited since.
  static std::shared_ptr<const ShopData> Last();
  /// Reads `file` and applies `overrides`; throws ShopDataError.
  static std::shared_ptr<const ShopData> Load(const std::filesystem::path& file,
                                              const std::vector<ShopDataOverride>& overrides);
  /// A JSON text (no overrides); `source` names it in errors.
  static std::shared_ptr<const ShopData> Parse(std::string_view text, std::string source);

  /// The file as named in errors.
  const std::string& source() const { return m_source; }
  ShopNode Root() const;
  /// A top-level member that must be there.
  ShopNode Section(std::string_view name) const { return Root()[name]; }

 private:
  struct Doc;
  ShopData(std::string source, std::unique_ptr<Doc> doc);
  friend class ShopNode;

  std::string m_source;
  std::unique_ptr<Doc> m_doc;
};
