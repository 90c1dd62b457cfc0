/*
 * Builds asset bytes in memory: a scene tile file, the JSON manifest and an Ogg Vorbis clip. The
 * builders share no state and write nothing to disk; each fills a buffer and returns it. Tile data
 * goes through putInt and putShort, so its byte order does not depend on the machine. The encoder
 * passes samples through libvorbis as packets and through libogg as pages, which append copies
 * into the result.
 */
#include "tools/content/GameFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tindral::content {

namespace {

// Shifting an unsigned copy keeps negative values well defined: 258 gives 00 00 01 02 and -1 gives
// FF FF FF FF.
void putInt(Bytes& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// Keeps the low 16 bits, so callers must stay within that range; -1 gives FF FF.
void putShort(Bytes& out, int value) {
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void append(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes tileFile(const std::vector<TileBlock>& blocks) {
    Bytes out;
    // A block is two 4-byte ints and then four 2-byte shorts per run, so two runs give 8 + 16 =
    // 24. This must change together with the loop below.
    for (const auto& block : blocks) putInt(out, static_cast<std::int32_t>(8 + 8 * block.runs.size()));
    for (const auto& block : blocks) {
        putInt(out, block.layerID);
        putInt(out, 0);
        for (const auto& run : block.runs) {
            putShort(out, run.autotile);
            putShort(out, run.tileset);
            putShort(out, run.tile);
            putShort(out, run.count);
        }
    }
    return out;
}

std::string manifestType(const std::string& path) {
    if (endsWith(path, ".png")) return "image";
    if (endsWith(path, ".fnt") || endsWith(path, ".json") || endsWith(path, ".txt")) return "text";
    if (endsWith(path, ".ogg")) return path.rfind("assets/music/", 0) == 0 ? "music" : "sound";
    return "binary";
}

Bytes manifestFile(const FileTree& files, const std::function<bool(const std::string&)>& preload) {
    // The ordered JSON and the sorted FileTree make equal trees give equal bytes.
    nlohmann::ordered_json manifest = {{"version", 1}, {"name", "default"}, {"assets", nlohmann::json::array()}};
    for (const auto& [path, bytes] : files) {
        manifest["assets"].push_back(
            {{"path", path}, {"type", manifestType(path)}, {"size", bytes.size()}, {"preload", preload(path)}});
    }
    const std::string text = manifest.dump(1);
    return Bytes(text.begin(), text.end());
}

Bytes encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Testing channels first also protects the division by it further down.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis_encode_init_vbr refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 12345);

    Bytes out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis needs these three packets first and in this order. The flush below ends their last
    // page, so that audio starts on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // Samples that do not fill a last frame are dropped: 5 samples in stereo are 2 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 2500 frames go in as 1024, 1024 and 452; the next chunk is 0 and ends the stream.
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0) {
            // Writing zero samples tells libvorbis that the input is over, so it releases its
            // remaining blocks and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if no page carried the end mark; the flush below writes what is still
        // held.
        if (chunk == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // The info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tindral::content
