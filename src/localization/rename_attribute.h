#pragma once
// Editor display label of a field. In this engine the label is documentation: the
// fields that carry one name it in a comment beside the field.
#include <string>
#include <utility>

struct RenameAttribute {
    explicit RenameAttribute(std::string name) : name(std::move(name)) {}
    std::string name;
};
