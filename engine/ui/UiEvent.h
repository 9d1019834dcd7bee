// A list of handlers a UI element calls when something happens to it (a click, a value change).
// Handlers may add or clear handlers while they run: a call works on a copy of the list.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Returns a handle for RemoveListener. Empty functions are ignored (handle 0).
  int AddListener(Handler handler) {
    if (!handler) return 0;
    m_handlers.push_back({++m_nextId, std::move(handler)});
    return m_nextId;
  }
  void RemoveListener(int handle) {
    std::erase_if(m_handlers, [handle](const Entry& e) { return e.id == handle; });
  }
  void RemoveAllListeners() { m_handlers.clear(); }
  int ListenerCount() const { return static_cast<int>(m_handlers.size()); }

  /// Calls every handler in the order added.
  void Invoke(Args... args) const {
    std::vector<Entry> copy = m_handlers;
    for (const Entry& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> m_handlers;
  int m_nextId = 0;
};
