// The game's configuration values, each with its default, in one place: the advertising account, the online
// leaderboards, the web addresses the game opens or links to, and the ids of the consent dialog's controls.
// A release build replaces the placeholder defaults here; nothing else in the code spells these values.
#pragma once

#include <array>
#include <string_view>

namespace kite::game::config {

// The advertising account. The defaults have the shape of the network's ids but belong to no account, so they
// serve no adverts.
inline constexpr std::string_view appId = "ca-app-pub-0000000000000000~0000000000";
inline constexpr std::string_view adUnitId = "ca-app-pub-0000000000000000/0000000000";

// The tutorial video that the video button opens.
inline constexpr std::string_view tutorialVideoUrl = "https://kite-orienteering.example/tutorial";

// The privacy policies the consent dialog links to: the game's own and those of the two advertising providers.
inline constexpr std::string_view privacyPolicyUrl = "https://kite-orienteering.example/privacy";
inline constexpr std::string_view adNetworkPrivacyUrl = "https://ad-network.example/privacy";
inline constexpr std::string_view adMediationPrivacyUrl = "https://ad-mediation.example/privacy";
// What the dialog's links to the two providers' policies say they are.
inline constexpr std::string_view adNetworkPolicyName = "Ad network privacy policy";
inline constexpr std::string_view adMediationPolicyName = "Ad mediation privacy policy";

// The ids of the consent dialog's advertising toggle and accept button; the dialog's builder and its completion
// handlers must agree on them.
inline constexpr std::string_view AdsToggleId = "ads";
inline constexpr std::string_view AcceptButtonId = "accept";

// The online leaderboards: one row per course that has boards, one id per runner level (beginner, amateur,
// elite). By default each id is the board's own name; the game-services account gives the real ids.
inline constexpr int leaderboardRows = 13;
inline constexpr int leaderboardLevels = 3;
using LeaderboardRow = std::array<std::string_view, leaderboardLevels>;
const std::array<LeaderboardRow, leaderboardRows>& LeaderboardIds();

}  // namespace kite::game::config
