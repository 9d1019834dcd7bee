// Sounds by name: there are no sound files, the game synthesises its clips once and adds them
// here. Clips are looked up by the names the scene gives its clip fields; an unknown name gets a
// short silent clip and one warning line (per name), so a typo in scene data never stops a
// sequence.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

class ClipLibrary {
 public:
  /// An empty library: the game adds its clips.
  ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// The library every scene shares (the game fills it once, see its sound list).
  static ClipLibrary& Shared();
  /// Adds a clip under `name` (brought to the common peak, ends faded); the first id is 1.
  void Add(std::string_view name, std::vector<float> samples);

  /// The clip of that name, or the silent fallback (id 0) with one warning per unknown name.
  /// The reference stays valid for the library's life.
  const AudioClip& Get(std::string_view name) const;
  /// nullptr for an unknown name, without a log line.
  const AudioClip* Find(std::string_view name) const;
  const AudioClip& Silent() const { return m_silent; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_clips;
  AudioClip m_silent;
  mutable std::set<std::string, std::less<>> m_warned;
};
