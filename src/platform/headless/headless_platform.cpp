/*
 * Owns the log, preferences, device services and engine, and advances the engine only when told
 * to. Every way of passing time ends in RunFrame, which steps by def_.frameTime and counts the
 * frame. Input calls just hand state to the engine, so a script has to run a frame for them to
 * matter. The engine is given the log, store and services by reference or pointer, so it is built
 * after them and released first.
 */
#include "platform/headless/headless_platform.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/bullet/bullet_physics.h"
#include "engine/prefs/memory_pref_store.h"

namespace kite::platform {

using engine::PointerInput;
using engine::PointerPhase;

HeadlessPlatform::HeadlessPlatform(const HeadlessDef& def, std::unique_ptr<engine::PrefStore> prefs)
    : def_(def), prefs_(std::move(prefs)) {
    // Written as a negation so that NaN, which fails every comparison, is caught too. A step of
    // zero would keep the loop in RunSeconds from ever reaching its end.
    if (!(def_.frameTime > 0.0f) || !std::isfinite(def_.frameTime)) {
        log_.Write("Headless frame time " + std::to_string(def_.frameTime) + " is not a positive number; using 0.02");
        def_.frameTime = 0.02f;
    }
    if (def_.echoLog) {
        // The precision argument bounds the print, since a string_view need not end in a null
        // character.
        log_.AddSink(
            [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    }
    if (prefs_ == nullptr) {
        prefs_ = std::make_unique<engine::MemoryPrefStore>();
    }
    engine::EngineDef engineDef;
    engineDef.screen = def_.screen;
    engineDef.physicsBackEnd = engine::CreateBulletPhysicsWorld;
    engine_ = std::make_unique<engine::Engine>(log_, *prefs_, engineDef);
    engine_->SetPlatform(&services_);
}

HeadlessPlatform::~HeadlessPlatform() {
    // The engine's scenes may still write to the log while they go.
    engine_.reset();
}

bool HeadlessPlatform::Start(std::string_view sceneName) {
    return engine_->Scenes().LoadSceneNow(sceneName);
}

void HeadlessPlatform::RunFrame() {
    engine_->RunFrame(def_.frameTime);
    ++framesRun_;
}

void HeadlessPlatform::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void HeadlessPlatform::RunSeconds(float seconds) {
    // From time 0, 0.1 seconds at 0.02 a frame runs five frames: the clock then reads about 0.1,
    // and adding 0.01 passes the end.
    const double end = engine_->Clock().Time() + static_cast<double>(seconds);
    // Half a frame of slack keeps a whole number of frames from running one extra through rounding.
    while (engine_->Clock().Time() + static_cast<double>(def_.frameTime) * 0.5 < end) {
        RunFrame();
    }
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is never tested before the first frame, so even one that already holds costs a
    // frame, and a maxFrames of 0 returns false without asking.
    for (int i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (condition()) {
            return true;
        }
    }
    return false;
}

void HeadlessPlatform::TapKey(engine::Key key) {
    SetKey(key, true);
    RunFrame();
    // No frame follows the release, so it shows only in the next frame the caller runs; Click, by
    // contrast, runs a frame for each half.
    SetKey(key, false);
}

void HeadlessPlatform::PointerDown(base::Vector2 position, int pointerId) {
    engine_->Input().QueuePointer(PointerInput{pointerId, PointerPhase::Down, position});
}

void HeadlessPlatform::PointerMove(base::Vector2 position, int pointerId) {
    engine_->Input().QueuePointer(PointerInput{pointerId, PointerPhase::Move, position});
}

void HeadlessPlatform::PointerUp(base::Vector2 position, int pointerId) {
    engine_->Input().QueuePointer(PointerInput{pointerId, PointerPhase::Up, position});
}

void HeadlessPlatform::Click(base::Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    RunFrame();
    PointerUp(position, pointerId);
    RunFrame();
}

void HeadlessPlatform::Resize(engine::Screen screen) {
    engine_->SetScreen(screen);
}

}  // namespace kite::platform
