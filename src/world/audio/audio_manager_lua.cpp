/*
 * Describes the audio manager to the reflection layer, so that scripts can construct one, start
 * effects and music, and use the volumes and the mute flag as properties.
 */
#include "engine/reflect/describe.h"
#include "world/audio/audio_manager.h"

namespace lantern {
namespace {

using Manager = KAudioManager;
using Callback = KAudioPlayCallBack;

// Scripts never get one; it is described so that Disappear can take it.
const Kind& kAudioKind = Describe<KAudio>("KAudio");

// Each overloaded name is registered twice, once for an id and once for a path, and Overload picks
// the signature that the bare member pointer leaves open. Changed parameters must be repeated
// here.
const Kind& kAudioManagerClass =
    Describe<Manager>("KAudioManager")
        .Exported("Framework")
        .Constructor<>()
        .Method("PlayEffect", Overload<void(int, bool, bool, Holon*, Callback)>(&Manager::PlayEffect))
        .Method("PlayEffect",
                Overload<void(const std::string&, bool, bool, Holon*, Callback)>(&Manager::PlayEffect))
        .Method("PlayMusic", Overload<void(int, bool, Callback)>(&Manager::PlayMusic))
        .Method("PlayMusic", Overload<void(const std::string&, bool, Callback)>(&Manager::PlayMusic))
        .Method("Disappear", &Manager::Disappear)
        .Method("Update", &Manager::Update)
        .Method("IsExist", &Manager::IsExist)
        .Derived("effectVolume", &Manager::GetEffectVolume, &Manager::SetEffectVolume)
        .Derived("musicVolume", &Manager::GetMusicVolume, &Manager::SetMusicVolume)
        .Derived("mute", &Manager::GetMute, &Manager::SetMute);

}  // namespace
}  // namespace lantern
