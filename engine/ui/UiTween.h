// Tweens of UI values that live outside a Transform: group and graphic fades, slider values,
// fill amounts, anchored positions. Each tween's target is the component it changes, so
// `scene.System<TweenManager>().KillAll(&group)` stops a group's fades. Scales and rotations of
// UI elements are plain Transform tweens (Tween::Scale on the element's transform).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class Slider;
class UiRect;

namespace UiTween {
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
/// The colour's alpha of an Image or Text.
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
/// Through SetValue, so clamping and onValueChanged apply on every step.
Tween Value(Slider& slider, float end, float duration);
Tween FillAmount(Image& image, float end, float duration);
Tween AnchorPos(UiRect& rect, Vector2 end, float duration);
Tween AnchorPosX(UiRect& rect, float endX, float duration);
Tween AnchorPosY(UiRect& rect, float endY, float duration);
}  // namespace UiTween
