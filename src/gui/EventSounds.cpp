#include "gui/EventSounds.hpp"

#include <canberra.h>

#include "base/log.hpp"

namespace tarnel::gui {

EventSounds::EventSounds() = default;

EventSounds::~EventSounds() {
  if (Context != nullptr) {
    ca_context_destroy(Context);
  }
}

const char* EventSoundId(model::SOUND sound) {
  switch (sound) {
    case model::SOUND::MOVE:
      return "message";
    case model::SOUND::CAPTURE:
      return "camera-shutter";
    case model::SOUND::CHECK:
      return "dialog-warning";
    case model::SOUND::GAME_END:
      return "complete";
    case model::SOUND::LOW_TIME:
      return "alarm-clock-elapsed";
  }
  return "message";
}

// The desktop's sound server only: where there is none, the sound card is not tried
// directly, which would only fill the standard error with the sound library's complaints.
bool EventSounds::Open() {
  if (ca_context_create(&Context) != CA_SUCCESS) {
    Context = nullptr;
    return false;
  }
  return ca_context_set_driver(Context, "pulse") == CA_SUCCESS;
}

// A sound that cannot be played is logged at the debug level: a desktop without sound
// is no fault of the game.
void EventSounds::Play(model::SOUND sound) {
  if (!Enabled || Failed) {
    return;
  }
  if (Context == nullptr && !Open()) {
    Failed = true;
    BOOST_LOG_TRIVIAL(debug) << "No event sounds: libcanberra could not be set up.";
    return;
  }
  const int result = ca_context_play(Context, 0, CA_PROP_EVENT_ID, EventSoundId(sound),
                                     CA_PROP_EVENT_DESCRIPTION, "A chess game's sound", nullptr);
  if (result != CA_SUCCESS) {
    BOOST_LOG_TRIVIAL(debug) << "The event sound \"" << EventSoundId(sound)
                             << "\" was not played: " << ca_strerror(result) << ".";
  }
}

}  // namespace tarnel::gui
