#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/PcmStream.h"

namespace platform {

// Decodes Ogg Vorbis from memory or from a file, as the mixer's stereo at 44.1 kHz: mono is doubled, more
// channels keep front left and front right, other rates are resampled linearly.
class VorbisStream : public PcmStream {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    // Null with the reason in `error` for data that is not Ogg Vorbis or is cut short.
    static std::unique_ptr<VorbisStream> openBytes(Bytes bytes, std::string& error);
    // The same for a stream read on this thread, to its end or to a seek, before the thread ends (a whole decode):
    // one of a single link may decode on the thread's kept setup, whose decode tables streams encoded alike share.
    static std::unique_ptr<VorbisStream> openBytesToReadHere(Bytes bytes, std::string& error);
    static std::unique_ptr<VorbisStream> openFile(const std::string& path, std::string& error);
    // The same over a file already open, which the stream takes over (and closes when it fails).
    static std::unique_ptr<VorbisStream> openFile(std::FILE* file, std::string& error);
    ~VorbisStream() override;

    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;

    // Of the encoded audio.
    int sourceRate() const { return rate_; }
    int sourceChannels() const { return channels_; }
    int64_t sourceFrames() const { return totalFrames_; }
    double lengthMs() const;

    // For tests: whether streams opened to be read here may decode on their thread's kept setup (the default) or
    // go through the file decoder alone.
    static void keepSetups(bool keep);

    struct Decoder;

private:
    VorbisStream() = default;
    static std::unique_ptr<VorbisStream> openBytes(Bytes bytes, std::string& error, bool readHere);
    // The common end of both opens: ov_open_callbacks gave `code`; `clean` says whether the data ends whole.
    static std::unique_ptr<VorbisStream> finishOpen(std::unique_ptr<VorbisStream> stream, int code, bool clean,
                                                    const unsigned char* head, size_t headSize, std::string& error);
    bool openDecoded(std::string& error);
    // Decoded source frames (stereo) into `pending`; false at the end.
    bool decodeMore();

    std::unique_ptr<Decoder> decoder_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t totalFrames_ = 0;
    // Resampling state: output frames made since the last seek point, source frames buffered from pendingStart.
    int64_t outputBase_ = 0;
    int64_t outputDone_ = 0;
    int64_t sourceBase_ = 0;
    std::vector<float> pending_;
    int64_t pendingStart_ = 0;
    bool sourceEnded_ = false;
};

}  // namespace platform
