#pragma once
// A headless world for unit tests: a registry, a log capture and frame stepping.
#include "platform/game_object.h"
#include "platform/world.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fg::test {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to path()/relative, making folders as needed.
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    explicit TestWorld(std::filesystem::path assets = {}, std::uint32_t seed = 1);
    ~TestWorld();

    World& operator*() { return *world; }
    World* operator->() { return world.get(); }
    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) world->runFrame(dt);
    }

    ContentRegistry registry;
    CaptureSink log;
    std::unique_ptr<World> world;
};

// Adds a component to `o` set up by `configure` before its creation notification runs.
template <class C, class F>
C* addConfigured(GameObject* o, F&& configure) {
    auto c = std::make_unique<C>();
    configure(*c);
    return static_cast<C*>(o->addComponent(std::move(c)));
}

}  // namespace fg::test
