#pragma once
// The player's fish collection: for every fish kind, how many were caught and the best
// worth of one scaled. It lives in the preference store under keys of its own
// ("Collection.<fishName>.caught", "Collection.<fishName>.best"), so it keeps between runs
// and needs no object in the scene. Without a bound store it records nothing.
#include "state/fish_item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FishCollection {
public:
    FishCollection() = delete;

    static std::string CaughtKey(const std::string& fishName) { return "Collection." + fishName + ".caught"; }
    static std::string BestKey(const std::string& fishName) { return "Collection." + fishName + ".best"; }

    // Counts one more catch of the kind; true when it is the first one ever.
    static bool RecordCatch(const std::string& fishName);
    // Keeps `value` when it beats the best scaled worth of the kind so far.
    static void RecordScaled(const std::string& fishName, std::int32_t value);

    static std::int32_t Caught(const std::string& fishName);
    // nullopt until a fish of the kind has been scaled.
    static std::optional<std::int32_t> Best(const std::string& fishName);
    // The tip "New fish! <translated name>" on the tip line.
    static void AnnounceNewFish(const std::string& fishName);
    // The kinds of `catalogue` caught at least once.
    static int KindsCaught(const std::vector<std::shared_ptr<FishItem>>& catalogue);
};
