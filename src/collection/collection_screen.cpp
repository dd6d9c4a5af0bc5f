#include "collection/collection_screen.h"

#include "collection/fish_collection.h"
#include "fishing/hook_launcher.h"
#include "localization/translate_or.h"
#include "platform/ads.h"
#include "settings/settings_menu.h"
#include "platform/world.h"
#include "state/save_manager.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr int kColumns = 3;
constexpr glm::vec2 kCardSize{320.0f, 200.0f};
constexpr glm::vec2 kCardGap{24.0f, 20.0f};
constexpr glm::vec4 kCaughtCard{0.957f, 0.914f, 0.847f, 1.0f};    // sand #F4E9D8
constexpr glm::vec4 kUncaughtCard{0.173f, 0.227f, 0.290f, 1.0f};  // slate #2C3A4A
constexpr glm::vec4 kInk{0.106f, 0.149f, 0.2f, 1.0f};             // #1B2633
constexpr glm::vec4 kSilhouette{0.05f, 0.07f, 0.1f, 0.9f};
constexpr glm::vec4 kQuestion{0.957f, 0.914f, 0.847f, 1.0f};

std::string formatted(const std::string& key, const std::string& fallback, const std::string& a,
                      const std::string& b = {}) {
    const std::string format = TranslateOr(key, fallback);
    try {
        return fmt::format(fmt::runtime(format), a, b);
    } catch (const fmt::format_error&) {
        return a + " " + b;
    }
}

fg::UIRect* placeRect(fg::GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.addComponent<fg::UIRect>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

fg::Text* addLabel(fg::World& world, fg::GameObject& card, const char* name, glm::vec2 position, glm::vec2 size,
                   int fontSize, bool bold) {
    fg::GameObject* object = world.createObject(name, &card.transform());
    placeRect(*object, {0.0f, 1.0f}, {0.0f, 1.0f}, position, size);
    auto* text = object->addComponent<fg::Text>();
    text->setFontSize(fontSize);
    text->setBold(bold);
    text->setColor(kInk);
    text->setRaycastTarget(false);
    text->setAlignment(fg::TextAlignment::UpperLeft);
    return text;
}

}  // namespace

void CollectionScreen::Open() {
    // During a dive the steering keys would move the hook behind the screen.
    if (const HookLauncher* launcher = world().findObjectOfType<HookLauncher>()) {
        const HookLauncher::HookLauncherState state = launcher->launcherState();
        if (state == HookLauncher::HookLauncherState::Firing || state == HookLauncher::HookLauncherState::Retracting)
            return;
    }
    if (fg::GameObject* w = window.get()) w->setActive(true);
    if (cards_.empty()) buildCards();
    redraw();
}

void CollectionScreen::Close() {
    if (fg::GameObject* w = window.get()) w->setActive(false);
}

bool CollectionScreen::isOpen() const {
    const fg::GameObject* w = window.get();
    return w && w->activeInHierarchy();
}

void CollectionScreen::onStart() {
    settings_ = world().findObjectOfType<SettingsMenu>(true);
    if (!window) world().log().error("CollectionScreen on '" + gameObject().name() + "' has no window to show");
}

bool CollectionScreen::coveredByAnother() const {
    const SettingsMenu* settings = settings_.get();
    const fg::AdService* ads = fg::AdService::find(world());
    return (settings && settings->isOpen()) || (ads && ads->videoPending());
}

void CollectionScreen::onUpdate() {
    const bool covered = coveredByAnother();
    if (isOpen() && world().input().pressed(fg::Key::Escape) && !covered && !coveredLastFrame_) Close();
    coveredLastFrame_ = covered;
}

void CollectionScreen::buildCards() {
    const SaveManager* catalogue = SaveManager::instance.get();
    fg::GameObject* parent = grid.get();
    if (!catalogue || !parent) {
        world().log().warning("CollectionScreen: no fish catalogue (SaveManager) or no grid; the screen stays empty");
        return;
    }
    fg::World& w = world();
    const int count = static_cast<int>(catalogue->fishItems.size());
    const int rows = (count + kColumns - 1) / kColumns;
    const glm::vec2 step = kCardSize + kCardGap;
    for (int i = 0; i < count; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        const int inRow = row == rows - 1 && count % kColumns ? count % kColumns : kColumns;
        // Cards centred in their row and the rows in the grid.
        const glm::vec2 center{(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step.x,
                               (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y};
        fg::GameObject* card = w.createObject("Card " + std::to_string(i), &parent->transform());
        placeRect(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, center, kCardSize);
        Card c{};
        c.background = card->addComponent<fg::Image>();
        c.background->setRaycastTarget(false);
        fg::GameObject* picture = w.createObject("Picture", &card->transform());
        placeRect(*picture, {0.0f, 1.0f}, {0.0f, 1.0f}, {12.0f, -12.0f}, {110.0f, 110.0f});
        c.picture = picture->addComponent<fg::Image>();
        c.picture->setPreserveAspect(true);
        c.picture->setRaycastTarget(false);
        c.name = addLabel(w, *card, "Name", {132.0f, -14.0f}, {176.0f, 44.0f}, 30, true);
        c.stats = addLabel(w, *card, "Stats", {132.0f, -62.0f}, {176.0f, 64.0f}, 20, false);
        c.stats->setWrap(true);
        c.hint = addLabel(w, *card, "Hint", {12.0f, -128.0f}, {296.0f, 64.0f}, 18, false);
        c.hint->setWrap(true);
        cards_.push_back(c);
    }
}

void CollectionScreen::redraw() {
    const SaveManager* catalogue = SaveManager::instance.get();
    if (!catalogue) return;
    const std::size_t kinds = catalogue->fishItems.size();
    if (fg::Text* counter = counterText.get())
        counter->setText(formatted("collection.counter", "已收集 {0} / {1} 种鱼",
                                   std::to_string(FishCollection::KindsCaught(catalogue->fishItems)),
                                   std::to_string(kinds)));
    for (std::size_t i = 0; i < cards_.size() && i < kinds; ++i) {
        const Card& c = cards_[i];
        const FishItem* fish = catalogue->fishItems[i].get();
        const std::int32_t caught = fish ? FishCollection::Caught(fish->fishName) : 0;
        c.picture->setSprite(fish ? fish->sprite : nullptr);
        if (caught == 0) {
            c.background->setColor(kUncaughtCard);
            c.picture->setColor(kSilhouette);
            c.name->setText("?");
            c.name->setColor(kQuestion);
            c.stats->setText("");
            c.hint->setText("");
            continue;
        }
        const std::optional<std::int32_t> best = FishCollection::Best(fish->fishName);
        c.background->setColor(kCaughtCard);
        c.picture->setColor(glm::vec4(1.0f));
        c.name->setText(TranslateOr(fish->fishName, fish->fishName));
        c.name->setColor(kInk);
        std::string stats = formatted("collection.caught", "捕获 {0} 条", std::to_string(caught));
        stats += "\n" + (best ? formatted("collection.best", "最高价值 {0}", std::to_string(*best))
                              : TranslateOr("collection.best.none", "还没刮过鳞"));
        c.stats->setText(std::move(stats));
        c.hint->setText(fish->helpText.empty() ? std::string() : TranslateOr(fish->helpText, ""));
    }
}
