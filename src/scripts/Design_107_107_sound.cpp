/*
 * Plays effects by name on channels it books for itself. A request takes the first channel that is
 * neither marked "y" nor playing a foreign sound, marks it, starts the sound and sets a timer that
 * marks it "n" again. What was started is remembered per channel, so the next search can tell this
 * script's own sounds from others.
 */
#include "scripts/Design_107_107_sound.h"

#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/models/SoundChannel.h"

namespace scripts {

bool Design_107_107_sound::busyWithOtherSound(rt::Int channel) const {
    if (!engine || !engine->channels) return false;
    auto sc = engine->channels->get(channel);
    if (!sc || !sc->currentSound) return false;
    // An expired record locks to null, so whatever the channel is playing then counts as foreign.
    return sc->currentSound != started_[static_cast<std::size_t>(channel)].lock();
}

void Design_107_107_sound::_customBlock_sounds(const rt::Dynamic& name) {
    const std::string soundName = name.toString();
    if (!_channels) _channels = std::make_shared<rt::DynamicArray>();
    rt::Int chosen = -1;
    for (rt::Int i = 0; i < CHANNELS; ++i) {
        if (_channels->get(i).toString() == "y") continue;
        if (busyWithOtherSound(i)) continue;
        chosen = i;
        break;
    }
    if (chosen < 0) return;

    _channels->set(chosen, "y");
    playSoundOnChannel(getSoundByName(soundName), chosen);
    if (engine && engine->channels) {
        // Recorded after the start, when the channel already holds the new sound.
        if (auto sc = engine->channels->get(chosen)) started_[static_cast<std::size_t>(chosen)] = sc->currentSound;
    }
    setVolumeForChannel(gameNumber("EffectVolume") / 100, chosen);

    // The channel comes back by time, not by the sound's end: a sound stopped early keeps it to the end.
    const rt::Float length = getSoundLength(getSoundByName(soundName));
    runLater(length / 1000 * 1000, step([this, chosen]() {
                 if (_channels) _channels->set(chosen, "n");
             }));
}

}  // namespace scripts

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::Design_107_107_sound)
    SCRIPT_ATTRIBUTE("channels", _channels,
                     (rt::DynamicArray::of({"y", "y", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n",
                                            "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n",
                                            "n"})));
    SCRIPT_BLOCK(sounds);
TINDRAL_SCRIPT_END()
