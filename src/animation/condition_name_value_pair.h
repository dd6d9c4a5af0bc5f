#pragma once
// A named condition of a state master and the predicate result that counts as met. A
// blank name is no condition at all (never met).
#include <string>

struct ConditionNameValuePair {
    std::string name;
    bool value = true;

    ConditionNameValuePair() = default;
    ConditionNameValuePair(std::string conditionName, bool conditionValue)
        : name(std::move(conditionName)), value(conditionValue) {}
    ConditionNameValuePair(const ConditionNameValuePair& other) = default;
    ConditionNameValuePair& operator=(const ConditionNameValuePair& other) = default;
};
