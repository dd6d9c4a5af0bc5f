#pragma once
// Every tip text shown in a run, in order, for the headless state dump. The app adds one
// to headless worlds; without one, tips are simply not recorded.
#include "platform/world.h"

#include <string>
#include <vector>

class TipHistory : public fg::EngineSystem {
public:
    void record(std::string text) { shown_.push_back(std::move(text)); }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::vector<std::string> shown_;
};
