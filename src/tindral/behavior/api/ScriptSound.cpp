/*
 * Plays, stops, fades and measures sounds for scripts on the engine's fixed set of channels. A
 * clip either goes to the first idle channel or to one the script names by number. Commands with a
 * bad number are traced and dropped, while queries, and the setting of a position, ignore it
 * silently. The channel objects do the actual playing; this code picks them, checks that they
 * exist and passes the values on. Operations for all sounds visit every existing channel, idle
 * ones included.
 */
#include "tindral/behavior/api/ScriptSound.h"

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"

namespace tindral::behavior::api {

namespace {

// Traces from here are reported under Script's name, since that is the class a script author
// knows.
constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};

using models::SoundChannel;

// Fetched anew from the running game at each use, so no list of an earlier game is held on to.
rt::Array<std::shared_ptr<SoundChannel>>& channels() {
    return rt::deref(game().channels);
}

// Must be asked before the array is read: -1 and CHANNELS itself are both out of range.
bool inRange(rt::Int channelNum) {
    return channelNum >= 0 && channelNum < Script::CHANNELS;
}

// The channel, or null (traced) for a number outside 0 to 31: the engine has no such channel.
SoundChannel* channelFor(rt::Int channelNum, const char* function) {
    // The caller passes its own name, so the trace shows which script call had the bad number.
    if (!inRange(channelNum)) {
        rt::trace(HERE.at(0, function), "Invalid sound channel: " + std::to_string(channelNum));
        return nullptr;
    }
    // A borrowed pointer: the engine's array keeps ownership. It is null for an empty slot even
    // when the number is valid, so callers test it in either case.
    return channels().get(channelNum).get();
}

// The channel for a query, or null without a trace.
SoundChannel* queried(rt::Int channelNum) {
    return inRange(channelNum) ? channels().get(channelNum).get() : nullptr;
}

// Shared by playSound and loopSound. Channels are tried from 0 upwards, so with 0 and 1 busy the
// clip lands on 2.
void startOnFreeChannel(const std::shared_ptr<models::Sound>& clip, bool loop) {
    // Without a clip there is nothing to start, so no channel is taken and nothing is traced.
    if (!clip) return;
    auto& all = channels();
    for (rt::Int i = 0; i < Script::CHANNELS; ++i) {
        SoundChannel* sc = all.get(i).get();
        // A channel is free when it has no currentSound; missing channels are passed over.
        if (!sc || sc->currentSound) continue;
        if (loop) {
            sc->loopSound(clip);
        } else {
            sc->playSound(clip);
        }
        // Full volume and centred, so that settings from the channel's last use do not carry over
        // to the new clip.
        sc->setVolume(1.0);
        sc->setPanning(0);
        // Leaving here is what limits the clip to one channel; otherwise it would start on every
        // free one.
        return;
    }
    // Reached only when no channel was free: the new clip is dropped and no running sound is cut
    // off for it.
    rt::trace(HERE.at(0, loop ? "loopSound" : "playSound"),
              loop ? "No channels available to loop sound" : "No channels available to play sound");
}

// Calls f for each channel that exists, playing or not; f gets a reference and need not test for
// null.
template <class F>
void eachChannel(F f) {
    auto& all = channels();
    for (rt::Int i = 0; i < Script::CHANNELS; ++i) {
        if (SoundChannel* sc = all.get(i).get()) f(*sc);
    }
}

}  // namespace

std::shared_ptr<models::Sound> ScriptSound::getSound(rt::Int id) {
    return rt::deref(Data::get()->resources).get(id).as<models::Sound>();
}

std::shared_ptr<models::Sound> ScriptSound::getSoundByName(const std::string& name) {
    return rt::deref(Data::get()->resourceMap).get(name).as<models::Sound>();
}

void ScriptSound::playSound(const std::shared_ptr<models::Sound>& clip) {
    startOnFreeChannel(clip, false);
}

void ScriptSound::loopSound(const std::shared_ptr<models::Sound>& clip) {
    startOnFreeChannel(clip, true);
}

void ScriptSound::playSoundOnChannel(const std::shared_ptr<models::Sound>& clip, rt::Int channelNum) {
    // A busy channel is not skipped, unlike in playSound: the script chose the number, so the clip
    // goes to that channel whatever it is playing.
    if (SoundChannel* sc = channelFor(channelNum, "playSoundOnChannel")) {
        sc->playSound(clip);
        sc->setVolume(1.0);
        sc->setPanning(0);
    }
}

void ScriptSound::loopSoundOnChannel(const std::shared_ptr<models::Sound>& clip, rt::Int channelNum) {
    if (SoundChannel* sc = channelFor(channelNum, "loopSoundOnChannel")) {
        sc->loopSound(clip);
        sc->setVolume(1.0);
        sc->setPanning(0);
    }
}

void ScriptSound::stopSoundOnChannel(rt::Int channelNum) {
    // The pointer test covers both a bad number, already traced, and an empty slot, which is
    // ignored quietly.
    if (SoundChannel* sc = channelFor(channelNum, "stopSoundOnChannel")) sc->stopSound();
}

void ScriptSound::pauseSoundOnChannel(rt::Int channelNum) {
    // Pausing and resuming are the same call with the flag turned round.
    if (SoundChannel* sc = channelFor(channelNum, "pauseSoundOnChannel")) sc->setPause(true);
}

void ScriptSound::resumeSoundOnChannel(rt::Int channelNum) {
    if (SoundChannel* sc = channelFor(channelNum, "resumeSoundOnChannel")) sc->setPause(false);
}

void ScriptSound::stopAllSounds() {
    eachChannel([](SoundChannel& sc) { sc.stopSound(); });
}

void ScriptSound::setVolumeForChannel(rt::Float volume, rt::Int channelNum) {
    if (SoundChannel* sc = channelFor(channelNum, "setVolumeForChannel")) sc->setVolume(volume);
}

void ScriptSound::setPanningForChannel(rt::Float pan, rt::Int channelNum) {
    if (SoundChannel* sc = channelFor(channelNum, "setPanningForChannel")) sc->setPanning(pan);
}

void ScriptSound::setVolumeForAllSounds(rt::Float volume) {
    // The master must be set before the loop. Each channel is then given its own unchanged volume
    // again, so that setVolume runs with the new master in place.
    SoundChannel::masterVolume = volume;
    eachChannel([](SoundChannel& sc) { sc.setVolume(sc.volume); });
}

void ScriptSound::fadeInSoundOnChannel(rt::Int channelNum, rt::Float time) {
    if (SoundChannel* sc = channelFor(channelNum, "fadeInSoundOnChannel")) sc->fadeInSound(time);
}

void ScriptSound::fadeOutSoundOnChannel(rt::Int channelNum, rt::Float time) {
    if (SoundChannel* sc = channelFor(channelNum, "fadeOutSoundOnChannel")) sc->fadeOutSound(time);
}

void ScriptSound::fadeSoundOnChannel(rt::Int channelNum, rt::Float time, rt::Float volume) {
    // Scripts give the target in percent and the channel takes a fraction: 50 becomes 0.5.
    // setVolumeForChannel, by contrast, passes its value on undivided.
    if (SoundChannel* sc = channelFor(channelNum, "fadeSoundOnChannel")) sc->fadeSound(time, volume / 100);
}

void ScriptSound::fadeInForAllSounds(rt::Float time) {
    eachChannel([time](SoundChannel& sc) { sc.fadeInSound(time); });
}

void ScriptSound::fadeOutForAllSounds(rt::Float time) {
    eachChannel([time](SoundChannel& sc) { sc.fadeOutSound(time); });
}

void ScriptSound::fadeForAllSounds(rt::Float time, rt::Float volume) {
    // The same percent conversion as in fadeSoundOnChannel, so 25 fades every channel to 0.25.
    eachChannel([time, volume](SoundChannel& sc) { sc.fadeSound(time, volume / 100); });
}

rt::Float ScriptSound::getPositionForChannel(rt::Int channelNum) {
    SoundChannel* sc = queried(channelNum);
    // 0 can therefore mean a bad number, an idle channel or the very start of a sound.
    if (!sc || !sc->currentSound) return 0;
    // While paused, the position kept by the channel counts, not that of the sound object.
    if (sc->paused) return sc->position;
    return sc->currentSound->position();
}

void ScriptSound::setPositionForChannel(rt::Int channelNum, rt::Int position) {
    SoundChannel* sc = queried(channelNum);
    if (!sc || !sc->currentSound) return;
    // Only the kept position changes, so the sound stays silent and getPositionForChannel reports
    // the new value at once.
    if (sc->paused) {
        sc->position = position;
        return;
    }
    // Held here: starting again replaces the channel's own reference.
    auto clip = sc->currentClip;
    // A running sound is moved by starting its clip again at the new position; the looping flag
    // decides how, or a loop would turn into a single play.
    if (sc->looping) {
        sc->loopSound(clip, position);
    } else {
        sc->playSound(clip, position);
    }
}

rt::Float ScriptSound::getSoundLength(const std::shared_ptr<models::Sound>& clip) {
    // A clip whose source is not there counts as length 0, just like no clip at all.
    return clip && clip->src ? clip->src->length() : 0;
}

rt::Float ScriptSound::getSoundLengthForChannel(rt::Int channelNum) {
    SoundChannel* sc = queried(channelNum);
    // Asks the channel's source rather than its currentSound, so the length depends on whether a
    // source is set.
    return sc && sc->currentSource ? sc->currentSource->length() : 0;
}

void ScriptSound::mute() {}

void ScriptSound::unmute() {}

}  // namespace tindral::behavior::api

// Names for the public operations only; the channel helpers above stay private to this code.
TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptSound)
    RT_STATIC_METHOD(getSound);
    RT_STATIC_METHOD(getSoundByName);
    RT_STATIC_METHOD(playSound);
    RT_STATIC_METHOD(loopSound);
    RT_STATIC_METHOD(playSoundOnChannel);
    RT_STATIC_METHOD(loopSoundOnChannel);
    RT_STATIC_METHOD(stopSoundOnChannel);
    RT_STATIC_METHOD(pauseSoundOnChannel);
    RT_STATIC_METHOD(resumeSoundOnChannel);
    RT_STATIC_METHOD(stopAllSounds);
    RT_STATIC_METHOD(setVolumeForChannel);
    RT_STATIC_METHOD(setPanningForChannel);
    RT_STATIC_METHOD(setVolumeForAllSounds);
    RT_STATIC_METHOD(fadeInSoundOnChannel);
    RT_STATIC_METHOD(fadeOutSoundOnChannel);
    RT_STATIC_METHOD(fadeSoundOnChannel);
    RT_STATIC_METHOD(fadeInForAllSounds);
    RT_STATIC_METHOD(fadeOutForAllSounds);
    RT_STATIC_METHOD(fadeForAllSounds);
    RT_STATIC_METHOD(getPositionForChannel);
    RT_STATIC_METHOD(setPositionForChannel);
    RT_STATIC_METHOD(getSoundLength);
    RT_STATIC_METHOD(getSoundLengthForChannel);
    RT_STATIC_METHOD(mute);
    RT_STATIC_METHOD(unmute);
TINDRAL_SCRIPT_AREA_END()
