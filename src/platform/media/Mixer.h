#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/Limiter.h"
#include "platform/media/MixerCore.h"

namespace platform {

// Mixes every playing voice into one 44.1 kHz stereo float stream, kept below full scale by a limiter. Its clock
// is the audio it has mixed: the SDL audio callback drives it when a device opens; without one a clock thread
// mixes in real time into nothing, so positions advance and completions still come; a manual mixer (tests, the
// headless run) moves only when advanced by hand. Completions, and the ends a looping voice plays on across, are
// posted to the main thread (MainThreadQueue) and so dispatched during the next frame.
class Mixer {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;

    enum class Mode { Device, Clock, Manual };

    // The mixer sounds play on; made on first use with createOutput().
    static std::shared_ptr<Mixer> shared();
    // Replaces it (tests install a manual mixer) and gives back the one it replaced; null lets the next shared()
    // make a new one.
    static std::shared_ptr<Mixer> setShared(std::shared_ptr<Mixer> mixer);

    // Opens the SDL audio device, or runs on the clock when none can be had (the reason is in deviceError()).
    static std::shared_ptr<Mixer> createOutput();
    // The SDL audio driver createOutput asks for ("dummy": a device that plays nowhere); empty leaves the choice
    // to SDL. SDL_AUDIODRIVER in the environment still wins, so a test can capture the mix with "disk".
    static void setOutputDriver(const std::string& driver);
    static std::shared_ptr<Mixer> createManual();

    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Stops mixing on its own: closes the audio device (and SDL's audio with it) or stops the clock thread. The
    // voices stay and move only when advanced by hand, as on a manual mixer. The application does this at its end,
    // before SDL goes, since channels that outlive it still hold their mixer.
    void shutdown();

    Mode mode() const { return kind_; }
    const std::string& deviceError() const { return error_; }

    // Mixes the next `frames` frames into `out` (interleaved stereo) and posts the completions and ends. Any
    // thread.
    void render(float* out, int frames);
    // Mixes and discards (the manual clock).
    void advance(int frames);
    void advanceMs(double ms);

    void add(std::shared_ptr<Voice> voice);
    // Takes the voice out without completing it.
    void remove(const Voice* voice);
    size_t playing() const;
    int64_t framesMixed() const { return mixed_.load(); }

    // Guards every voice's fields that the mix changes (cursor, gains, finished).
    std::mutex& voiceLock() const { return lock_; }

private:
    explicit Mixer(Mode mode) : kind_(mode) {}
    static void deviceCallback(void* self, unsigned char* stream, int length);
    void runClock();

    Mode kind_;
    std::string error_;
    mutable std::mutex lock_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<Voice*> scratchVoices_;
    std::vector<float> scratch_;
    Limiter limiter_;
    std::atomic<int64_t> mixed_{0};

    uint32_t device_ = 0;
    bool audioSubsystem_ = false;
    std::thread clock_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockStop_ = false;
};

}  // namespace platform
