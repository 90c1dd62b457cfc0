/*
 * Runs a producer and a consumer over one ring of interleaved stereo floats: work() fills it from
 * source_, read() empties it, and mutex_ guards the positions and flags they share. The worker
 * drops the mutex around its calls into source_, so slow decoding does not block the reader, and
 * compares generation_ afterwards to learn whether a seek came in between. Both sides wait on
 * changed_.
 */
#include "platform/media/BufferedStream.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
constexpr int CHUNK_FRAMES = 1024;
}

// The ring holds at least two chunks, whatever is asked: a capacityFrames of 100 gives 2048
// frames, or 4096 floats.
BufferedStream::BufferedStream(std::unique_ptr<PcmStream> source, int64_t lengthFrames, bool waitWhenDry,
                               int capacityFrames, int64_t loopFrame)
    : source_(std::move(source)),
      lengthFrames_(lengthFrames),
      waitWhenDry_(waitWhenDry),
      capacity_(2 * static_cast<size_t>(std::max(capacityFrames, 2 * CHUNK_FRAMES))),
      loopFrame_(loopFrame < 0 ? -1 : loopFrame),
      ring_(capacity_) {
    worker_ = std::thread([this] { work(); });
}

BufferedStream::~BufferedStream() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BufferedStream::work() {
    std::vector<float> chunk(2 * CHUNK_FRAMES);
    std::unique_lock<std::mutex> guard(mutex_);
    while (!stop_) {
        if (seekPending_) {
            seekPending_ = false;
            int64_t target = seekTarget_;
            uint64_t generation = generation_;
            guard.unlock();
            bool ok = source_->seek(target);
            guard.lock();
            // A failed seek ends the stream, unless a newer seek has replaced it meanwhile.
            if (generation == generation_ && !ok) ended_ = true;
            changed_.notify_all();
            continue;
        }
        // Room for a whole chunk is required up front, as the source may fill all of it.
        if (ended_ || capacity_ - (write_ - read_) < chunk.size()) {
            changed_.wait(guard, [this] {
                return stop_ || seekPending_ || (!ended_ && capacity_ - (write_ - read_) >= 2 * CHUNK_FRAMES);
            });
            continue;
        }
        uint64_t generation = generation_;
        guard.unlock();
        const int got = source_->read(chunk.data(), CHUNK_FRAMES);
        guard.lock();
        if (generation != generation_) continue;  // a seek came meanwhile: this chunk is from before it
        for (size_t i = 0; i < 2 * static_cast<size_t>(std::max(got, 0)); ++i)
            ring_[(write_ + i) % capacity_] = chunk[i];
        write_ += 2 * static_cast<size_t>(std::max(got, 0));
        if (got > 0) passHasFrames_ = true;
        if (got < CHUNK_FRAMES) {
            // A pass without frames is let through once after a seek, for a start right at the
            // end; a second one in a row ends the stream.
            if (loopFrame_ >= 0 && (passHasFrames_ || !looped_)) {
                turn(guard);
            } else {
                ended_ = true;
            }
        }
        changed_.notify_all();
    }
}

void BufferedStream::turn(std::unique_lock<std::mutex>& guard) {
    // Recorded before the mutex is released, so a seek arriving during the source's own seek
    // clears this mark too.
    ends_.push_back(write_);
    looped_ = true;
    passHasFrames_ = false;
    const uint64_t generation = generation_;
    guard.unlock();
    const bool ok = source_->seek(loopFrame_);
    guard.lock();
    if (generation == generation_ && !ok) ended_ = true;
}

int BufferedStream::read(float* stereo, int frames) {
    if (frames <= 0) return 0;
    std::unique_lock<std::mutex> guard(mutex_);
    int done = 0;
    while (done < frames) {
        size_t n = std::min<size_t>(bufferedFrames(), static_cast<size_t>(frames - done));
        // Never copies across a pass end. With the mark at 3000 and read_ at 2000, 500 frames
        // remain.
        if (!ends_.empty()) n = std::min(n, (ends_.front() - read_) / 2);
        for (size_t i = 0; i < 2 * n; ++i) stereo[2 * static_cast<size_t>(done) + i] = ring_[(read_ + i) % capacity_];
        read_ += 2 * n;
        done += static_cast<int>(n);
        if (n) changed_.notify_all();
        // At the end of a pass the read stops short, once; a read that fills up there leaves it to the next.
        if (!ends_.empty() && read_ == ends_.front()) {
            // With 500 frames left, a read of 512 returns 500 and drops the mark; a read of 500
            // keeps it, and the next read returns 0 and drops it.
            if (done < frames) ends_.pop_front();
            break;
        }
        if (done == frames || (ended_ && !seekPending_ && bufferedFrames() == 0)) break;
        if (!waitWhenDry_) {
            // Dry before the end: silence now, the stream carries on where decoding stands.
            std::fill(stereo + 2 * static_cast<size_t>(done), stereo + 2 * static_cast<size_t>(frames), 0.0f);
            // Reports the full count although part is silence, since a short count would look like
            // an end.
            return frames;
        }
        changed_.wait_for(guard, std::chrono::seconds(5),
                          [this] { return stop_ || bufferedFrames() > 0 || (ended_ && !seekPending_); });
        if (stop_ || (bufferedFrames() == 0 && !(ended_ && !seekPending_))) break;
    }
    return done;
}

// True means the seek was accepted, not done: if the source fails later, reads find the stream
// ended.
bool BufferedStream::seek(int64_t frame) {
    if (frame < 0) frame = 0;
    if (frame > lengthFrames_) return false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        read_ = write_ = 0;
        ended_ = false;
        ends_.clear();
        looped_ = passHasFrames_ = false;
        seekPending_ = true;
        seekTarget_ = frame;
        // Makes the worker discard a chunk it is decoding right now, which belongs to the old
        // place.
        ++generation_;
    }
    changed_.notify_all();
    return true;
}

void BufferedStream::prime(int frames) {
    std::unique_lock<std::mutex> guard(mutex_);
    // The worker pauses once less than a chunk is free, so a larger wish might never be met: a
    // ring of 44100 frames is waited on for at most 43076.
    const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(frames, 0)), capacity_ / 2 - CHUNK_FRAMES);
    changed_.wait_for(guard, std::chrono::seconds(5),
                      [&] { return stop_ || bufferedFrames() >= wanted || (ended_ && !seekPending_); });
}

}  // namespace platform
