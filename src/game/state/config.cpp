/*
 * Keeps the table of leaderboard ids and hands it out by reference, with rows ordered by map and
 * then distance.
 */
#include "game/state/config.h"

namespace kite::game::config {

namespace {

// Row positions are not course numbers, because the beginner courses of "Three swamps" and "Three
// hills" and all of "Riverside" have no boards. Courses 0 to 3 sit at their own number, 5 to 8 one
// row earlier and 10 to 14 two rows earlier, so course 10 is row 8. The columns follow the runner
// levels. The ids are spelled out because the first row does not follow the pattern of the others.
// A row left out would still compile and leave empty ids at the end.
constexpr std::array<LeaderboardRow, leaderboardRows> leaderboardIds = {{
    {"leaderboard_study_map_for_beginer", "leaderboard_study_map_distance_for_beginner_amater",
     "leaderboard_study_map_distance_for_beginner_elite"},
    {"leaderboard_study_map_distance_1_beginner", "leaderboard_study_map_distance_1_amater",
     "leaderboard_study_map_distance_1_elite"},
    {"leaderboard_study_map_distance_2_beginner", "leaderboard_study_map_distance_2_amater",
     "leaderboard_study_map_distance_2_elite"},
    {"leaderboard_study_map_distance_3_beginner", "leaderboard_study_map_distance_3_amater",
     "leaderboard_study_map_distance_3_elite"},
    {"leaderboard_three_swamps_distance_1_beginner", "leaderboard_three_swamps_distance_1_amater",
     "leaderboard_three_swamps_distance_1_elite"},
    {"leaderboard_three_swamps_distance_2_beginner", "leaderboard_three_swamps_distance_2_amater",
     "leaderboard_three_swamps_distance_2_elite"},
    {"leaderboard_three_swamps_distance_3_beginner", "leaderboard_three_swamps_distance_3_amater",
     "leaderboard_three_swamps_distance_3_elite"},
    {"leaderboard_three_swamps_distance_4_beginner", "leaderboard_three_swamps_distance_4_amater",
     "leaderboard_three_swamps_distance_4_elite"},
    {"leaderboard_three_hills_distance_1_beginner", "leaderboard_three_hills_distance_1_amater",
     "leaderboard_three_hills_distance_1_elite"},
    {"leaderboard_three_hills_distance_2_beginner", "leaderboard_three_hills_distance_2_amater",
     "leaderboard_three_hills_distance_2_elite"},
    {"leaderboard_three_hills_distance_3_beginner", "leaderboard_three_hills_distance_3_amater",
     "leaderboard_three_hills_distance_3_elite"},
    {"leaderboard_three_hills_distance_4_beginner", "leaderboard_three_hills_distance_4_amater",
     "leaderboard_three_hills_distance_4_elite"},
    {"leaderboard_three_hills_distance_5_beginner", "leaderboard_three_hills_distance_5_amater",
     "leaderboard_three_hills_distance_5_elite"},
}};

}  // namespace

const std::array<LeaderboardRow, leaderboardRows>& LeaderboardIds() {
    return leaderboardIds;
}

}  // namespace kite::game::config
