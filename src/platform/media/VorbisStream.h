#pragma once

#include <cstdint>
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
    static std::unique_ptr<VorbisStream> openFile(const std::string& path, std::string& error);
    ~VorbisStream() override;

    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;

    // Of the encoded audio.
    int sourceRate() const { return rate; }
    int sourceChannels() const { return channels; }
    int64_t sourceFrames() const { return totalFrames; }
    double lengthMs() const;

    struct Decoder;

private:
    VorbisStream() = default;
    // The common end of both opens: ov_open_callbacks gave `code`; `clean` says whether the data ends whole.
    static std::unique_ptr<VorbisStream> finishOpen(std::unique_ptr<VorbisStream> stream, int code, bool clean,
                                                    const unsigned char* head, size_t headSize, std::string& error);
    bool openDecoded(std::string& error);
    // Decoded source frames (stereo) into `pending`; false at the end.
    bool decodeMore();

    std::unique_ptr<Decoder> decoder;
    int rate = 0;
    int channels = 0;
    int64_t totalFrames = 0;
    // Resampling state: output frames made since the last seek point, source frames buffered from pendingStart.
    int64_t outputBase = 0;
    int64_t outputDone = 0;
    int64_t sourceBase = 0;
    std::vector<float> pending;
    int64_t pendingStart = 0;
    bool sourceEnded = false;
};

}  // namespace platform
