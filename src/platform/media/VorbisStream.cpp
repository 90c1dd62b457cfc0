#include "platform/media/VorbisStream.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/Mixer.h"

namespace platform {

namespace {

// Enough for the last page, which is at most 65307 bytes, to start inside it.
constexpr size_t TAIL_WINDOW = 2 * 65536;

struct MemoryReader {
    VorbisStream::Bytes bytes;
    size_t position = 0;
};

size_t memoryRead(void* out, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    const size_t available = reader->bytes->size() - reader->position;
    const size_t wanted = size == 0 ? 0 : std::min(count, available / size);
    if (wanted) std::memcpy(out, reader->bytes->data() + reader->position, wanted * size);
    reader->position += wanted * size;
    return wanted;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(reader->position);
    else if (whence == SEEK_END)
        base = size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    reader->position = static_cast<size_t>(target);
    return 0;
}

long memoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

int fileSeek(void* file, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}

int fileClose(void* file) {
    return std::fclose(static_cast<FILE*>(file));
}

long fileTell(void* file) {
    return static_cast<long>(ftello(static_cast<FILE*>(file)));
}

size_t fileRead(void* out, size_t size, size_t count, void* file) {
    return std::fread(out, size, count, static_cast<FILE*>(file));
}

const char* const CUT_SHORT = "the Ogg Vorbis data is cut short";

// Ogg data whose headers the decoder refuses and whose end is missing was cut short, not of another kind.
std::string openErrorText(int code, bool clean, const unsigned char* head, size_t headSize) {
    if (!clean && headSize >= 4 && std::memcmp(head, "OggS", 4) == 0) return CUT_SHORT;
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EREAD:
            return "read error";
        default:
            return "cannot decode the Vorbis stream (error " + std::to_string(code) + ")";
    }
}

// True when the data ends with a whole Ogg page that closes its stream: a file cut short ends mid-page or
// without that page.
bool endsCleanly(const unsigned char* tail, size_t size) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
    bool clean = false;
    if (buffer) {
        std::memcpy(buffer, tail, size);
        ogg_sync_wrote(&sync, static_cast<long>(size));
        ogg_page page;
        bool anyPage = false, lastClosesStream = false;
        for (long step; (step = ogg_sync_pageseek(&sync, &page)) != 0;) {
            if (step > 0) {
                anyPage = true;
                lastClosesStream = ogg_page_eos(&page) != 0;
            }
        }
        clean = anyPage && lastClosesStream && sync.fill == sync.returned;
    }
    ogg_sync_clear(&sync);
    return clean;
}

// The decode state of one setup, kept by a thread from stream to stream. Building a setup's decode tables costs
// several times the decode of a short effect, and every effect encoded alike carries the same setup; a stream read
// whole from memory whose headers are those kept decodes on the kept state, restarted, as a decoder restarts after
// a seek. Any other stream decodes through the file decoder alone.
struct KeptSetup {
    std::string headers;  // the identification and setup packets the state was built from
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool ready = false;
    bool inUse = false;  // by a stream of this thread
    KeptSetup() = default;
    KeptSetup(const KeptSetup&) = delete;
    KeptSetup& operator=(const KeptSetup&) = delete;
    ~KeptSetup() { clear(); }
    void clear() {
        if (ready) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
        }
        ready = false;
        headers.clear();
    }
};
thread_local KeptSetup keptSetup;
std::atomic<bool> keepingSetups{true};

// The packets of the one logical stream in a block of memory, in order.
class PacketReader {
public:
    PacketReader(const uint8_t* bytes, size_t size) {
        ogg_sync_init(&sync_);
        if (char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(size))) {
            std::memcpy(buffer, bytes, size);
            ogg_sync_wrote(&sync_, static_cast<long>(size));
        }
    }
    PacketReader(const PacketReader&) = delete;
    PacketReader& operator=(const PacketReader&) = delete;
    ~PacketReader() {
        if (started_) ogg_stream_clear(&stream_);
        ogg_sync_clear(&sync_);
    }
    // 1 a packet, -1 a gap in the data before the next one, 0 the end (or a page of another stream).
    int next(ogg_packet& packet) {
        for (;;) {
            if (started_) {
                const int got = ogg_stream_packetout(&stream_, &packet);
                if (got != 0) return got > 0 ? 1 : -1;
            }
            if (ended_) return 0;
            ogg_page page;
            const int found = ogg_sync_pageout(&sync_, &page);
            if (found == 0) return 0;
            if (found < 0) continue;  // bytes between pages
            if (!started_) {
                ogg_stream_init(&stream_, ogg_page_serialno(&page));
                started_ = true;
            } else if (ogg_page_serialno(&page) != stream_.serialno) {
                return 0;
            }
            ogg_stream_pagein(&stream_, &page);
            ended_ = ogg_page_eos(&page) != 0;
        }
    }

private:
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace

struct VorbisStream::Decoder {
    OggVorbis_File file{};
    bool open = false;
    MemoryReader memory;
    // Decoding on the thread's kept setup, from `packets`, instead of through `file`.
    std::unique_ptr<PacketReader> packets;
    ~Decoder() {
        packets.reset();
        if (open) ov_clear(&file);
        if (kept) kept->inUse = false;
    }
    KeptSetup* kept = nullptr;  // the thread's kept setup this stream decodes on, while it does

    // Takes the thread's kept setup for a stream of one link read from memory, building it again if its headers
    // differ; false leaves the stream to the file decoder.
    bool takeKeptSetup() {
        if (!keepingSetups.load(std::memory_order_relaxed) || keptSetup.inUse || ov_streams(&file) != 1) return false;
        auto reader = std::make_unique<PacketReader>(memory.bytes->data(), memory.bytes->size());
        ogg_packet headers[3];
        std::vector<uint8_t> held[3];
        for (int i = 0; i < 3; ++i) {
            if (reader->next(headers[i]) != 1) return false;
            held[i].assign(headers[i].packet, headers[i].packet + headers[i].bytes);
            headers[i].packet = held[i].data();
        }
        std::string key(held[0].begin(), held[0].end());
        key.append(held[2].begin(), held[2].end());
        // The file decoder has read these same headers and taken them, comments and all, before this is asked.
        if (keptSetup.ready && keptSetup.headers == key) {
            vorbis_synthesis_restart(&keptSetup.dsp);
        } else {
            keptSetup.clear();
            vorbis_info_init(&keptSetup.info);
            vorbis_comment_init(&keptSetup.comment);
            bool built = true;
            for (auto& header : headers)
                built = built && vorbis_synthesis_headerin(&keptSetup.info, &keptSetup.comment, &header) == 0;
            if (built && vorbis_synthesis_init(&keptSetup.dsp, &keptSetup.info) == 0) {
                vorbis_block_init(&keptSetup.dsp, &keptSetup.block);
                keptSetup.ready = true;
                keptSetup.headers = std::move(key);
            } else {
                vorbis_comment_clear(&keptSetup.comment);
                vorbis_info_clear(&keptSetup.info);
                return false;
            }
        }
        packets = std::move(reader);
        kept = &keptSetup;
        kept->inUse = true;
        return true;
    }
    // Gives the kept setup back; the file decoder goes on from where it stands.
    void leaveKeptSetup() {
        packets.reset();
        if (kept) kept->inUse = false;
        kept = nullptr;
    }
};

std::unique_ptr<VorbisStream> VorbisStream::openBytes(Bytes bytes, std::string& error) {
    return openBytes(std::move(bytes), error, false);
}

std::unique_ptr<VorbisStream> VorbisStream::openBytesToReadHere(Bytes bytes, std::string& error) {
    return openBytes(std::move(bytes), error, true);
}

std::unique_ptr<VorbisStream> VorbisStream::openBytes(Bytes bytes, std::string& error, bool readHere) {
    if (!bytes || bytes->empty()) {
        error = "no data";
        return nullptr;
    }
    const size_t tail = std::min(bytes->size(), TAIL_WINDOW);
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *stream->decoder_;
    d.memory.bytes = std::move(bytes);
    const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    const bool clean = endsCleanly(d.memory.bytes->data() + d.memory.bytes->size() - tail, tail);
    const int code = ov_open_callbacks(&d.memory, &d.file, nullptr, 0, callbacks);
    stream = finishOpen(std::move(stream), code, clean, d.memory.bytes->data(), d.memory.bytes->size(), error);
    if (stream && readHere) stream->decoder_->takeKeptSetup();
    return stream;
}

void VorbisStream::keepSetups(bool keep) {
    keepingSetups.store(keep, std::memory_order_relaxed);
}

std::unique_ptr<VorbisStream> VorbisStream::openFile(const std::string& path, std::string& error) {
    return openFile(std::fopen(path.c_str(), "rb"), error);
}

std::unique_ptr<VorbisStream> VorbisStream::openFile(std::FILE* file, std::string& error) {
    if (!file) {
        error = "cannot open the file";
        return nullptr;
    }
    // The end of the file first, then the decoder from the start.
    std::vector<unsigned char> tail;
    if (fseeko(file, 0, SEEK_END) == 0) {
        const off_t size = ftello(file);
        const off_t window = std::min<off_t>(size, static_cast<off_t>(TAIL_WINDOW));
        tail.resize(static_cast<size_t>(window));
        if (fseeko(file, size - window, SEEK_SET) != 0 || std::fread(tail.data(), 1, tail.size(), file) != tail.size())
            tail.clear();
    }
    std::rewind(file);
    if (tail.empty()) {
        std::fclose(file);
        error = "no data";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *stream->decoder_;
    const bool clean = endsCleanly(tail.data(), tail.size());
    unsigned char head[4] = {};
    const size_t headSize = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    const ov_callbacks callbacks{fileRead, fileSeek, fileClose, fileTell};
    const int code = ov_open_callbacks(file, &d.file, nullptr, 0, callbacks);
    if (code != 0) std::fclose(file);  // ov_open_callbacks leaves the source open when it fails
    return finishOpen(std::move(stream), code, clean, head, headSize, error);
}

std::unique_ptr<VorbisStream> VorbisStream::finishOpen(std::unique_ptr<VorbisStream> stream, int code, bool clean,
                                                       const unsigned char* head, size_t headSize, std::string& error) {
    if (code != 0) {
        error = openErrorText(code, clean, head, headSize);
        return nullptr;
    }
    stream->decoder_->open = true;
    if (!clean) {
        error = CUT_SHORT;
        return nullptr;
    }
    if (!stream->openDecoded(error)) return nullptr;
    return stream;
}

VorbisStream::~VorbisStream() = default;

bool VorbisStream::openDecoded(std::string& error) {
    vorbis_info* info = ov_info(&decoder_->file, -1);
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > 384000) {
        error = "unusable Vorbis stream parameters";
        return false;
    }
    rate_ = static_cast<int>(info->rate);
    channels_ = info->channels;
    const ogg_int64_t total = ov_pcm_total(&decoder_->file, -1);
    if (total < 0) {
        error = "the Vorbis stream has no length";
        return false;
    }
    totalFrames_ = total;
    return true;
}

double VorbisStream::lengthMs() const {
    return rate_ > 0 ? static_cast<double>(totalFrames_) * 1000.0 / rate_ : 0.0;
}

bool VorbisStream::decodeMore() {
    if (sourceEnded_) return false;
    for (;;) {
        float** pcm = nullptr;
        int linkChannels = channels_;
        long got = 0;
        if (KeptSetup* kept = decoder_->kept) {
            // As the file decoder does it: what the last packet made, at most 1024 frames at a time, then the
            // next packet, through gaps in the data, to the end of the stream.
            got = std::min(vorbis_synthesis_pcmout(&kept->dsp, &pcm), 1024);
            if (got > 0) {
                vorbis_synthesis_read(&kept->dsp, static_cast<int>(got));
            } else {
                ogg_packet packet;
                const int next = decoder_->packets->next(packet);
                if (next < 0) continue;
                if (next == 0) {
                    sourceEnded_ = true;
                    return false;
                }
                if (vorbis_synthesis(&kept->block, &packet) == 0) vorbis_synthesis_blockin(&kept->dsp, &kept->block);
                continue;
            }
        } else {
            int link = 0;
            got = ov_read_float(&decoder_->file, &pcm, 1024, &link);
            if (got == OV_HOLE) continue;  // a gap in the data: carry on after it
            if (got <= 0) {
                sourceEnded_ = true;
                return false;
            }
            if (vorbis_info* info = ov_info(&decoder_->file, link)) linkChannels = info->channels;
        }
        const float* left = pcm[0];
        const float* right = linkChannels == 1 ? pcm[0] : (linkChannels == 2 || linkChannels == 4) ? pcm[1] : pcm[2];
        const size_t base = pending_.size();
        pending_.resize(base + 2 * static_cast<size_t>(got));
        for (long i = 0; i < got; ++i) {
            pending_[base + 2 * i] = left[i];
            pending_[base + 2 * i + 1] = right[i];
        }
        return true;
    }
}

int VorbisStream::read(float* stereo, int frames) {
    const int64_t outRate = Mixer::RATE;
    int produced = 0;
    while (produced < frames) {
        if (rate_ == outRate) {
            // At the mixer's own rate output frame k is source frame k: the frames buffered, but the last (which
            // the frame-by-frame way below asks more after), are copied as they stand.
            const int64_t at = outputBase_ + outputDone_ - pendingStart_;
            const int64_t run =
                std::min<int64_t>(frames - produced, static_cast<int64_t>(pending_.size() / 2) - at - 1);
            if (at >= 0 && run > 0) {
                std::memcpy(stereo + 2 * produced, pending_.data() + 2 * at,
                            static_cast<size_t>(run) * 2 * sizeof(float));
                produced += static_cast<int>(run);
                outputDone_ += run;
                const int64_t last = at + run - 1;
                if (last > 4096) {
                    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(last * 2));
                    pendingStart_ += last;
                }
                continue;
            }
        }
        // Output frame k sits at source time k * rate / outRate, between source frames i and i + 1.
        const int64_t k = outputBase_ + outputDone_;
        const int64_t scaled = (k * rate_) - sourceBase_ * outRate;
        const int64_t i = sourceBase_ + scaled / outRate;
        const float fraction = static_cast<float>(scaled % outRate) / static_cast<float>(outRate);
        const int64_t buffered = static_cast<int64_t>(pending_.size() / 2);
        if (i + 1 >= pendingStart_ + buffered && !sourceEnded_) {
            if (decodeMore()) continue;
        }
        const int64_t have = static_cast<int64_t>(pending_.size() / 2);
        if (i - pendingStart_ >= have) break;  // past the last frame
        const size_t a = static_cast<size_t>(i - pendingStart_) * 2;
        const size_t b = i + 1 - pendingStart_ < have ? a + 2 : a;  // the last frame holds
        if (rate_ == outRate) {
            stereo[2 * produced] = pending_[a];
            stereo[2 * produced + 1] = pending_[a + 1];
        } else {
            stereo[2 * produced] = pending_[a] + (pending_[b] - pending_[a]) * fraction;
            stereo[2 * produced + 1] = pending_[a + 1] + (pending_[b + 1] - pending_[a + 1]) * fraction;
        }
        ++produced;
        ++outputDone_;
        // Drop what no later frame needs.
        if (i - pendingStart_ > 4096) {
            const int64_t drop = i - pendingStart_;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
            pendingStart_ += drop;
        }
    }
    return produced;
}

bool VorbisStream::seek(int64_t frame) {
    if (frame < 0) frame = 0;
    const int64_t source = frame * rate_ / Mixer::RATE;
    if (source > totalFrames_) return false;
    // The file decoder seeks, and decodes from there on.
    decoder_->leaveKeptSetup();
    if (ov_pcm_seek(&decoder_->file, source) != 0) return false;
    pending_.clear();
    pendingStart_ = source;
    sourceBase_ = source;
    outputBase_ = frame;
    outputDone_ = 0;
    sourceEnded_ = false;
    return true;
}

}  // namespace platform
