/*
 * Caches a label's string and styled runs and refreshes them when read. Readers call Resolve
 * first, which fetches a keyed text again once the table's revision has moved; Spans rebuilds its
 * runs when they are marked stale or the colour differs.
 */
#include "engine/ui/Text.h"

#include <utility>

#include "engine/ui/Strings.h"

const std::string& Text::text() const {
  Resolve();
  return m_text;
}

void Text::SetText(std::string text) {
  m_key.clear();
  m_args.clear();
  m_text = std::move(text);
  m_spansValid = false;
}

void Text::SetKey(std::string key, std::vector<std::string> args) {
  m_key = std::move(key);
  m_args = std::move(args);
  // Revisions start at 1, so 0 forces a fetch for the new key.
  m_revision = 0;
  if (m_key.empty()) {
    m_text.clear();
    m_spansValid = false;
  }
  Resolve();
}

void Text::Resolve() const {
  if (m_key.empty() || m_revision == Strings::Revision()) return;
  // Read before Format, whose first use may load the table and bump the revision; the next read
  // then fetches once more.
  m_revision = Strings::Revision();
  m_text = Strings::Format(m_key, m_args);
  m_spansValid = false;
}

void Text::SetSupportRichText(bool b) {
  m_richText = b;
  m_spansValid = false;
}

const std::vector<TextSpan>& Text::Spans() const {
  Resolve();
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
  Resolve();
  return m_richText ? StripRichText(m_text) : m_text;
}
