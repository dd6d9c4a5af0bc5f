#include "fuzz/fuzz_reading_budget.h"

#include "fuzz/fuzz_world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fg::fuzz {

namespace {

using nlohmann::json;

constexpr std::uint64_t kSampleEvery = 16;
constexpr std::size_t kShortBytes = 32 * 1024;
constexpr std::size_t kMaxInputBytes = 64 * 1024;
constexpr int kMaxDepth = 64;
constexpr double kMaxGrowth = 8.0;  // four times the elements: 4 when linear, 16 when quadratic
constexpr double kNoticeableSeconds = 0.020;

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Brackets nested deeper than kMaxDepth (strings skipped): too deep to copy safely here.
bool tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

void collectLists(json& value, std::vector<json*>& lists) {
    if (value.is_array() && !value.empty()) lists.push_back(&value);
    if (value.is_structured())
        for (json& child : value) collectLists(child, lists);
}

// The text with the picked list repeated to about kShortBytes, and to four times that.
std::optional<std::pair<std::string, std::string>> lengthened(std::string_view text, std::uint64_t pick) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return std::nullopt;
    std::vector<json*> lists;
    collectLists(doc, lists);
    if (lists.empty()) return std::nullopt;
    json& list = *lists[pick % lists.size()];
    const json elements = list;
    const std::size_t elementBytes = std::max<std::size_t>(1, elements.dump().size());
    const std::size_t copies = std::max<std::size_t>(1, kShortBytes / elementBytes);
    auto repeated = [&](std::size_t times) {
        json out = json::array();
        for (std::size_t i = 0; i < times; ++i)
            for (const json& e : elements) out.push_back(e);
        return out;
    };
    list = repeated(copies);
    std::string shortText = doc.dump();
    list = repeated(4 * copies);
    return std::pair{std::move(shortText), doc.dump()};
}

// Processor time, not wall time: on a busy machine a short reading fits in one time slice
// while a long one waits for several, which alone makes it look four times slower again.
double secondsToRead(const std::string& text, const std::function<void(const std::string&)>& read) {
    const std::clock_t start = std::clock();
    try {
        read(text);
    } catch (...) {  // a refusal is a reading too
    }
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Times {
    double shortText = 1e9, longText = 1e9;
    bool growTooFast() const { return longText > kNoticeableSeconds && longText > kMaxGrowth * shortText; }
};

// The fastest of three runs of each text, taken in turn so that a busy machine slows both.
Times measure(const std::pair<std::string, std::string>& texts, const std::function<void(const std::string&)>& read) {
    Times t;
    for (int run = 0; run < 3; ++run) {
        t.shortText = std::min(t.shortText, secondsToRead(texts.first, read));
        t.longText = std::min(t.longText, secondsToRead(texts.second, read));
    }
    return t;
}

}  // namespace

void checkReadingIsLinear(Bytes data, const std::function<void(const std::string& text)>& read) {
    const std::string_view text = textOf(data);
    if (text.size() > kMaxInputBytes || tooDeep(text)) return;
    const std::uint64_t hash = hashOf(text);
    if (hash % kSampleEvery != 0) return;
    const auto texts = lengthened(text, hash / kSampleEvery);
    if (!texts) return;
    // A pause of the whole machine can still hit all three long runs: a finding is one
    // that every one of three measurements shows.
    Times t;
    for (int measurement = 0; measurement < 3; ++measurement)
        if (!(t = measure(*texts, read)).growTooFast()) return;
    finding("reading time grows faster than the text: " + std::to_string(texts->first.size()) + " bytes read in " +
            std::to_string(t.shortText * 1000) + " ms, " + std::to_string(texts->second.size()) + " bytes in " +
            std::to_string(t.longText * 1000) + " ms");
}

}  // namespace fg::fuzz
