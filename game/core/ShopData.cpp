/*
 * Reads the shop's JSON file into an immutable tree and hands out checked views of it. Text is
 * read, parsed, patched with the overrides and wrapped in a ShopData; Root then gives a ShopNode
 * that carries its path, so a failed check can name source, place and reason in a ShopDataError.
 * Nodes borrow from the ShopData they came from, so its shared pointer must be held while they are
 * used. Current shares one reading under a mutex until its key goes stale.
 */
#include "game/core/ShopData.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/core/TextPlace.h"
#include "game/core/AssetDir.h"
#include "game/core/ShopDataOverrides.h"
#include "game/core/detail/ShopJson.h"

// Nodes hold plain pointers into this tree, so nothing may change or move it once the first node
// is given out; Load applies its overrides before that.
struct ShopData::Doc {
  ShopJson root;
};

namespace {

// The shop's file is a few hundred kilobytes; anything far larger is not ours.
constexpr std::uintmax_t kMostShopBytes = 16u << 20;

// Undoes the type erasure of a node's value pointer, which must therefore point at a ShopJson.
const ShopJson& J(const void* v) {
  return *static_cast<const ShopJson*>(v);
}

// "line:column" of a byte offset, both from 1, as an editor shows them.
std::string ReadFile(const std::filesystem::path& file) {
  // The error-code overload keeps a missing file from throwing a filesystem exception, so callers
  // see a ShopDataError instead.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw ShopDataError("cannot read " + file.string() + ": " + ec.message());
  // Checked before reading, so an oversized file is never pulled into memory; exactly 16,777,216
  // bytes still passes.
  if (size > kMostShopBytes)
    throw ShopDataError(file.string() + " is too large to be the shop's data (" + std::to_string(size) +
                        " bytes)");
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit, so it ends here instead of reaching the parser as
  // an empty text.
  if (!in && !in.eof()) throw ShopDataError("cannot read " + file.string());
  return text;
}

ShopJson ParseText(std::string_view text, const std::string& source) {
  try {
    return ShopJson::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The byte nlohmann stopped at is one past the offending character.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    throw ShopDataError(source + ":" + TextPlace::LineColumn(text, at) + ": " +
                        TextPlace::JsonReason(e.what()));
  }
}

// What makes a reading stale: another file or folder, another list of overrides, or the file
// written since (a test or a designer editing it between two starts).
struct ReadingKey {
  std::string file;
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  std::vector<std::string> overrides;  // "path=value", in order
};

// Size is compared as well as time, which catches a rewrite within one tick of the file clock. The
// overrides must match in order too: the same entries rearranged count as another reading.
bool Same(const ReadingKey& a, const ReadingKey& b) {
  return a.file == b.file && a.written.time_since_epoch().count() == b.written.time_since_epoch().count() &&
         a.size == b.size && a.overrides == b.overrides;
}

}  // namespace

// ---- ShopNode ------------------------------------------------------------------------------------

std::string ShopNode::Child(std::string_view key) const {
  // The top level has an empty path, so its children get no leading dot: "beds" there, then
  // "beds[2].price" further down.
  return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

// Always throws; callers carry on after their check as if the value were of the right kind.
void ShopNode::Fail(std::string_view why) const {
  throw ShopDataError(m_data->source() + ": " + (m_path.empty() ? "the top level" : m_path) + ": " +
                      std::string(why));
}

bool ShopNode::IsObject() const {
  return J(m_value).is_object();
}

bool ShopNode::IsList() const {
  return J(m_value).is_array();
}

// Answers false on a list or a plain value, where Find would throw. A key holding null counts as
// present.
bool ShopNode::Has(std::string_view key) const {
  return IsObject() && J(m_value).contains(key);
}

// The library reports size 1 for a number or a text, hence the test for a container first.
std::size_t ShopNode::Size() const {
  return IsObject() || IsList() ? J(m_value).size() : 0;
}

const ShopNode& ShopNode::RequireObject() const {
  if (!IsObject()) Fail(std::string("is ") + J(m_value).type_name() + ", not an object");
  return *this;
}

ShopNode ShopNode::operator[](std::string_view key) const {
  RequireObject();
  auto it = J(m_value).find(key);
  // Thrown directly rather than through Fail, so that the message names the missing child and not
  // this node.
  if (it == J(m_value).end()) throw ShopDataError(m_data->source() + ": " + Child(key) + ": is missing");
  return ShopNode(m_data, &*it, Child(key));
}

// Only an absent key gives nullopt. A key holding null yields a node, which the typed readers then
// refuse.
std::optional<ShopNode> ShopNode::Find(std::string_view key) const {
  RequireObject();
  auto it = J(m_value).find(key);
  if (it == J(m_value).end()) return std::nullopt;
  return ShopNode(m_data, &*it, Child(key));
}

std::vector<ShopNode> ShopNode::Items(std::size_t least) const {
  const ShopJson& v = J(m_value);
  if (!v.is_array()) Fail(std::string("is ") + v.type_name() + ", not a list");
  if (v.size() < least)
    Fail("needs at least " + std::to_string(least) + " element(s), has " + std::to_string(v.size()));
  std::vector<ShopNode> out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    out.push_back(ShopNode(m_data, &v[i], m_path + "[" + std::to_string(i) + "]"));
  return out;
}

// With `whole` set the literal itself must be an integer: 3 passes, while 3.0 is stored as a
// floating value and refused as a fraction.
double ShopNode::Number(double lo, double hi, bool whole) const {
  const ShopJson& v = J(m_value);
  if (whole ? !v.is_number_integer() : !v.is_number())
    Fail(std::string("is ") + (v.is_number() ? "a fraction" : v.type_name()) + ", not " +
         (whole ? "a whole number" : "a number"));
  double d = 0;
  // Unsigned goes first because is_number_integer is true for it as well, and a value above the
  // signed 64-bit maximum would come out wrong through int64_t.
  if (v.is_number_unsigned())
    d = static_cast<double>(v.get<std::uint64_t>());
  else if (v.is_number_integer())
    d = static_cast<double>(v.get<std::int64_t>());
  else
    d = v.get<double>();
  // Written as a negated "inside" test so that a NaN, which fails every comparison, is refused
  // too.
  if (!(d >= lo && d <= hi)) {
    std::string shown = v.dump();
    auto number = [whole](double x) {
      if (whole) return std::to_string(static_cast<long long>(x));
      std::string s = std::to_string(x);
      // to_string gives six decimals: "0.500000" becomes "0.5", and "70.000000" becomes "70." and
      // then loses its dot.
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    Fail("is " + shown + ", not " + number(lo) + " to " + number(hi));
  }
  return d;
}

int ShopNode::Int(int lo, int hi) const {
  // The range check comes before the cast, so the value fits an int, and a double holds every
  // 32-bit int exactly.
  return static_cast<int>(Number(lo, hi, true));
}

float ShopNode::Float(float lo, float hi) const {
  return static_cast<float>(Number(lo, hi, false));
}

bool ShopNode::Bool() const {
  if (!J(m_value).is_boolean()) Fail(std::string("is ") + J(m_value).type_name() + ", not true or false");
  return J(m_value).get<bool>();
}

std::string ShopNode::String(bool allowEmpty) const {
  if (!J(m_value).is_string()) Fail(std::string("is ") + J(m_value).type_name() + ", not a text");
  std::string s = J(m_value).get<std::string>();
  if (!allowEmpty && s.empty()) Fail("is an empty text");
  return s;
}

Vector2 ShopNode::Vec2() const {
  const ShopJson& v = J(m_value);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail("is " + v.dump() + ", not a pair of numbers [x, z]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Vector3 ShopNode::Vec3() const {
  const ShopJson& v = J(m_value);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail("is " + v.dump() + ", not three numbers [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The fallback stands in for an absent key only and is not checked against the range; a present
// value of the wrong kind or out of range still throws. The other keyed readers follow the same
// rule.
int ShopNode::Int(std::string_view key, int fallback, int lo, int hi) const {
  auto n = Find(key);
  return n ? n->Int(lo, hi) : fallback;
}

float ShopNode::Float(std::string_view key, float fallback, float lo, float hi) const {
  auto n = Find(key);
  return n ? n->Float(lo, hi) : fallback;
}

bool ShopNode::Bool(std::string_view key, bool fallback) const {
  auto n = Find(key);
  return n ? n->Bool() : fallback;
}

std::string ShopNode::String(std::string_view key, std::string_view fallback) const {
  auto n = Find(key);
  return n ? n->String() : std::string(fallback);
}

Vector2 ShopNode::Vec2(std::string_view key, Vector2 fallback) const {
  auto n = Find(key);
  return n ? n->Vec2() : fallback;
}

// ---- ShopData ------------------------------------------------------------------------------------

ShopData::ShopData(std::string source, std::unique_ptr<Doc> doc)
    : m_source(std::move(source)), m_doc(std::move(doc)) {}

// Defined here because destroying the unique_ptr needs Doc to be a complete type.
ShopData::~ShopData() = default;

ShopNode ShopData::Root() const {
  ShopNode root(this, &m_doc->root, "");
  root.RequireObject();
  return root;
}

std::shared_ptr<const ShopData> ShopData::Parse(std::string_view text, std::string source) {
  auto doc = std::make_unique<Doc>();
  doc->root = ParseText(text, source);
  std::shared_ptr<const ShopData> data(new ShopData(std::move(source), std::move(doc)));
  data->Root();  // a file whose top level is not an object is no shop at all
  return data;
}

std::shared_ptr<const ShopData> ShopData::Load(const std::filesystem::path& file,
                                               const std::vector<ShopDataOverride>& overrides) {
  const std::string source = file.string();
  auto doc = std::make_unique<Doc>();
  doc->root = ParseText(ReadFile(file), source);
  std::string error;
  // The overrides change the parsed tree before it is wrapped, so nodes read them just like values
  // from the file.
  if (!ShopDataOverrides::ApplyTo(doc->root, overrides, error)) throw ShopDataError(error);
  std::shared_ptr<const ShopData> data(new ShopData(source, std::move(doc)));
  data->Root();
  return data;
}

namespace {
std::mutex g_readingMutex;
std::optional<ReadingKey> g_readingKey;
std::shared_ptr<const ShopData> g_reading;
}  // namespace

std::shared_ptr<const ShopData> ShopData::Current() {
  const std::filesystem::path file = AssetDir::File("shop.json");
  ReadingKey key;
  key.file = file.string();
  std::error_code ec;
  // The key is taken before the file is read: if the file is rewritten in between, the older key
  // is stored and the next call reads again. A failed query does not throw here; Load reports the
  // unreadable file.
  key.written = std::filesystem::last_write_time(file, ec);
  key.size = ec ? 0 : std::filesystem::file_size(file, ec);
  for (const ShopDataOverride& o : ShopDataOverrides::Installed())
    key.overrides.push_back(o.path + "=" + o.value);

  // Held through the load, so callers arriving together wait for one reading and share it.
  std::lock_guard lock(g_readingMutex);
  if (g_reading && g_readingKey && Same(*g_readingKey, key)) return g_reading;
  g_reading = Load(file, ShopDataOverrides::Installed());  // a failed reading is not kept: it throws
  // Stored only after Load succeeds; when it throws, the previous reading and its key stay paired.
  // Holders of a replaced reading keep it alive through their own pointer.
  g_readingKey = std::move(key);
  return g_reading;
}

// Never touches the file: gives the latest reading Current managed to load, possibly stale, or
// null before the first. Direct calls to Load or Parse do not count.
std::shared_ptr<const ShopData> ShopData::Last() {
  std::lock_guard lock(g_readingMutex);
  return g_reading;
}
