// The boat scene in a real window on a private Xvfb display: the main menu and the deck in
// play, in Chinese and in English. The labels must be drawn as text, and the Chinese ones
// as distinct glyphs rather than the same missing-glyph box over and over.
#include "support/run_process.h"
#include "support/test_world.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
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

struct Rgb {
    int r, g, b;
};
constexpr Rgb kCream{0xF4, 0xE9, 0xD8}, kInk{0x1B, 0x26, 0x33}, kHull{0xD2, 0x4B, 0x3E}, kSea{0x1E, 0x6F, 0xA8},
              kGreen{0x43, 0xA0, 0x47};

int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// A box of screen pixels, origin top-left, max exclusive.
struct Box {
    int x0, y0, x1, y1;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_FreeSurface(loaded);
        }
    }
    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        const Uint32 v = row[x];
        return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
    }
    bool near(int x, int y, Rgb c, int tolerance) const { return distance(at(x, y), c) <= tolerance; }
    int count(Box b, Rgb c, int tolerance) const {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) n += near(x, y, c, tolerance) ? 1 : 0;
        return n;
    }

    // The text of a one-line label in `box`, drawn in colour `ink`, cut into `cells` equal
    // columns across its width: the smallest share of pixels that differ between two
    // columns. Distinct characters give a large share; one missing-glyph box repeated
    // gives nearly none.
    double distinctness(Box b, Rgb ink, int tolerance, int cells) const {
        int left = b.x1, right = b.x0 - 1;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (near(x, y, ink, tolerance)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int width = (right - left + 1) / cells;
        if (width <= 0) return 0.0;
        double least = 1.0;
        for (int i = 0; i < cells; ++i)
            for (int j = i + 1; j < cells; ++j) {
                int differ = 0, inked = 0;
                for (int y = b.y0; y < b.y1; ++y)
                    for (int dx = 0; dx < width; ++dx) {
                        const bool a = near(left + i * width + dx, y, ink, tolerance);
                        const bool c = near(left + j * width + dx, y, ink, tolerance);
                        differ += a != c;
                        inked += a || c;
                    }
                least = std::min(least, inked ? static_cast<double>(differ) / inked : 0.0);
            }
        return least;
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
};

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// An X server of the test's own, on the first display number nobody holds.
class PrivateDisplay {
public:
    explicit PrivateDisplay(const std::string& xvfb) {
        for (int n = 150 + static_cast<int>(getpid() % 100); n < 500 && pid_ <= 0; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            const char* argv[] = {xvfb.c_str(), name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
            for (int i = 0; i < 100 && pid_ <= 0; ++i) {
                if (std::filesystem::exists(socket)) {
                    pid_ = pid;
                    name_ = name;
                    break;
                }
                if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // another server took the number
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid_ <= 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

struct BoatWindowTest : ::testing::Test {
    void SetUp() override {
        const std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        display = std::make_unique<PrivateDisplay>(xvfb);
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        dir.write("play.json", R"([{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"},
                                   {"frames": 60}])");
    }
    // A screenshot of frame `frames` of a windowed run; with `play`, after the start button.
    Picture shot(const std::string& name, const std::string& language, bool play, const std::string& font = {}) {
        const auto file = dir.path() / (name + ".png");
        std::vector<std::string> args{"--save-dir", (dir.path() / ("save-" + name)).string(), "--lang", language,
                                      "--screenshot", file.string(), "--frames", play ? "91" : "60"};
        if (play) args.insert(args.end(), {"--script", (dir.path() / "play.json").string()});
        if (!font.empty()) args.insert(args.end(), {"--font", font});
        const ProcessResult r = runProcess(FG_GAME_EXE, args, {"DISPLAY=" + display->name()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Picture(file);
    }

    TempDir dir;
    std::unique_ptr<PrivateDisplay> display;
};

// Where the scene puts its labels (1280x720, the menu panel centred 30 px above the middle).
constexpr Box kTitle{370, 142, 910, 238};   // 钓鱼厨房 / Fish Galley, cream on the dark panel
constexpr Box kStart{480, 296, 800, 384};   // 开始游戏 / Start, cream on green
constexpr Box kShop{1084, 16, 1264, 80};    // 商店 / Shop, ink on gold
constexpr Box kExit{888, 16, 1068, 80};     // 返回主页 / Exit, ink on cream
constexpr int kTextTolerance = 40;

void expectText(const Picture& p, Box b, Rgb ink, const char* what) {
    const int inked = p.count(b, ink, kTextTolerance);
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    EXPECT_GT(inked, area / 60) << what << ": no text drawn";
    EXPECT_LT(inked, area / 2) << what << ": a filled block, not text";
}

TEST_F(BoatWindowTest, TheMenuAndTheDeckDrawTheirLabelsInBothLanguages) {
    const Picture menuCn = shot("menu-cn", "CN", false);
    const Picture menuEn = shot("menu-en", "EN", false);
    const Picture playCn = shot("play-cn", "CN", true);
    const Picture playEn = shot("play-en", "EN", true);
    for (const Picture* p : {&menuCn, &menuEn, &playCn, &playEn}) {
        ASSERT_TRUE(*p) << IMG_GetError();
        ASSERT_EQ(p->width(), 1280);
        ASSERT_EQ(p->height(), 720);
        // The world under the UI: the red hull and the sea.
        EXPECT_GT(p->count({0, 0, 1280, 720}, kHull, 8), 40000);
        EXPECT_GT(p->count({0, 480, 1280, 720}, kSea, 8), 20000);
    }

    expectText(menuCn, kTitle, kCream, "menu title (CN)");
    expectText(menuCn, kStart, kCream, "start button (CN)");
    EXPECT_GT(menuCn.distinctness(kTitle, kCream, kTextTolerance, 4), 0.3) << "钓鱼厨房: four different glyphs";
    EXPECT_GT(menuCn.distinctness(kStart, kCream, kTextTolerance, 4), 0.3) << "开始游戏: four different glyphs";
    expectText(menuEn, kTitle, kCream, "menu title (EN)");
    expectText(menuEn, kStart, kCream, "start button (EN)");
    EXPECT_NE(menuCn.count(kTitle, kCream, kTextTolerance), menuEn.count(kTitle, kCream, kTextTolerance))
        << "the English title is another text";

    expectText(playCn, kShop, kInk, "shop button (CN)");
    expectText(playCn, kExit, kInk, "exit button (CN)");
    EXPECT_GT(playCn.distinctness(kShop, kInk, kTextTolerance, 2), 0.3) << "商店: two different glyphs";
    EXPECT_GT(playCn.distinctness(kExit, kInk, kTextTolerance, 4), 0.3) << "返回主页: four different glyphs";
    expectText(playEn, kShop, kInk, "shop button (EN)");
    expectText(playEn, kExit, kInk, "exit button (EN)");
    EXPECT_NE(playCn.count(kExit, kInk, kTextTolerance), playEn.count(kExit, kInk, kTextTolerance));
    // In play the menu has stepped aside: its green start button is gone.
    EXPECT_GT(menuCn.count(kStart, kGreen, 8), 10000);
    EXPECT_LT(playCn.count(kStart, kGreen, 8), 500);
}

TEST_F(BoatWindowTest, AFontWithoutChineseDrawsBoxesThatTheCheckTellsApart) {
    // The measure above on a font that has no Chinese glyphs: the title's four boxes are
    // alike, so the check would catch a game that lost its CJK font.
    const std::filesystem::path latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << latinOnly << " is not installed (package fonts-dejavu-core)";
    const Picture boxes = shot("boxes", "CN", false, latinOnly.string());
    ASSERT_TRUE(boxes) << IMG_GetError();
    expectText(boxes, kTitle, kCream, "the boxes are drawn");
    EXPECT_LT(boxes.distinctness(kTitle, kCream, kTextTolerance, 4), 0.15);
}

}  // namespace
