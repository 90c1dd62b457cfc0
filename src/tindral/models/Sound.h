#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace tindral::models {

// A sound of the game: an effect loaded whole with its atlas, or music streamed from its file when first played.
class Sound : public Resource {
public:
    RT_CLASS()

    static constexpr rt::Int LOOP_COUNT = 100000000;

    // The extension given is not kept: every sound is "ogg". Loads at once when its atlas is active.
    Sound(rt::Int ID, std::string name, bool streaming, bool looping, rt::Float panning, rt::Float volume,
          std::string extension, rt::Int atlasID);

    // An effect: "assets/sfx/sound-<ID>.ogg"; a missing or unreadable file leaves src null (traced).
    void loadGraphics() override;
    // An effect: stops the channels playing it and lets the audio go. Music is left alone.
    void unloadGraphics() override;

    // Plays once from the position (ms); null, traced, when there is nothing to play.
    std::shared_ptr<platform::SoundChannel> play(rt::Float position = 0);
    // Plays LOOP_COUNT times from the position.
    std::shared_ptr<platform::SoundChannel> loop(rt::Float position = 0);
    // Plays from the position, then from 0 over and over with no gap, reporting each end while it plays on: how a
    // channel loops its sound. Traced as play is.
    std::shared_ptr<platform::SoundChannel> playLooping(rt::Float position = 0);
    // "assets/music/sound-<ID>.ogg", decoded while it plays; not kept.
    std::shared_ptr<platform::Sound> getStreamingSource();
    // Stops this sound on every engine channel that plays it.
    void stopInstances();

    bool streaming = false;
    bool looping = false;
    rt::Float panning = 0;
    rt::Float volume = 0;
    std::string ext = "ogg";
    std::shared_ptr<platform::Sound> src;

private:
    std::shared_ptr<platform::SoundChannel> start(rt::Float position, rt::Int loops, bool looping, rt::Int traceLine,
                                                  const char* function);
};

}  // namespace tindral::models
