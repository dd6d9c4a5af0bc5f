// Ogg Vorbis decoding for AudioClip, through stb_vorbis (package libstb-dev; the browser
// build compiles the same header). The game's sounds ship as Vorbis: a tenth of the WAV size.
#include "platform/audio.h"

#include <memory>

// The decoder's implementation lives in this file only; its stdio reader is not needed.
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace fg {

std::shared_ptr<AudioClip> decodeVorbis(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
        throw ContentError(name + ": not an Ogg file (no OggS header)");
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw ContentError(name + ": too large for a sound");
    int error = 0;
    const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr), stb_vorbis_close);
    if (!decoder) throw ContentError(name + ": not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels < 1 || info.channels > 2)
        throw ContentError(name + ": unsupported channel count " + std::to_string(info.channels) + " (mono or stereo)");
    if (info.sample_rate < 1000 || info.sample_rate > 192000)
        throw ContentError(name + ": sample rate " + std::to_string(info.sample_rate) + " is out of range");

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = static_cast<int>(info.sample_rate);
    clip->channels = info.channels;
    // The length from the last page is a good first size; the decoded frames decide.
    const unsigned expected = stb_vorbis_stream_length_in_samples(decoder.get());
    clip->samples.resize(static_cast<std::size_t>(expected > 0 ? expected : 4096) * static_cast<std::size_t>(info.channels));
    std::size_t frames = 0;
    for (;;) {
        const std::size_t room = clip->samples.size() / static_cast<std::size_t>(info.channels) - frames;
        if (room < 4096) clip->samples.resize(clip->samples.size() * 2);
        const int got = stb_vorbis_get_samples_short_interleaved(
            decoder.get(), info.channels, clip->samples.data() + frames * static_cast<std::size_t>(info.channels),
            static_cast<int>(clip->samples.size() - frames * static_cast<std::size_t>(info.channels)));
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    if (frames == 0) throw ContentError(name + ": the Ogg Vorbis stream holds no sound (damaged or cut short)");
    clip->samples.resize(frames * static_cast<std::size_t>(info.channels));
    return clip;
}

std::shared_ptr<AudioClip> loadVorbis(const std::filesystem::path& file) {
    const std::string bytes = readWholeFile(file);
    return decodeVorbis({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file.string());
}

}  // namespace fg
