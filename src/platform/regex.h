#pragma once
// Regular expressions over Unicode code points: patterns and subjects are UTF-8, and a
// character class such as "[一-鿿]" matches whole characters, never single bytes.
//
//   fg::Regex han("[一-鿿]");
//   for (const std::string& c : han.findAll(text)) ...
//
// Invalid UTF-8 in a subject never matches and never stops the search: it is skipped.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// A pattern that does not compile; the message names the offset and the reason.
struct RegexError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Regex {
public:
    // Compiles `pattern` (Perl syntax, UTF mode). Throws RegexError.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // Whether the pattern matches somewhere in `subject`.
    bool search(std::string_view subject) const;
    // Every non-overlapping match, left to right, as the matched UTF-8 text. An empty
    // match moves the search on by one character.
    std::vector<std::string> findAll(std::string_view subject) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fg
