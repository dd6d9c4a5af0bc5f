#pragma once
// Builds the tree of a JSON text from the reader's events, refusing nesting deeper than
// kMaxJsonNesting as it goes.
//
// Each value is placed once, into the container being filled: the work grows with the
// length of the text. (The library's filtering reader looks through a container's earlier
// members whenever one of its objects ends, which made long lists of objects slow with the
// square of their length.) A class template so that tests can count the work on a tree
// type of their own.
#include "platform/json_text.h"

#include <string>
#include <utility>
#include <vector>

namespace fg {

template <class BasicJson>
class JsonTreeBuilder {
public:
    using Event = typename BasicJson::parse_event_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    explicit JsonTreeBuilder(const JsonReadProgress& progress) : progress_(progress) {}

    BasicJson take() { return std::move(root_); }

    bool null() { return scalar(BasicJson(nullptr)); }
    bool boolean(bool v) { return scalar(BasicJson(v)); }
    bool number_integer(typename BasicJson::number_integer_t v) { return scalar(BasicJson(v)); }
    bool number_unsigned(typename BasicJson::number_unsigned_t v) { return scalar(BasicJson(v)); }
    bool number_float(typename BasicJson::number_float_t v, const string_t&) { return scalar(BasicJson(v)); }
    bool string(string_t& v) { return scalar(BasicJson(std::move(v))); }
    bool binary(binary_t& v) { return scalar(BasicJson::binary(std::move(v))); }

    bool start_object(std::size_t) { return open(BasicJson::object(), Event::object_start); }
    bool start_array(std::size_t) { return open(BasicJson::array(), Event::array_start); }
    bool end_object() { return close(Event::object_end); }
    bool end_array() { return close(Event::array_end); }

    bool key(string_t& k) {
        report(Event::key);
        key_ = std::move(k);
        return true;
    }

    // Rethrows the reader's own exception, keeping its type (parse_error, out_of_range).
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

private:
    int depth() const { return static_cast<int>(open_.size()); }

    void report(Event event) const {
        if (progress_) progress_(depth(), event);
    }

    BasicJson* place(BasicJson&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        BasicJson& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        BasicJson& slot = parent[std::move(key_)];  // a repeated key keeps the last value
        slot = std::move(value);
        return &slot;
    }

    bool scalar(BasicJson&& value) {
        report(Event::value);
        place(std::move(value));
        return true;
    }

    // The open containers are always the last members of their parents, and nothing is
    // added to a parent while its child is open, so the pointers stay valid.
    bool open(BasicJson&& empty, Event event) {
        if (depth() >= kMaxJsonNesting)
            throw BasicJson::parse_error::create(
                114, 0, "arrays and objects nested more than " + std::to_string(kMaxJsonNesting) + " deep", nullptr);
        report(event);
        open_.push_back(place(std::move(empty)));
        return true;
    }

    bool close(Event event) {
        open_.pop_back();
        report(event);
        return true;
    }

    const JsonReadProgress& progress_;
    BasicJson root_;
    std::vector<BasicJson*> open_;
    string_t key_;
};

// The whole text as one value; trailing text after it is an error.
template <class BasicJson>
BasicJson buildJsonTree(std::string_view text, const JsonReadProgress& progress) {
    JsonTreeBuilder<BasicJson> builder(progress);
    BasicJson::sax_parse(text.begin(), text.end(), &builder);
    return builder.take();
}

}  // namespace fg
