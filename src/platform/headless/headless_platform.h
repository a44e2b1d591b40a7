// Runs the engine with no window, no sound and no clock of its own: a fixed frame time, input from a script,
// the developer log kept in memory. Tests, the bot and CI run the game through it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/log.h"
#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "engine/prefs/pref_store.h"
#include "platform/headless/headless_services.h"

namespace kite::platform {

struct HeadlessDef {
    float frameTime = 0.02f;
    engine::Screen screen;
    // Also write every developer-log line to stderr.
    bool echoLog = false;
};

class HeadlessPlatform final {
public:
    // Without a store of its own it keeps preferences in memory.
    explicit HeadlessPlatform(const HeadlessDef& def = {}, std::unique_ptr<engine::PrefStore> prefs = nullptr);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    engine::Engine& GetEngine() { return *engine_; }
    engine::PrefStore& Prefs() { return *prefs_; }
    base::Log& GetLog() { return log_; }
    // The device services the scripts reach through Engine::Platform(), recording every call.
    HeadlessServices& Services() { return services_; }
    const base::LogCapture& LogLines() const { return capture_; }
    float FrameTime() const { return def_.frameTime; }
    int64_t FramesRun() const { return framesRun_; }

    // Builds the named scene at once; false (with a log line) when no scene has that name.
    bool Start(std::string_view sceneName);
    void RunFrame();
    void RunFrames(int count);
    // Runs whole frames until at least this many seconds have passed.
    void RunSeconds(float seconds);
    // Runs frames until the condition holds after a frame; false when it still fails after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Scripted input, taking effect in the next frame.
    void SetKey(engine::Key key, bool held) { engine_->Input().SetKey(key, held); }
    // Down for the next frame, up again after it.
    void TapKey(engine::Key key);
    void SetAccelerometer(base::Vector3 acceleration) { engine_->Input().SetAccelerometer(acceleration); }
    void PointerDown(base::Vector2 position, int pointerId = 0);
    void PointerMove(base::Vector2 position, int pointerId = 0);
    void PointerUp(base::Vector2 position, int pointerId = 0);
    // Presses in one frame and releases in the next, at the same spot.
    void Click(base::Vector2 position, int pointerId = 0);
    // Changes the screen size and lays the active scene's UI out again.
    void Resize(engine::Screen screen);

private:
    HeadlessDef def_;
    base::Log log_;
    base::LogCapture capture_{log_};
    std::unique_ptr<engine::PrefStore> prefs_;
    HeadlessServices services_;
    std::unique_ptr<engine::Engine> engine_;
    int64_t framesRun_ = 0;
};

}  // namespace kite::platform
