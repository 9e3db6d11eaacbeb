#pragma once

#include <array>
#include <memory>

#include "model/input/MoveSound.hpp"

struct ca_context;

namespace tarnel::gui {

struct SoundLibrary;

// The game's sounds, played through the desktop's event sounds (libcanberra, the desktop's
// sound server and its sound theme). Where no sound can be played (no sound server, no
// theme) nothing is heard and nothing else happens.
class EventSounds {
 public:
  EventSounds();
  ~EventSounds();
  EventSounds(const EventSounds&) = delete;
  EventSounds& operator=(const EventSounds&) = delete;

  void Play(model::SOUND sound);
  void SetEnabled(bool enabled) { Enabled = enabled; }
  bool IsEnabled() const { return Enabled; }
  // Whether one event's sound is heard while the sounds are on.
  void SetHeard(model::SOUND sound, bool heard) { Heard[static_cast<std::size_t>(sound)] = heard; }

 private:
  bool Open();

  bool Enabled = true;
  std::array<bool, 5> Heard{true, true, true, true, true};  // by model::SOUND
  const SoundLibrary* Library = nullptr;                    // opened at the first sound
  ca_context* Context = nullptr;                            // made at the first sound
  bool Failed = false;                                      // no context could be made
};

// The name of the desktop's event sound for a sound of the game.
const char* EventSoundId(model::SOUND sound);

}  // namespace tarnel::gui
