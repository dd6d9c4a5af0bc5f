#pragma once
// Editor display name of an enumeration value; declared, applied nowhere.
#include <string>
#include <utility>

struct EnumAttirbute {
    explicit EnumAttirbute(std::string name) : name(std::move(name)) {}
    std::string name;
};
