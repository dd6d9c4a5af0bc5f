#pragma once
// A named condition of a state master and the predicate result that counts as met. A
// blank name is no condition at all (never met).
#include <cstdint>
#include <string>

class AnimationStateMaster;

struct ConditionNameValuePair {
    std::string name;
    bool value = true;

    // The master's lookup of `name`, kept so that a frame's conditions are not looked up
    // by name again; valid while owner and generation match the master's table (the name
    // is content and does not change once a master has evaluated it).
    struct Lookup {
        const AnimationStateMaster* owner = nullptr;
        std::uint32_t generation = 0;
        const void* predicate = nullptr;  // null: blank or unknown name
    };
    mutable Lookup lookup;

    ConditionNameValuePair() = default;
    ConditionNameValuePair(std::string conditionName, bool conditionValue)
        : name(std::move(conditionName)), value(conditionValue) {}
    // Copies name and value; a copy looks its condition up afresh.
    ConditionNameValuePair(const ConditionNameValuePair& other) : name(other.name), value(other.value) {}
    ConditionNameValuePair& operator=(const ConditionNameValuePair& other) {
        name = other.name;
        value = other.value;
        lookup = {};
        return *this;
    }
};
