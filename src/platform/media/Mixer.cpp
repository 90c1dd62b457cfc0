#include "platform/media/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/system/MainThreadQueue.h"

namespace platform {

namespace {

std::mutex sharedMutex;
// Apart from sharedMutex: shared() holds that one while it makes the output.
std::mutex driverMutex;
std::string outputDriver;
// Starting and quitting SDL's audio: a mixer's clock thread may still be quitting it when another mixer starts it.
std::mutex audioMutex;

std::shared_ptr<Mixer>& sharedSlot() {
    // Made on first use, so it is destroyed before the main-thread queue it posts to.
    static std::shared_ptr<Mixer> slot;
    return slot;
}

}  // namespace

std::shared_ptr<Mixer> Mixer::shared() {
    std::lock_guard<std::mutex> guard(sharedMutex);
    auto& slot = sharedSlot();
    if (!slot) slot = createOutput();
    return slot;
}

std::shared_ptr<Mixer> Mixer::setShared(std::shared_ptr<Mixer> mixer) {
    std::lock_guard<std::mutex> guard(sharedMutex);
    return std::exchange(sharedSlot(), std::move(mixer));
}

std::shared_ptr<Mixer> Mixer::createManual() {
    return std::shared_ptr<Mixer>(new Mixer(Mode::Manual));
}

void Mixer::setOutputDriver(const std::string& driver) {
    std::lock_guard<std::mutex> guard(driverMutex);
    outputDriver = driver;
}

std::shared_ptr<Mixer> Mixer::createOutput() {
    std::shared_ptr<Mixer> mixer(new Mixer(Mode::Device));
    {
        // A hint, not the environment: SDL_Quit forgets it, so it is set again before every start of SDL's audio.
        std::lock_guard<std::mutex> guard(driverMutex);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, outputDriver.empty() ? nullptr : outputDriver.c_str());
    }
    std::unique_lock<std::mutex> audio(audioMutex);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        mixer->audioSubsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = RATE;
        want.format = AUDIO_F32SYS;
        want.channels = CHANNELS;
        want.samples = 1024;
        want.callback = &Mixer::deviceCallback;
        want.userdata = mixer.get();
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to what the device takes.
        mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mixer->device_ != 0) {
            SDL_PauseAudioDevice(mixer->device_, 0);
            return mixer;
        }
    }
    mixer->error_ = SDL_GetError();
    audio.unlock();
    // Quitting SDL's audio can take a tenth of a second: the clock thread does it (runClock), not the frame that
    // played the first sound.
    mixer->kind_ = Mode::Clock;
    mixer->clock_ = std::thread([m = mixer.get()] { m->runClock(); });
    return mixer;
}

Mixer::~Mixer() {
    shutdown();
}

void Mixer::shutdown() {
    if (device_ != 0) {
        // Returns once the callback has finished for good.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    // The clock thread first, as it may be quitting SDL's audio.
    if (clock_.joinable()) {
        {
            std::lock_guard<std::mutex> guard(clockMutex_);
            clockStop_ = true;
        }
        clockWake_.notify_all();
        clock_.join();
    }
    if (audioSubsystem_) {
        std::lock_guard<std::mutex> audio(audioMutex);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystem_ = false;
    }
    kind_ = Mode::Manual;
}

void Mixer::deviceCallback(void* self, unsigned char* stream, int length) {
    const int frames = length / static_cast<int>(CHANNELS * sizeof(float));
    static_cast<Mixer*>(self)->render(reinterpret_cast<float*>(stream), frames);
}

void Mixer::runClock() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // SDL's audio started but gave no device; the time this takes is caught up below.
    if (audioSubsystem_) {
        std::lock_guard<std::mutex> audio(audioMutex);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystem_ = false;
    }
    std::vector<float> sink;
    std::unique_lock<std::mutex> guard(clockMutex_);
    while (!clockStop_) {
        clockWake_.wait_for(guard, std::chrono::milliseconds(10), [this] { return clockStop_; });
        if (clockStop_) break;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = static_cast<int64_t>(seconds * RATE) - mixed_.load();
        if (due <= 0) continue;
        const int frames = static_cast<int>(std::min<int64_t>(due, RATE));
        sink.resize(static_cast<size_t>(frames) * CHANNELS);
        guard.unlock();
        render(sink.data(), frames);
        guard.lock();
    }
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::vector<std::function<void()>> reports;
    {
        std::lock_guard<std::mutex> guard(lock_);
        scratchVoices_.clear();
        for (auto& voice : voices_) scratchVoices_.push_back(voice.get());
        mixVoices(scratchVoices_.data(), scratchVoices_.size(), out, frames);
        limiter_.process(out, frames);
        mixed_ += frames;
        for (auto it = voices_.begin(); it != voices_.end();) {
            // One report per buffer, however many ends a very short loop went past in it.
            if ((*it)->passEnds > 0) {
                if ((*it)->onPassEnd) reports.push_back((*it)->onPassEnd);
                (*it)->passEnds = 0;
            }
            if ((*it)->finished) {
                if ((*it)->onComplete) reports.push_back((*it)->onComplete);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& report : reports) MainThreadQueue::post(std::move(report));
}

void Mixer::advance(int frames) {
    while (frames > 0) {
        const int chunk = std::min(frames, 4096);
        scratch_.resize(static_cast<size_t>(chunk) * CHANNELS);
        render(scratch_.data(), chunk);
        frames -= chunk;
    }
}

void Mixer::advanceMs(double ms) {
    if (!(ms > 0)) return;
    advance(static_cast<int>(std::llround(ms * RATE / 1000.0)));
}

void Mixer::add(std::shared_ptr<Voice> voice) {
    if (!voice) return;
    std::lock_guard<std::mutex> guard(lock_);
    voices_.push_back(std::move(voice));
}

void Mixer::remove(const Voice* voice) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [voice](const std::shared_ptr<Voice>& v) { return v.get() == voice; });
}

size_t Mixer::playing() const {
    std::lock_guard<std::mutex> guard(lock_);
    return voices_.size();
}

}  // namespace platform
