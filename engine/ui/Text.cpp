#include "engine/ui/Text.h"

#include <utility>

void Text::SetText(std::string text) {
  m_text = std::move(text);
  m_spansValid = false;
}

void Text::SetSupportRichText(bool b) {
  m_richText = b;
  m_spansValid = false;
}

const std::vector<TextSpan>& Text::Spans() const {
  if (!m_spansValid || m_spansColor != color()) {
    m_spansColor = color();
    m_spans.clear();
    if (m_richText)
      m_spans = ParseRichText(m_text, m_spansColor);
    else if (!m_text.empty())
      m_spans.push_back(TextSpan{m_text, m_spansColor});
    m_spansValid = true;
  }
  return m_spans;
}

std::string Text::PlainText() const {
  return m_richText ? StripRichText(m_text) : m_text;
}
