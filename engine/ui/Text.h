// A label. With rich text on (the default) `<color=#RRGGBB>` and friends style parts of it; see
// RichText.h for the rules. Texts are UTF-8 (the game's captions are Chinese). The renderer lays
// the spans out inside the element's drawn rect with the alignment below, font size x scale.y.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Graphic(false), m_text(std::move(text)) {}

  /// What the label says now (a keyed label in the current language).
  const std::string& text() const;
  /// A fixed text; unbinds any key.
  void SetText(std::string text);
  /// Binds the label to a string-table key, "{0}".. filled from `args`; the shown text follows
  /// the language as it changes. An empty key shows nothing.
  void SetKey(std::string key, std::vector<std::string> args = {});
  /// The bound key, empty for a fixed text.
  const std::string& key() const { return m_key; }
  /// Canvas units (reference pixels).
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
  TextAlignment alignment() const { return m_alignment; }
  void SetAlignment(TextAlignment a) { m_alignment = a; }
  bool supportRichText() const { return m_richText; }
  void SetSupportRichText(bool b);
  /// Wrap at the rect's width (true) or run on in one line per paragraph.
  bool wrap() const { return m_wrap; }
  void SetWrap(bool b) { m_wrap = b; }

  /// The runs to draw, in the text colour where no tag says otherwise; cached until the text,
  /// colour or rich-text flag changes. Valid until the next change.
  const std::vector<TextSpan>& Spans() const;
  /// What a reader sees, markup removed.
  std::string PlainText() const;

 private:
  void Resolve() const;

  mutable std::string m_text;
  std::string m_key;
  std::vector<std::string> m_args;
  mutable unsigned m_revision = 0;
  int m_fontSize = 40;
  TextAlignment m_alignment = TextAlignment::MiddleCenter;
  bool m_richText = true;
  bool m_wrap = true;
  mutable std::vector<TextSpan> m_spans;
  mutable Color m_spansColor;
  mutable bool m_spansValid = false;
};
