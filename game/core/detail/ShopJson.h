// The parsed form of shop.json, shared by its reader and the `--set` overrides only: the JSON
// library stays out of every public header.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/ShopDataOverrides.h"

// Ordered, so a text written back (the overrides' Apply) keeps the file's member order.
using ShopJson = nlohmann::ordered_json;

namespace ShopDataOverrides {
/// Sets each override's number in `root`; false with a one-line `error` at the first that does
/// not fit (root is then partly changed).
bool ApplyTo(ShopJson& root, const std::vector<ShopDataOverride>& overrides, std::string& error);
}  // namespace ShopDataOverrides
