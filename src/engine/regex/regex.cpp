// Regular expressions on PCRE2 in UTF mode. PCRE2_MATCH_INVALID_UTF lets a subject with
// broken UTF-8 be searched: the broken bytes simply never match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex.h"

#include <pcre2.h>

namespace fg {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    ~Impl() { pcre2_code_free(code); }
};

namespace {

std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n > 0 ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n)) : "unknown error";
}

// Frees the match data at the end of a search, whichever way it ends.
struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data) throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

// Length in bytes of the UTF-8 character starting at `i`; 1 for a byte that starts none.
std::size_t characterLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    return i + n <= s.size() ? n : 1;
}

}  // namespace

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!impl_->code)
        throw RegexError("regular expression '" + std::string(pattern) + "' does not compile at offset " +
                         std::to_string(offset) + ": " + errorText(error));
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::search(std::string_view subject) const {
    MatchData match(impl_->code);
    const int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0,
                               match.data, nullptr);
    return rc >= 0;
}

std::vector<std::string> Regex::findAll(std::string_view subject) const {
    std::vector<std::string> found;
    MatchData match(impl_->code);
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    std::size_t start = 0;
    while (start <= subject.size()) {
        const int rc = pcre2_match(impl_->code, text, subject.size(), start, 0, match.data, nullptr);
        if (rc < 0) break;  // no further match (or a matching limit hit: stop, keep what was found)
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
        const std::size_t from = ovector[0], to = ovector[1];
        found.emplace_back(subject.substr(from, to - from));
        if (to > from) start = to;
        else if (to < subject.size()) start = to + characterLength(subject, to);
        else break;
    }
    return found;
}

}  // namespace fg
