// What one seed of the loop bot came to, and the figures over many seeds: medians and
// 90th percentiles of the time to each purchase, to each kind's first catch, to the whole
// shop and to the whole collection.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace loop_bot {

// What one seed's game came to.
struct Outcome {
    bool bought = false;
    double seconds = 0.0;  // game time until the purchase, or until the limit
    int dives = 0, fishCaught = 0, customersPaid = 0;
    int scalesOff = 0, scalesCracked = 0, scalesTotal = 0;
    double divingSeconds = 0.0, scalingSeconds = 0.0, feedingSeconds = 0.0;
    // The goal everything: when each item was bought (by asset name, in order), the last
    // item of the shop and the last kind of the collection (negative: not by the limit).
    std::vector<std::pair<std::string, double>> purchases;
    double shopDoneAt = -1.0, collectionDoneAt = -1.0;
    std::vector<std::string> kindsMissing;  // at the end
    std::map<std::string, double> firstCaught;  // by kind: when the first one came up
};

inline double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * (values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - lo);
}

inline std::string minutes(double seconds) { return fmt::format("{}:{:02}", int(seconds) / 60, int(seconds) % 60); }

// Percentiles of the times to each purchase, the whole shop and the whole collection, over
// the seeds; a seed that did not get there by the limit counts as later than it.
inline void reportEverything(double limitMinutes, const std::vector<Outcome>& outcomes) {
    const auto line = [&](const std::string& what, std::vector<double> times) {
        const int done = static_cast<int>(std::count_if(times.begin(), times.end(), [](double t) { return t >= 0.0; }));
        for (double& t : times)
            if (t < 0.0) t = 1e9;
        const auto shown = [&](double t) { return t > 1e8 ? fmt::format("over {:.0f}", limitMinutes) : minutes(t); };
        fmt::print("  {:<22} median {:>8}  90th percentile {:>8}  ({} of {} seeds)\n", what, shown(percentile(times, 0.5)),
                   shown(percentile(times, 0.9)), done, times.size());
    };
    std::vector<std::string> items;  // in the order the first seed bought them, then any others
    for (const Outcome& o : outcomes)
        for (const auto& [item, at] : o.purchases)
            if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    for (const std::string& item : items) {
        std::vector<double> times;
        for (const Outcome& o : outcomes) {
            double t = -1.0;
            for (const auto& [bought, at] : o.purchases)
                if (bought == item) t = at;
            times.push_back(t);
        }
        line(item, times);
    }
    std::vector<std::string> kinds;  // every kind any seed caught, by name
    for (const Outcome& o : outcomes)
        for (const auto& [kind, at] : o.firstCaught)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    std::sort(kinds.begin(), kinds.end());
    for (const std::string& kind : kinds) {
        std::vector<double> times;
        for (const Outcome& o : outcomes) {
            const auto it = o.firstCaught.find(kind);
            times.push_back(it == o.firstCaught.end() ? -1.0 : it->second);
        }
        line("first " + kind, times);
    }
    std::vector<double> shop, collection;
    for (const Outcome& o : outcomes) shop.push_back(o.shopDoneAt), collection.push_back(o.collectionDoneAt);
    line("the whole shop", shop);
    line("the collection", collection);
    std::map<std::string, int> missing;
    for (const Outcome& o : outcomes)
        for (const std::string& kind : o.kindsMissing) ++missing[kind];
    for (const auto& [kind, seeds] : missing) fmt::print("  never caught by the limit: {} in {} seeds\n", kind, seeds);
}

}  // namespace loop_bot
