#include "OggVorbisWriter.h"

#include <unistd.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace audio {

namespace {

// Owns libvorbis's and libogg's encoder state for one stream.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool dspReady = false, blockReady = false, streamReady = false;

    Encoder(int rate, float quality) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0)
            throw std::runtime_error("libvorbis refuses the rate or quality");
        dspReady = vorbis_analysis_init(&dsp, &info) == 0;
        blockReady = dspReady && vorbis_block_init(&dsp, &block) == 0;
        // A fixed serial number: the same sound always makes the same bytes.
        streamReady = blockReady && ogg_stream_init(&stream, 0x50657461) == 0;
        if (!streamReady) throw std::runtime_error("libvorbis cannot start a stream");
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (blockReady) vorbis_block_clear(&block);
        if (dspReady) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Samples of a loop's own start encoded after its end. NOTE: a player trims only samples of the
// last packet it has not handed out yet, so the context must fit in it; the length is checked
// after encoding and a shorter context tried where it did not fit.
constexpr size_t kContexts[] = {256, 128, 0};

void Append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Sets the last page's position to the sound's end: the player drops the context after it.
void SetEnd(ogg_page& page, size_t length) {
    const ogg_int64_t g = static_cast<ogg_int64_t>(length);
    for (int i = 0; i < 8; ++i)
        page.header[6 + i] = static_cast<unsigned char>((static_cast<uint64_t>(g) >> (8 * i)) & 0xFF);
    ogg_page_checksum_set(&page);
}

size_t DecodedLength(const std::vector<unsigned char>& file) {
    struct Reader {
        const std::vector<unsigned char>& bytes;
        size_t at = 0;
    } reader{file};
    ov_callbacks io{};
    io.read_func = [](void* into, size_t size, size_t count, void* source) -> size_t {
        auto* r = static_cast<Reader*>(source);
        const size_t n = std::min(size * count, r->bytes.size() - r->at);
        std::copy_n(r->bytes.data() + r->at, n, static_cast<unsigned char*>(into));
        r->at += n;
        return size ? n / size : 0;
    };
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, io) != 0) return 0;
    size_t total = 0;
    float** pcm = nullptr;
    int section = 0;
    for (long got; (got = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) total += static_cast<size_t>(got);
    ov_clear(&vf);
    return total;
}

std::vector<unsigned char> Encode(const std::vector<float>& sound, int rate, float quality, size_t context) {
    const size_t n = sound.size();
    std::vector<float> samples = sound;
    for (size_t j = 0; j < context; ++j) samples.push_back(sound[j % n]);
    Encoder e(rate, quality);
    std::vector<unsigned char> out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers on pages of their own, before any sound, as players expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

    // NOTE: the packets that reach past the sound's end go on the last page together (pages
    // before it end at or before the sound's end): a player trims only at the last page.
    constexpr size_t kChunk = 1024;
    const ogg_int64_t end = static_cast<ogg_int64_t>(n);
    size_t at = 0;
    bool pastEnd = false;
    for (bool more = true; more;) {
        const size_t chunk = std::min(kChunk, samples.size() - at);
        if (chunk == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
            more = false;
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(chunk));
            at += chunk;
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                if (!pastEnd && packet.granulepos > end) {
                    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
                    pastEnd = true;
                }
                ogg_stream_packetin(&e.stream, &packet);
                while (!pastEnd && ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
            }
        }
    }
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        if (ogg_page_eos(&page)) SetEnd(page, n);
        else if (ogg_page_granulepos(&page) > end) throw std::runtime_error("the sound's end does not fit on one page");
        Append(out, page);
    }
    return out;
}

}  // namespace

std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& sound, int rate, float quality, bool looping) {
    if (sound.empty()) throw std::runtime_error("no sound to encode");
    for (size_t context : kContexts) {
        if (!looping && context > 0) continue;
        std::vector<unsigned char> file = Encode(sound, rate, quality, context);
        if (DecodedLength(file) == sound.size()) return file;
    }
    throw std::runtime_error("the encoded sound does not decode to its own length");
}

void WriteFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    // (In pieces: GCC 12 warns falsely of the joined temporary string at -O3.)
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + path.string() + ": " + renamed.message());
    }
}

}  // namespace audio
