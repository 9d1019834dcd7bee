// Every clip starts and ends at zero (short fades) so nothing clicks, and is brought to the same
// peak, whoever synthesised it.
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

ClipLibrary::ClipLibrary() : m_silent(0, "silence", Synth::Make(0.05f)) {}

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

void ClipLibrary::Add(std::string_view name, std::vector<float> samples) {
  Synth::Finish(samples);
  // Ids follow the map size, so the third clip gets 3. If the name is taken, emplace keeps the
  // existing clip and the size does not change, so ids stay unique.
  const int id = static_cast<int>(m_clips.size()) + 1;
  m_clips.emplace(std::string(name), std::make_unique<AudioClip>(id, std::string(name), std::move(samples)));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
  auto it = m_clips.find(name);
  return it == m_clips.end() ? nullptr : it->second.get();
}

const AudioClip& ClipLibrary::Get(std::string_view name) const {
  if (const AudioClip* clip = Find(name)) return *clip;
  // m_warned is mutable so that this const lookup can remember the name; insert().second is true
  // only the first time.
  if (m_warned.insert(std::string(name)).second)
    Log::Warning("audio: no clip named \"", name, "\"; playing silence");
  return m_silent;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  // The map is ordered by key, so names come out sorted, not in the order they were added.
  for (const auto& [name, clip] : m_clips) names.push_back(name);
  return names;
}
