/*
 * Walks the regex matches in text order and appends a character only when the set is new to it:
 * 中a中文 gives 中文.
 */
#include "localization/chinese_charcter_extractor.h"

#include "platform/regex.h"

#include <unordered_set>

void ChineseCharcterExtractor::ExtractorCharacter() {
    const fg::Regex han("[一-鿿]");
    std::unordered_set<std::string> seen;
    std::string result;
    for (std::string& character : han.findAll(input))
        if (seen.insert(character).second) result += character;
    output = std::move(result);
}
