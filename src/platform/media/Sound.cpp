/*
 * Builds sounds from Ogg Vorbis data or raw samples and starts voices for them on a mixer. A sound
 * in memory holds a shared clip at the mixer's rate, while a streamed one holds only its path and
 * gets a decoder for each play. Both kinds meet in start, which fills a Voice, ties it to a
 * channel and gives it to the mixer last. For a streamed sound it also leaves a future with the
 * next stream, which the following play takes only if start frame, waiting and loop frame all
 * match.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/media/BufferedStream.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/media/VorbisStream.h"
#include "platform/system/Files.h"
#include "runtime/Error.h"

namespace platform {

namespace {

std::shared_ptr<const std::vector<float>> decodeWhole(VorbisStream& stream) {
    auto pcm = std::make_shared<std::vector<float>>();
    // Room for the length rounded up plus one spare frame, two floats each: 1500 ms gives 66151
    // frames, 132302 floats. It only saves regrowing, as the loop appends whatever the decoder
    // yields.
    pcm->reserve(static_cast<size_t>(std::ceil(stream.lengthMs() * Mixer::RATE / 1000.0) + 1) * 2);
    float buffer[2 * 1024];
    for (int got; (got = stream.read(buffer, 1024)) > 0;) pcm->insert(pcm->end(), buffer, buffer + 2 * got);
    return pcm;
}

// Linear, as the streamed decoder resamples.
std::vector<float> toMixerRate(const std::vector<float>& stereo, int rate) {
    const int64_t frames = static_cast<int64_t>(stereo.size() / 2);
    if (rate == Mixer::RATE || frames == 0) return stereo;
    // Rounded up, so the last output frame still falls inside the source: 100 frames at 48000 Hz
    // make 92, and frame 91 reads from source frame 99.
    const int64_t outFrames = (frames * Mixer::RATE + rate - 1) / rate;
    std::vector<float> out(2 * static_cast<size_t>(outFrames));
    for (int64_t k = 0; k < outFrames; ++k) {
        const int64_t scaled = k * rate;
        const int64_t i = scaled / Mixer::RATE;
        const float fraction = static_cast<float>(scaled % Mixer::RATE) / Mixer::RATE;
        // After the last source frame there is no neighbour, so it is blended with itself and
        // holds.
        const int64_t j = std::min(i + 1, frames - 1);
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[2 * i + c], b = stereo[2 * j + c];
            out[2 * k + c] = a + (b - a) * fraction;
        }
    }
    return out;
}

}  // namespace

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes) {
    std::string error;
    // The stream may decode on state kept by this thread, so it is read to its end and destroyed
    // here, never handed to a worker.
    auto stream = VorbisStream::openBytesToReadHere(std::make_shared<const std::vector<uint8_t>>(bytes), error);
    if (!stream) throw rt::TextError("Cannot decode sound: " + error);
    std::shared_ptr<Sound> sound(new Sound());
    sound->clip_ = decodeWhole(*stream);
    sound->lengthMs_ = stream->lengthMs();
    return sound;
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    auto bytes = Files::readBytes(path);
    if (!bytes) throw rt::TextError("Cannot load sound \"" + path + "\": cannot open the file");
    std::string error;
    auto stream =
        VorbisStream::openBytesToReadHere(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), error);
    if (!stream) throw rt::TextError("Cannot load sound \"" + path + "\": " + error);
    std::shared_ptr<Sound> sound(new Sound());
    sound->clip_ = decodeWhole(*stream);
    sound->lengthMs_ = stream->lengthMs();
    return sound;
}

// The stream opened ahead is not shared, since a future has one owner: the copy opens its own at
// its first play.
std::shared_ptr<Sound> Sound::share() const {
    std::shared_ptr<Sound> sound(new Sound());
    sound->clip_ = clip_;
    sound->path_ = path_;
    sound->lengthMs_ = lengthMs_;
    sound->closed_ = closed_;
    sound->output_ = output_;
    return sound;
}

std::shared_ptr<Sound> Sound::streamFromFile(const std::string& path) {
    std::string error;
    // Opened only to check the data and learn the length; the stream goes at return. The clip
    // stays null, which is how start knows to decode from the file.
    auto stream = VorbisStream::openFile(path, error);
    if (!stream) throw rt::TextError("Cannot stream sound \"" + path + "\": " + error);
    std::shared_ptr<Sound> sound(new Sound());
    sound->path_ = path;
    sound->lengthMs_ = stream->lengthMs();
    return sound;
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& interleaved, int channels, int rate) {
    if ((channels != 1 && channels != 2) || rate < 1 || rate > 384000)
        throw rt::TextError("Cannot make a sound of " + std::to_string(channels) + " channels at " +
                            std::to_string(rate) + " Hz");
    // A leftover sample that does not fill a frame is dropped.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    std::vector<float> stereo(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = interleaved[i * channels];
        // Frame 3 takes samples 6 and 7 of stereo input, but sample 3 twice of mono.
        stereo[2 * i + 1] = interleaved[i * channels + channels - 1];
    }
    std::shared_ptr<Sound> sound(new Sound());
    sound->clip_ = std::make_shared<const std::vector<float>>(toMixerRate(stereo, rate));
    sound->lengthMs_ = static_cast<double>(frames) * 1000.0 / rate;
    return sound;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
    return start(startTime, loops, -1, transform);
}

std::shared_ptr<SoundChannel> Sound::playLooping(double startTime, const SoundTransform* transform) {
    // Loop frame 0 makes later passes begin at the start of the audio, not at startTime; the
    // single pass is then not counted down.
    return start(startTime, 1, 0, transform);
}

std::shared_ptr<SoundChannel> Sound::start(double startTime, int loops, int64_t loopFrame,
                                           const SoundTransform* transform) {
    if (closed_) return nullptr;
    auto voice = std::make_shared<Voice>();
    // NaN is caught first because clamp would let it through to the rounding.
    const double startMs = std::isnan(startTime) ? 0.0 : std::clamp(startTime, 0.0, lengthMs_);
    const auto startFrame = static_cast<int64_t>(std::llround(startMs * Mixer::RATE / 1000.0));
    if (clip_) {
        voice->clip = clip_;
        // Rounding can put the start just beyond the decoded frames, so it is held at the clip's
        // end.
        voice->startFrame = std::min(startFrame, voice->clipFrames());
    }
    std::shared_ptr<Mixer> mixer = output_ ? output_ : Mixer::shared();
    if (!clip_) {
        const bool waits = mixer->mode() != Mixer::Mode::Device;
        Opened opened;
        if (next_.valid() && nextStart_ == startFrame && nextWaits_ == waits && nextLoop_ == loopFrame) {
            opened = next_.get();  // at most the rest of the worker's opening
        } else {
            // Dropping an unsuitable future waits for its worker, so a sound has no more than one
            // opening at a time.
            next_ = {};
            opened = openStream(std::fopen(path_.c_str(), "rb"), startFrame, waits, loopFrame);
        }
        if (!opened.stream) return nullptr;
        voice->startFrame = startFrame;
        voice->stream = std::move(opened.stream);
        if (opened.finished && loopFrame >= 0) {
            // Nothing left of the first pass: its end is reported, and the loop plays from its start.
            voice->startFrame = loopFrame;
            voice->passEnds = 1;
        } else {
            voice->finished = opened.finished;
        }
        // The file is opened here, the rest on the worker: the next play is of the file as it is now.
        if (std::FILE* file = std::fopen(path_.c_str(), "rb")) {
            try {
                // The worker's openStream takes over the file. If async throws it never ran, so
                // the file is closed here and next_ stays empty, whatever the three values below
                // still say.
                next_ = std::async(std::launch::async, &Sound::openStream, file, startFrame, waits, loopFrame);
                nextStart_ = startFrame;
                nextWaits_ = waits;
                nextLoop_ = loopFrame;
            } catch (const std::system_error&) {
                std::fclose(file);  // no worker to be had: the next play opens the file itself
            }
        }
    }
    voice->cursor = voice->startFrame;
    voice->passesLeft = std::max(1, loops);
    voice->loopFrame = loopFrame;
    const SoundTransform applied = transform ? *transform : SoundTransform();
    gainsFor(applied.volume, applied.pan, voice->leftGain, voice->rightGain);

    std::shared_ptr<SoundChannel> channel(new SoundChannel(mixer, voice, applied));
    // The channel owns the voice and the voice owns these callbacks; a strong pointer would keep
    // both alive for good, and a loop would never learn that its channel was let go.
    std::weak_ptr<SoundChannel> weak = channel;
    voice->onComplete = [weak] {
        if (auto c = weak.lock()) c->complete();
    };
    if (loopFrame >= 0) {
        voice->onPassEnd = [weak] {
            if (auto c = weak.lock()) c->passEnded();
        };
    }
    // Everything above is written without the voice lock, so it must be done before the mixer can
    // see the voice.
    mixer->add(voice);
    return channel;
}

Sound::Opened Sound::openStream(std::FILE* file, int64_t startFrame, bool waitWhenDry, int64_t loopFrame) {
    Opened opened;
    std::string error;
    auto stream = VorbisStream::openFile(file, error);
    // openFile accepts a null file and closes one it cannot use, so nothing is left to clean up.
    if (!stream) return opened;
    // A start at or past the end has nothing to play: it completes straight away, or a loop begins again.
    if (startFrame > 0 && !stream->seek(startFrame)) {
        opened.finished = true;
        if (loopFrame >= 0 && !stream->seek(loopFrame)) return opened;  // no stream: nothing can play
    }
    // The last output frame a seek can reach, as the decoder counts it.
    const int64_t rate = std::max(1, stream->sourceRate());
    // A seek succeeds while frame * rate / RATE, rounded down, is at most the source frame count.
    // With 100 source frames at 22050 Hz this gives 201: frame 201 maps to 100, 202 to 101, which
    // is refused.
    const int64_t lengthFrames = ((stream->sourceFrames() + 1) * Mixer::RATE + rate - 1) / rate - 1;
    // Decoding runs ahead on a worker; the sound card's callback only copies what it decoded. A mixer on its own
    // clock or driven by hand waits for the worker instead, so what it mixes does not depend on timing.
    auto buffered = std::make_unique<BufferedStream>(std::move(stream), lengthFrames, waitWhenDry, 44100, loopFrame);
    if (!opened.finished || loopFrame >= 0) buffered->prime(8192);
    opened.stream = std::move(buffered);
    return opened;
}

void Sound::close() {
    closed_ = true;
    clip_.reset();
    // This waits for a worker still opening the next stream.
    next_ = {};
}

}  // namespace platform
