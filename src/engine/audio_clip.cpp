// WAV decoding and encoding for AudioClip, and the sound loaders of the asset store.
#include "platform/audio.h"

#include <array>
#include <cstring>

namespace fg {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The tail of KSDATAFORMAT_SUBTYPE_PCM; its first two bytes are the plain format code.
constexpr std::array<std::uint8_t, 14> kSubtypeTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV numbers are little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100. The caller makes
// sure that the bytes exist.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    // Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 as a plain
    // int would not fit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Used for error text only; naming a format here does not make it supported.
std::string describeFormat(std::uint16_t code, int bits) {
    switch (code) {
        case kFormatPcm: return std::to_string(bits) + "-bit PCM";
        case 3: return std::to_string(bits) + "-bit float";
        case 2: return "ADPCM";
        case 6: return "A-law";
        case 7: return "mu-law";
        case 0x55: return "MP3";
        default: return "format code " + std::to_string(code);
    }
}

// Returns only formats that decodeWav can convert and throws for the rest. The byte rate at offset
// 8 is passed over without a check.
Format readFormat(const std::uint8_t* p, std::uint32_t size, const std::string& name) {
    if (size < 16) throw ContentError(name + ": WAV 'fmt ' chunk is too short (" + std::to_string(size) + " bytes)");
    Format f;
    f.code = u16(p);
    f.channels = u16(p + 2);
    f.sampleRate = static_cast<int>(u32(p + 4));
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.code == kFormatExtensible) {
        // The subtype takes 16 bytes from offset 24, so 40 bytes are needed before it may be read.
        if (size < 40) throw ContentError(name + ": WAV extensible 'fmt ' chunk is too short");
        const std::uint8_t* sub = p + 24;
        const bool knownTail = std::memcmp(sub + 2, kSubtypeTail.data(), kSubtypeTail.size()) == 0;
        // An unfamiliar subtype becomes code 0, which the PCM test below rejects.
        f.code = knownTail ? u16(sub) : 0;
    }
    const char* fix = "; save it as 8- or 16-bit PCM, mono or stereo";
    if (f.code != kFormatPcm || (f.bits != 8 && f.bits != 16))
        throw ContentError(name + ": unsupported WAV sample format (" + describeFormat(f.code, f.bits) + ")" + fix);
    if (f.channels != 1 && f.channels != 2)
        throw ContentError(name + ": unsupported WAV channel count " + std::to_string(f.channels) + fix);
    // A rate above the int range turns negative in the cast and is caught by the lower bound.
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        throw ContentError(name + ": WAV sample rate " + std::to_string(f.sampleRate) + " is out of range");
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. The check also rules out a block size of
    // zero, which decodeWav divides by.
    if (f.blockAlign != f.channels * f.bits / 8)
        throw ContentError(name + ": WAV block size " + std::to_string(f.blockAlign) + " does not match " +
                           std::to_string(f.channels) + " channel(s) of " + std::to_string(f.bits) + " bits");
    return f;
}

}  // namespace

// Walks the chunks until the first 'data' chunk and returns its samples as 16-bit values, channels
// interleaved. Unknown chunks are skipped, and anything after that 'data' chunk is not looked at.
std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw ContentError(name + ": not a WAV file (no RIFF/WAVE header)");
    // The RIFF size is not trusted: streaming writers leave it unset. Chunk sizes are.
    std::size_t at = 12;
    Format format;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::uint32_t size = u32(head + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees that body is within the file, so this subtraction cannot
        // wrap, whereas adding size to body could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            throw ContentError(name + ": truncated WAV file ('" + std::string(reinterpret_cast<const char*>(head), 4) +
                               "' chunk needs " + std::to_string(size) + " bytes, " +
                               std::to_string(bytes.size() - body) + " present)");
        }
        if (std::memcmp(head, "fmt ", 4) == 0) {
            format = readFormat(bytes.data() + body, size, name);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) throw ContentError(name + ": WAV 'data' chunk comes before its 'fmt ' chunk");
            if (size % static_cast<std::uint32_t>(format.blockAlign) != 0)
                throw ContentError(name + ": truncated WAV file (the data ends inside a sample frame)");
            auto clip = std::make_shared<AudioClip>();
            clip->sampleRate = format.sampleRate;
            clip->channels = format.channels;
            const std::uint8_t* data = bytes.data() + body;
            // Counts single samples, not frames: 400 bytes of 16-bit stereo are 200 samples, or
            // 100 frames.
            const std::size_t count = size / static_cast<std::uint32_t>(format.bits / 8);
            clip->samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512.
                clip->samples[i] = format.bits == 8 ? static_cast<std::int16_t>((data[i] - 128) * 256)
                                                    : static_cast<std::int16_t>(u16(data + 2 * i));
            }
            return clip;
        }
        // A chunk of 5 bytes whose body starts at 20 is followed by a pad byte, so the next header
        // is at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    // Between 1 and 7 bytes are left over here, too few for a chunk header.
    if (at < bytes.size()) throw ContentError(name + ": truncated WAV file (a chunk header is cut off)");
    throw ContentError(name + (haveFormat ? ": WAV file has no 'data' chunk" : ": WAV file has no 'fmt ' chunk"));
}

std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file) {
    const std::string bytes = readWholeFile(file);
    return decodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file.string());
}

// Writes a 44-byte header followed by 16-bit PCM, whatever sample size the clip was decoded from.
// The sizes are 32-bit fields, so the samples must take less than 4 GiB together with the header.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        // Lowest byte first, as u16 and u32 read it. The puts and tags before the samples add up
        // to exactly the 44 bytes reserved in out.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: with 400 bytes of samples the file has 444
    // bytes and this field holds 436.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(kFormatPcm, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::int16_t s : clip.samples) put(static_cast<std::uint16_t>(s), 2);
    return out;
}

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file) {
    // The comparison is case-sensitive, and every extension other than ".ogg" is read as WAV.
    return file.extension() == ".ogg" ? loadVorbis(file) : loadWav(file);
}

void addAudioClipLoader(AssetStore& store) {
    for (const char* extension : {".ogg", ".wav"})
        store.addLoader(extension, [](const std::filesystem::path& file, AssetStore&) -> std::shared_ptr<Asset> {
            return loadAudioClip(file);
        });
}

}  // namespace fg
