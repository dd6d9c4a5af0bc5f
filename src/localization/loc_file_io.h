#pragma once
// A reader of a localization data asset, found by its resource path.
#include <string>
#include <utility>

class LocFileIO {
public:
    explicit LocFileIO(std::string path) : path(std::move(path)) {}
    virtual ~LocFileIO() = 0;

    std::string path;  // resource path of the data asset, e.g. "Localizing"
};

inline LocFileIO::~LocFileIO() = default;
