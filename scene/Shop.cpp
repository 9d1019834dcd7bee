/*
 * Finds the shop on its root object, then its stations by linear search on map and id; a pointer
 * into the vectors goes stale when they grow.
 */
#include "scene/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

Shop* Shop::Of(const Scene& scene) {
  GameObject* root = scene.Find("Shop");
  return root ? root->GetComponent<Shop>() : nullptr;
}

ShopCounter* Shop::Counter(int map, int id) {
  for (ShopCounter& c : counters)
    if (c.map == map && c.id == id) return &c;
  return nullptr;
}

ShopBed* Shop::Bed(int map, int id) {
  for (ShopBed& b : beds)
    if (b.map == map && b.id == id) return &b;
  return nullptr;
}

Dog_Manager* Shop::Reception(int map) const {
  if (map == 1) return reception;
  if (map == 2) return receptionMap2;
  return nullptr;
}
