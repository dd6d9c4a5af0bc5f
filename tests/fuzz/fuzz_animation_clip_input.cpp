// The animation clip input: a clip file loaded as the game loads clips, then sampled whole
// and played on objects that carry bodies.
#include "fuzz/fuzz_inputs.h"

#include "fuzz/fuzz_reading_budget.h"
#include "fuzz/fuzz_world.h"

#include "engine/box2d/box2d_physics.h"
#include "engine/render/render_wiring.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fg::fuzz {

namespace {

// Steps a clip's length is divided into when played; the loop in playOnObjects goes two further to
// see the pose past the end.
constexpr int kPoseSteps = 32;

// Binary mode keeps the input's bytes as they are, and the stream closes on return, so a load that
// follows finds the whole text on disk.
void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Physics is needed as well as the sprites' loaders because playOnObjects adds bodies and runs
// frames. The caller owns the world and shuts it down when done.
std::unique_ptr<World> clipWorld() {
    auto world = std::make_unique<World>(gameTypes(), contentRoot(), 1);
    addBox2DPhysics(*world);
    addRenderSystems(*world);  // the sprites' loaders
    return world;
}

// Used in the text of findings. There is no default case, so a compiler can warn when a new
// property has no name here.
const char* propertyName(ClipProperty p) {
    switch (p) {
        case ClipProperty::PositionX: return "position.x";
        case ClipProperty::PositionY: return "position.y";
        case ClipProperty::Rotation: return "rotation";
        case ClipProperty::ScaleX: return "scale.x";
        case ClipProperty::ScaleY: return "scale.y";
        case ClipProperty::ColorR: return "color.r";
        case ClipProperty::ColorG: return "color.g";
        case ClipProperty::ColorB: return "color.b";
        case ClipProperty::ColorA: return "color.a";
    }
    return "?";
}

// Every track at each of its keys, halfway to the next, and at the clip's start, its end
// and past it (where it wraps or holds): a clip that loaded gives finite values throughout.
void sampleTracks(const AnimationClip& clip) {
    const float duration = clip.duration();
    // A 2 s clip is asked for 0, 2, 1, 3.25 and -1 s. The added 0.25 keeps one time past the end
    // even when the duration is zero.
    std::vector<float> times{0.0f, duration, duration * 0.5f, duration * 1.5f + 0.25f, -1.0f};
    for (const float t : times) {
        (void)clip.frameAt(t);
        if (!std::isfinite(clip.clipTime(t))) finding("clip time at " + std::to_string(t) + " is not finite");
    }
    for (const ClipTrack& track : clip.tracks) {
        const auto& keys = track.curve.keys();
        // Each track starts from the common times and adds its own keys, so one track's keys don't
        // lengthen the next one's list.
        std::vector<float> at = times;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            at.push_back(keys[i].time);
            // Each time is halved before adding: two keys near the largest float would overflow to
            // infinity if summed first, and the sampling time itself would then be at fault.
            if (i + 1 < keys.size()) at.push_back(keys[i].time / 2 + keys[i + 1].time / 2);
        }
        for (const float t : at) {
            // Key times go through clipTime too, so the curve is read at the wrapped or held time,
            // not at the raw one.
            const float value = track.curve.evaluate(clip.clipTime(t));
            if (!std::isfinite(value))
                finding("track '" + track.path + "' " + propertyName(track.property) + " of a loaded clip is " +
                        std::to_string(value) + " at " + std::to_string(t) + " s");
        }
    }
}

// The objects the clip names, made along their paths below `root`, each with a sprite.
std::vector<GameObject*> objectsNamedBy(World& world, GameObject& root, const AnimationClip& clip) {
    // The set drops repeated paths, as several tracks often move one object. An empty path means
    // the root: the walk below takes no step for it and makes nothing.
    std::set<std::string> paths{clip.spritePath};
    for (const ClipTrack& track : clip.tracks) paths.insert(track.path);
    std::vector<GameObject*> made{&root};
    root.addComponent<SpriteRenderer>();
    for (const std::string& path : paths) {
        // Walks down one name at a time and makes only what isn't there yet. For "A/B" and "A/C",
        // A is made once and B and C both go below it, giving root, A, B, C.
        Transform* at = &root.transform();
        std::size_t begin = 0;
        while (begin < path.size()) {
            // Without a further slash, find gives npos and the minimum turns it into the path's
            // length; begin then passes the end and the loop stops.
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, end - begin);
            // A leading or doubled slash gives an empty name, which is skipped, so the walk stays
            // at the same parent.
            Transform* next = name.empty() ? nullptr : at->find(name);
            if (!next && !name.empty()) {
                GameObject* o = world.createObject(name, at);
                o->addComponent<SpriteRenderer>();
                made.push_back(o);
                next = &o->transform();
            }
            if (next) at = next;
            begin = end + 1;
        }
    }
    return made;
}

void requireFinitePose(const std::vector<GameObject*>& objects, const AnimationClip& clip, float time) {
    for (const GameObject* o : objects) {
        const Transform& t = o->transform();
        const glm::vec3 p = t.localPosition(), s = t.localScale();
        const glm::quat q = t.localRotation();
        // The pointer is used unchecked: objectsNamedBy has given the root and every object it
        // made a SpriteRenderer, and the list must come from there.
        const glm::vec4 c = o->getComponent<SpriteRenderer>()->color();
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(s.x) &&
                            std::isfinite(s.y) && std::isfinite(s.z) && std::isfinite(q.w) && std::isfinite(q.x) &&
                            std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(c.r) && std::isfinite(c.g) &&
                            std::isfinite(c.b) && std::isfinite(c.a);
        if (!finite)
            finding("clip '" + clip.name() + "' gives '" + o->name() + "' a non-finite pose at " + std::to_string(time) + " s");
    }
}

// The clip played on its objects over its length, then bodies made where the pose left
// them and a frame run, as a customer's or the cook's objects are.
void playOnObjects(World& world, const std::shared_ptr<AnimationClip>& clip) {
    GameObject* root = world.createObject("Clip Root");
    // Made before the clip is played, so that the paths it names lead to objects.
    const std::vector<GameObject*> objects = objectsNamedBy(world, *root, *clip);
    auto controller = std::make_shared<AnimatorController>();
    controller->clips.push_back(clip);
    Animator* animator = root->addComponent<Animator>();
    animator->setController(controller);
    animator->play(clip->name());
    const float duration = clip->duration();
    // A 2 s clip moves on by 0.0625 s a step. A clip of no length would give a step of zero, so it
    // gets 0.1 s and time still passes.
    const float step = duration > 0.0f ? duration / kPoseSteps : 0.1f;
    // The pose is checked before each advance, so the first check sees the state right after
    // play().
    for (int i = 0; i <= kPoseSteps + 2; ++i) {
        requireFinitePose(objects, *clip, animator->stateTime());
        animator->advance(step);
    }
    // Bodies come only after the playing, so they start from whatever position, rotation and scale
    // the clip left. Being kinematic, they aren't pulled by gravity.
    for (GameObject* o : objects) {
        o->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        o->addComponent<BoxCollider2D>();
    }
    world.runFrame(1.0 / 60);
    world.runFrame(1.0 / 60);
}

}  // namespace

// The same file is overwritten for each input, and it must be written before the load that reads
// it. A refused clip leaves the pointer null and skips to the shutdown; an exception other than
// ContentError is not caught here.
void animationClip(Bytes data) {
    writeFile(contentRoot() / "fuzz" / "clip.json", textOf(data));
    const std::unique_ptr<World> world = clipWorld();
    std::shared_ptr<AnimationClip> clip;
    try {
        clip = world->assets().load<AnimationClip>("fuzz/clip");
    } catch (const ContentError&) {  // refused, naming the file and field
    }
    if (clip) {
        sampleTracks(*clip);
        playOnObjects(*world, clip);
    }
    world->shutdown();
}

// One world serves all the reads, so building it stays outside the function being measured.
void animationClipReadingTime(Bytes data) {
    const std::unique_ptr<World> world = clipWorld();
    int file = 0;
    checkReadingIsLinear(data, [&](const std::string& text) {
        const std::string name = "fuzz/timed_clip_" + std::to_string(file++);  // each read a file of its own
        const std::filesystem::path path = contentRoot() / (name + ".json");
        writeFile(path, text);
        try {
            (void)world->assets().load(name);
        } catch (...) {
            // The file is removed on failure as well, and the exception passed on, so
            // checkReadingIsLinear decides what a refusal means.
            std::filesystem::remove(path);
            throw;
        }
        std::filesystem::remove(path);
    });
    world->shutdown();
}

}  // namespace fg::fuzz
