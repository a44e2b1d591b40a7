/*
 * Calls each sound's maker in a fixed order: five signal and music clips, then 4 x 4 footsteps, 21
 * in all.
 */
#include "content/sound/sound_catalogue.h"

#include "content/sound/footstep_sounds.h"
#include "content/sound/ground_sound.h"
#include "content/sound/menu_music.h"
#include "content/sound/signal_sounds.h"

namespace kite::content {

std::vector<PcmSound> AllSounds() {
    std::vector<PcmSound> all;
    all.push_back(CountdownBeeps());
    all.push_back(StartSignal());
    all.push_back(PunchBeep());
    all.push_back(FinishChime());
    all.push_back(MenuMusic());
    for (int g = 0; g < groundSoundCount; ++g) {
        for (int v = 0; v < footstepVariants; ++v) {
            // The cast needs GroundSound to run from 0 to groundSoundCount - 1 without gaps.
            all.push_back(Footstep(static_cast<GroundSound>(g), v));
        }
    }
    return all;
}

}  // namespace kite::content
