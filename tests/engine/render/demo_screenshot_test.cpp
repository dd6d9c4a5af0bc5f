// The demo scene drawn for real: in a window on a private Xvfb display, and off-screen
// in a headless run. Pixels are checked where the scene puts a sprite and labels.
#include "support/test_world.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace fg::test;

namespace {

constexpr float kPixelsPerUnit = 720.0f / 17.0f;  // the demo camera: size 8.5 at 720p

struct Rgb {
    int r, g, b;
};

Rgb hex(unsigned v) { return {static_cast<int>(v >> 16) & 255, static_cast<int>(v >> 8) & 255, static_cast<int>(v) & 255}; }
int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }
    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        return hex(row[x] & 0xffffff);
    }
    // Pixels of the box within `tolerance` of a colour.
    int count(int x0, int y0, int x1, int y1, Rgb color, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += distance(at(x, y), color) <= tolerance ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
};

// World point of the demo scene (camera at the origin) to screen pixels.
SDL_Point screenOf(float x, float y) {
    return {static_cast<int>(640.0f + x * kPixelsPerUnit), static_cast<int>(360.0f - y * kPixelsPerUnit)};
}

void checkDemoPicture(const std::filesystem::path& file) {
    const Picture p(file);
    ASSERT_TRUE(p) << file << ": " << IMG_GetError();
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);

    // Sprites: the sun's flat yellow at its centre (world 10, 5.5), the boat's deck
    // band at the boat's centre (world -1, 0.4), and the sky from the camera.
    const SDL_Point sun = screenOf(10.0f, 5.5f);
    EXPECT_LE(distance(p.at(sun.x, sun.y), hex(0xF6D860)), 8) << "sun centre";
    const SDL_Point boat = screenOf(-1.0f, 0.4f);
    EXPECT_LE(distance(p.at(boat.x, boat.y + 5), hex(0x8A5A2B)), 8) << "boat centre";
    EXPECT_LE(distance(p.at(700, 250), hex(0x9ED8F5)), 4) << "sky";

    // The Chinese title: light text on the dark panel, in its box (40..428, 32..96).
    const int title = p.count(40, 32, 428, 96, hex(0xF4E9D8), 40);
    EXPECT_GT(title, 600) << "light pixels of 钓鱼厨房";
    EXPECT_LT(title, 388 * 64 / 2) << "text, not a filled box";
    // The English label below it, with its gold rich-text words (40..428, 98..134).
    EXPECT_GT(p.count(40, 98, 428, 134, hex(0xF4E9D8), 40), 150) << "light pixels of the English label";
    EXPECT_GT(p.count(40, 98, 428, 134, hex(0xF2B632), 40), 80) << "<color=#F2B632> words";

    // The start button's green, and the unusable shop button dimmed away from its gold.
    EXPECT_LE(distance(p.at(1014, 630), hex(0x43A047)), 6) << "start button";
    EXPECT_GT(distance(p.at(1014, 542), hex(0xF2B632)), 60) << "shop button dimmed";
    // The slider: gold fill left of 65%, its track right of it (40..428 at y 147).
    EXPECT_LE(distance(p.at(100, 148), hex(0xF2B632)), 8) << "slider fill";
    EXPECT_GT(distance(p.at(400, 148), hex(0xF2B632)), 60) << "slider track";
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// A private X server for the length of a test.
class Xvfb {
public:
    explicit Xvfb(const std::string& binary) {
        for (int display = 90 + static_cast<int>(getpid() % 50); display < 400 && pid_ <= 0; ++display) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            const std::string name = ":" + std::to_string(display);
            const char* argv[] = {binary.c_str(), name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
            // Ready once its socket exists; gone early when another server took the number.
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    pid_ = pid;
                    display_ = name;
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid_ <= 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(DemoScreenshotTest, AWindowUnderXvfbShowsTheSpritesAndLabels) {
    const std::string binary = findOnPath("Xvfb");
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    const Xvfb server(binary);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    TempDir dir;
    const auto shot = dir.path() / "demo.png";
    const std::string cmd = "DISPLAY=" + server.display() + " " + FG_GAME_EXE + " --scene Demo --save-dir " +
                            (dir.path() / "save").string() + " --screenshot " + shot.string() + " --frames 30 2>" +
                            (dir.path() / "err").string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    checkDemoPicture(shot);
}

TEST(DemoScreenshotTest, AHeadlessRunDrawsTheSamePictureOffScreen) {
    TempDir dir;
    const auto shot = dir.path() / "demo.png";
    const std::string cmd = std::string("env -u DISPLAY ") + FG_GAME_EXE + " --headless --scene Demo --save-dir " +
                            (dir.path() / "save").string() + " --screenshot " + shot.string() + " --frames 30 >" +
                            (dir.path() / "out").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    checkDemoPicture(shot);
}

}  // namespace
