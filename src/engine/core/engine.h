// The engine context: the services behaviours reach through their object, and the frame loop.
#pragma once

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/screen.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/fixed_stepper.h"
#include "engine/time/frame_clock.h"
#include "engine/time/routine.h"
#include "engine/ui/pointer_dispatcher.h"

namespace kite::engine {

class AudioOutput;
class ConsentDialogs;
class ContentService;
class InterstitialAds;
class LocalClock;
class PlatformServices;
class PrefStore;
class Renderer;
class Resources;
class RunHistory;

struct EngineDef {
    FrameClockDef clock;
    FixedStepperDef physics;
    InputStateDef input;
    Screen screen;
    // Makes each scene's physics world: the platform hands over the back end it links.
    PhysicsWorldFactory physicsBackEnd = nullptr;
};

class Engine final {
public:
    Engine(base::Log& log, PrefStore& prefs, const EngineDef& def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    base::Log& GetLog() const { return *log_; }
    PrefStore& Prefs() const { return *prefs_; }
    InputState& Input() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    const FrameClock& Clock() const { return clock_; }
    const FixedStepper& Stepper() const { return stepper_; }
    RoutineRunner& Routines() { return routines_; }
    const Screen& GetScreen() const { return screen_; }
    PhysicsWorldFactory PhysicsBackEnd() const { return physicsBackEnd_; }
    // A new screen size lays the active scene's UI out again.
    void SetScreen(Screen screen);

    // Draws each frame after the scripts have run; none in headless runs.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    // Where audio sources are heard; none in headless runs.
    AudioOutput* Audio() const { return audio_; }
    void SetAudioOutput(AudioOutput* audio) { audio_ = audio; }
    // Pictures by resource path; none until the platform or a test provides them.
    Resources* GetResources() const { return resources_; }
    void SetResources(Resources* resources) { resources_ = resources; }
    // The device's services (web addresses, quitting, sleep, orientation); every platform sets them.
    PlatformServices& Platform() const {
        KITE_ASSERT(platform_ != nullptr);
        return *platform_;
    }
    void SetPlatform(PlatformServices* platform) { platform_ = platform; }
    // The device services behind adverts and the consent dialog, installed before the start scene. Each may be
    // missing, which switches its part of the game off: no SDK, no adverts; no clock, no advert shown; no consent
    // component, no consent dialog.
    InterstitialAds* Ads() const { return ads_; }
    void SetAds(InterstitialAds* ads) { ads_ = ads; }
    ConsentDialogs* Consent() const { return consent_; }
    void SetConsent(ConsentDialogs* consent) { consent_ = consent; }
    const LocalClock* DeviceClock() const { return deviceClock_; }
    void SetDeviceClock(const LocalClock* clock) { deviceClock_ = clock; }
    // The game's generated content, installed by the app before the first scene that uses it and kept past the
    // last; none until then.
    ContentService* Content() const { return content_; }
    void SetContent(ContentService* content) { content_ = content; }
    // Where finished runs are kept; none when the game keeps no history (no data directory, a file that cannot be
    // opened).
    RunHistory* History() const { return history_; }
    void SetHistory(RunHistory* history) { history_ = history; }

    // Runs one frame of the active scene in the order documented in engine/scene/behaviour.h.
    void RunFrame(float rawDeltaTime);

    ObjectId NextObjectId() { return nextObjectId_++; }

private:
    base::Log* log_ = nullptr;
    PrefStore* prefs_ = nullptr;
    Renderer* renderer_ = nullptr;
    AudioOutput* audio_ = nullptr;
    Resources* resources_ = nullptr;
    PlatformServices* platform_ = nullptr;
    InterstitialAds* ads_ = nullptr;
    ConsentDialogs* consent_ = nullptr;
    const LocalClock* deviceClock_ = nullptr;
    ContentService* content_ = nullptr;
    RunHistory* history_ = nullptr;
    FrameClock clock_;
    FixedStepper stepper_;
    InputState input_;
    RoutineRunner routines_;
    PointerDispatcher pointers_;
    SceneManager scenes_;
    Screen screen_;
    PhysicsWorldFactory physicsBackEnd_ = nullptr;
    ObjectId nextObjectId_ = 1;
};

}  // namespace kite::engine
