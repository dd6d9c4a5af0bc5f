/*
 * Gives tests a randomly named scratch folder and a world whose log is captured from construction
 * until after shutdown.
 */
#include "support/test_world.h"

#include <fstream>
#include <random>

namespace fg::test {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("fg-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TestWorld::TestWorld(std::filesystem::path assets, std::uint32_t seed) {
    world = std::make_unique<World>(registry, assets.empty() ? std::filesystem::temp_directory_path() : assets, seed);
    world->log().addSink(&log);
}

TestWorld::~TestWorld() {
    // Shutdown comes first so that what it logs still reaches the sink.
    world->shutdown();
    world->log().removeSink(&log);
}

}  // namespace fg::test
