// The shop's own pictures for the HUD's images (coins, bills, bones, bowls, portraits, the
// upgrade, hire and power-up icons), in the book the window's renderer draws sprites from.
#pragma once

#include "engine/ui/Picture.h"

/// Every sprite name the shop's UI uses, with the engine's plain shapes in between, in the order
/// names are tried:
///
///   name                                 drawn as
///   "up_" + "speed" / "stack" / "money"  an upgrade row's disc ("ai_": with an assistant's face)
///   "hire_" + a job                      a portrait in the job's shirt with the job's badge
///   "gift_" + a power-up                 the power-up's disc (the plain gift: a present)
///   "paw"; "medical", "plus"; "coin_bag" a paw; a red cross; a sack of money
///   "switch"; "disc"                     a toggle; an icon disc
///   "badge", "bar", "pill"               a pill (counter backs, progress tracks and fills)
///   "coin"                               a gold coin (a tint other than white recolours it)
///   "cash", "money", "note"              a green bill
///   "shine", "glow"                      a soft glow
///   "bone", "food"/"bowl"                a bone, a bowl of kibble
///   "owner", "carer", "avatar", ...      a little portrait ("assistant": in a cap)
///   "speech", "bubble"                   a rounded panel with a tail
///   "ad_icon", "video"                   a red play badge
///   "mission" + "icon", "star"           a star
///   "ring"; "circle", "dot", "round"     a ring; a disc (a pill when not square)
///   "close", "cross"; "arrow"            an X (a red round button on buttons); an up arrow
///   "shadow"; "back", "screen"           a soft shadow; a full-screen backdrop
///   anything else                        a rounded panel ("popup", "panel", "window" on a shadow)
PictureBook ShopPictures();
