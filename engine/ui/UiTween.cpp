#include "engine/ui/UiTween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace UiTween {

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
  return Tween::Float([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, endAlpha,
                      duration)
      .SetTarget(&group);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
  return Tween::Float([&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); },
                      endAlpha, duration)
      .SetTarget(&graphic);
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
  return Tween::To([&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, end,
                   duration)
      .SetTarget(&graphic);
}

Tween Value(Slider& slider, float end, float duration) {
  return Tween::Float([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, end,
                      duration)
      .SetTarget(&slider);
}

Tween FillAmount(Image& image, float end, float duration) {
  return Tween::Float([&image] { return image.fillAmount(); }, [&image](float f) { image.SetFillAmount(f); },
                      end, duration)
      .SetTarget(&image);
}

Tween AnchorPos(UiRect& rect, Vector2 end, float duration) {
  return Tween::To([&rect] { return rect.anchoredPosition(); },
                   [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, end, duration)
      .SetTarget(&rect);
}

Tween AnchorPosX(UiRect& rect, float endX, float duration) {
  return Tween::Float([&rect] { return rect.anchoredPosition().x; },
                      [&rect](float x) {
                        rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
                      },
                      endX, duration)
      .SetTarget(&rect);
}

Tween AnchorPosY(UiRect& rect, float endY, float duration) {
  return Tween::Float([&rect] { return rect.anchoredPosition().y; },
                      [&rect](float y) {
                        rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
                      },
                      endY, duration)
      .SetTarget(&rect);
}

}  // namespace UiTween
