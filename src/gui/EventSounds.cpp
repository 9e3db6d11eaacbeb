#include "gui/EventSounds.hpp"

#include <canberra.h>
#include <dlfcn.h>

#include "base/log.hpp"

namespace tarnel::gui {

// The sound library is opened at the first sound, not with the program: most starts never
// play one, and its library with the codecs it brings would cost every start their pages.
struct SoundLibrary {
  decltype(&ca_context_create) Create = nullptr;
  decltype(&ca_context_set_driver) SetDriver = nullptr;
  decltype(&ca_context_play) Play = nullptr;
  decltype(&ca_context_destroy) Destroy = nullptr;
  decltype(&ca_strerror) ErrorText = nullptr;
};

namespace {

constexpr const char* kSoundLibraryFile = "libcanberra.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opened once and kept for the process's life: contexts made from it may outlive any one
// owner. None when the library or one of its functions is missing.
const SoundLibrary* OpenSoundLibrary() {
  static const SoundLibrary* const opened = []() -> const SoundLibrary* {
    void* library = dlopen(kSoundLibraryFile, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
      BOOST_LOG_TRIVIAL(debug) << "No event sounds: " << kSoundLibraryFile << " cannot be opened ("
                               << dlerror() << ").";
      return nullptr;
    }
    static SoundLibrary functions;
    const bool bound = Bind(library, "ca_context_create", functions.Create) &&
                       Bind(library, "ca_context_set_driver", functions.SetDriver) &&
                       Bind(library, "ca_context_play", functions.Play) &&
                       Bind(library, "ca_context_destroy", functions.Destroy) &&
                       Bind(library, "ca_strerror", functions.ErrorText);
    if (!bound) {
      BOOST_LOG_TRIVIAL(debug) << "No event sounds: " << kSoundLibraryFile
                               << " lacks a function the board uses.";
      return nullptr;
    }
    return &functions;
  }();
  return opened;
}

}  // namespace

EventSounds::EventSounds() = default;

EventSounds::~EventSounds() {
  if (Context != nullptr) {
    Library->Destroy(Context);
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
  Library = OpenSoundLibrary();
  if (Library == nullptr || Library->Create(&Context) != CA_SUCCESS) {
    Context = nullptr;
    return false;
  }
  return Library->SetDriver(Context, "pulse") == CA_SUCCESS;
}

// A sound that cannot be played is logged at the debug level: a desktop without sound
// is no fault of the game.
void EventSounds::Play(model::SOUND sound) {
  if (!Enabled || !Heard[static_cast<std::size_t>(sound)] || Failed) {
    return;
  }
  if (Context == nullptr && !Open()) {
    Failed = true;
    BOOST_LOG_TRIVIAL(debug) << "No event sounds: libcanberra could not be set up.";
    return;
  }
  const int result = Library->Play(Context, 0, CA_PROP_EVENT_ID, EventSoundId(sound),
                                   CA_PROP_EVENT_DESCRIPTION, "A chess game's sound", nullptr);
  if (result != CA_SUCCESS) {
    BOOST_LOG_TRIVIAL(debug) << "The event sound \"" << EventSoundId(sound)
                             << "\" was not played: " << Library->ErrorText(result) << ".";
  }
}

}  // namespace tarnel::gui
