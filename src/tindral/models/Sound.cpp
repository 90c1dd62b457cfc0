/*
 * Loads, plays and releases the audio behind one sound. Effects get their source in loadGraphics
 * and lose it in unloadGraphics, while music gets its source on the first play and keeps it. The
 * public play methods differ only in what they pass to start, which returns the platform channel
 * or traces the failure and returns null.
 */
#include "tindral/models/Sound.h"

#include "platform/assets/Assets.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/models/SoundChannel.h"

namespace tindral::models {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/Sound", "com.tindral.models.Sound"};
}

Sound::Sound(rt::Int ID, std::string name, bool streaming, bool looping, rt::Float panning, rt::Float volume,
             std::string extension, rt::Int atlasID)
    : Resource(ID, std::move(name), atlasID), streaming(streaming), looping(looping), panning(panning), volume(volume) {
    (void)extension;
    // Comes last because loadGraphics reads streaming, ID and ext, which must be set by then.
    if (isAtlasActive()) loadGraphics();
}

void Sound::loadGraphics() {
    if (streaming) return;
    const std::string path = "assets/sfx/sound-" + rt::intToString(ID) + "." + ext;
    src = platform::Assets::getSound(path, false);
    if (!src) rt::trace(HERE.at(0, "loadGraphics"), "Could not load sound: " + path);
}

void Sound::unloadGraphics() {
    if (streaming) return;
    if (src) {
        // Has to run while src is still set: stopInstances finds its channels by comparing with
        // src and does nothing when it is null.
        stopInstances();
        src->close();
    }
    src = nullptr;
}

std::shared_ptr<platform::Sound> Sound::getStreamingSource() {
    return platform::Assets::getMusic("assets/music/sound-" + rt::intToString(ID) + "." + ext);
}

std::shared_ptr<platform::SoundChannel> Sound::start(rt::Float position, rt::Int loops, bool looping, rt::Int traceLine,
                                                     const char* function) {
    if (streaming && !src) src = getStreamingSource();
    if (src) {
        // When looping is true, loops is ignored. A null channel from either call falls through to
        // the same trace as a missing source.
        if (auto channel = looping ? src->playLooping(position) : src->play(position, loops)) return channel;
    }
    rt::trace(HERE.at(traceLine, function),
              "Trying to play uninitialized sound: " + name + " - " + rt::intToString(ID));
    return nullptr;
}

std::shared_ptr<platform::SoundChannel> Sound::play(rt::Float position) {
    return start(position, 0, false, 88, "play");
}

std::shared_ptr<platform::SoundChannel> Sound::loop(rt::Float position) {
    return start(position, LOOP_COUNT, false, 104, "loop");
}

std::shared_ptr<platform::SoundChannel> Sound::playLooping(rt::Float position) {
    return start(position, 0, true, 88, "play");
}

void Sound::stopInstances() {
    if (!Engine::engine || !Engine::engine->channels || !src) return;
    for (const auto& channel : *Engine::engine->channels) {
        // A paused channel keeps its currentSource, so it is stopped too and cannot resume on
        // closed audio.
        if (channel && channel->currentSource == src) channel->stopSound();
    }
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Sound)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(streaming);
    RT_FIELD(looping);
    RT_FIELD(panning);
    RT_FIELD(volume);
    RT_FIELD(ext);
    RT_METHOD(play);
    RT_METHOD(loop);
    RT_METHOD(stopInstances);
    RT_CONSTRUCTOR(rt::Int, std::string, bool, bool, rt::Float, rt::Float, std::string, rt::Int);
RT_CLASS_END()
