// Numbers the run scenes give the runner controllers.
#pragma once

namespace kite::game {

// The runner's full speed on open forest, metres per second. Chosen against the courses as the route planner runs
// them: with near-perfect running on the highest runner level every numbered distance takes between six and nine and
// a half minutes and every beginner course three to seven, so a time under ten minutes has to be run for.
inline constexpr float runnerSpeed = 4.1f;

}  // namespace kite::game
