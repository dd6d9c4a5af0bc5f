#include "localization/localization_host.h"

#include <algorithm>
#include <vector>

namespace {
// The live hosts, oldest first. Hosts add and remove themselves, so it never dangles.
std::vector<LocalizationHost*>& liveHosts() {
    static std::vector<LocalizationHost*> hosts;
    return hosts;
}
}  // namespace

LocalizationHost::LocalizationHost(fg::World& world, std::optional<MLanguage> language)
    : world_(world), language_(language) {
    liveHosts().push_back(this);
}

LocalizationHost::~LocalizationHost() { std::erase(liveHosts(), this); }

LocalizationHost* LocalizationHost::Current() { return liveHosts().empty() ? nullptr : liveHosts().back(); }
