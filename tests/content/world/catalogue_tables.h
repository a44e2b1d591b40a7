// The course catalogue's positions and symbol lists that the worlds must honour, as the catalogue gives them; kept
// here apart from the world descriptions so the tests check the worlds against the catalogue, not against themselves.
#pragma once

#include <string>
#include <vector>

#include "base/vector3.h"

namespace kite::content::catalogue {

// Entries: 0 start, 1 its rotation, 2 finish, 3 its rotation, 4 runner, 5 its rotation, then the controls, and last
// the finish once more.
inline const std::vector<base::Vector3> dist0 = {
    {137.1627f, 13.3f, 147.4848f}, {0.0f, 0.0f, 0.0f},       {144.2f, 10.7f, 66.8f},       {0.0f, 71.0f, 0.0f},
    {137.0f, 11.6f, 141.9f},       {0.0f, 0.0f, 0.0f},       {86.38199f, 9.65f, 239.071f}, {277.715f, 12.2f, 370.9f},
    {469.5f, 10.0f, 266.2f},       {463.94f, 10.3f, 132.9f}, {322.7f, 6.7f, 144.7646f},    {144.2f, 11.2f, 66.8f},
};
inline const std::vector<int> znaks1_0 = {20, 1, 20, 2, 20, 0};

inline const std::vector<base::Vector3> dist1 = {
    {135.8f, 13.0f, 105.0f},   {0.0f, 0.0f, 0.0f},       {302.6f, 10.12f, 123.6f},  {0.0f, 0.0f, 0.0f},
    {135.917f, 10.5f, 100.2f}, {0.0f, 0.0f, 0.0f},       {35.14f, 9.52f, 115.7f},   {55.365f, 9.88f, 205.0f},
    {176.8f, 10.3f, 241.18f},  {43.9f, 14.4f, 377.5f},   {159.0f, 13.0f, 326.3f},   {278.2f, 12.32f, 371.2f},
    {443.1f, 10.05f, 236.2f},  {430.96f, 6.11f, 68.46f}, {388.44f, 8.72f, 163.49f}, {227.5f, 9.9f, 152.82f},
    {302.6f, 10.12f, 123.6f},
};
inline const std::vector<int> znaks1_1 = {1, 10, 5, 1, 2, 1, 10, 1, 4, 10, 0};

// The symbol trainer's viewpoints; the card at entry n shows symbol n + 1.
inline const std::vector<base::Vector3> demo = {
    {250.0f, 4.0f, 340.0f},  {450.0f, 4.0f, 240.0f}, {50.0f, 17.1f, 431.0f}, {250.0f, 4.0f, 240.0f},
    {250.0f, 6.0f, 440.0f},  {50.0f, 8.0f, 240.0f},  {150.0f, 4.0f, 345.0f}, {147.0f, 4.0f, 245.0f},
    {150.0f, 4.0f, 140.0f},  {50.0f, 14.0f, 340.0f}, {350.0f, 4.0f, 445.0f}, {350.0f, 4.0f, 240.0f},
    {150.0f, 13.5f, 445.0f}, {456.0f, 4.0f, 440.0f}, {444.0f, 4.0f, 350.0f}, {346.5f, 4.0f, 344.0f},
    {350.0f, 4.0f, 145.0f},  {54.28f, 4.0f, 145.6f}, {54.28f, 4.0f, 45.0f},  {255.0f, 4.0f, 140.0f},
    {450.0f, 4.0f, 145.0f},
};

struct MapSymbols {
    std::string map;
    // Every symbol list of the map's courses.
    std::vector<std::vector<int>> lists;
};

inline const std::vector<MapSymbols> symbolLists = {
    {"Study map",
     {{20, 1, 20, 2, 20, 0},
      {1, 10, 5, 1, 2, 1, 10, 1, 4, 10, 0},
      {10, 1, 6, 10, 2, 1, 1, 1, 10, 2, 0},
      {1, 10, 10, 1, 2, 10, 1, 21, 16, 10, 0}}},
    {"Three swamps",
     {{11, 1, 21, 20, 20, 0},
      {1, 10, 21, 10, 21, 10, 2, 1, 3, 10, 0},
      {10, 21, 10, 21, 10, 10, 13, 5, 10, 4, 0},
      {10, 1, 13, 1, 10, 1, 21, 5, 1, 10, 0},
      {1, 21, 21, 10, 10, 1, 10, 4, 1, 1, 0}}},
    {"Three hills",
     {{17, 10, 20, 6, 6, 0},
      {10, 10, 10, 10, 1, 21, 10, 10, 1, 10, 0},
      {10, 13, 17, 10, 17, 10, 10, 10, 10, 21, 0},
      {10, 1, 10, 21, 1, 6, 10, 10, 21, 21, 0},
      {10, 4, 1, 1, 10, 10, 10, 10, 10, 1, 0},
      {21, 10, 10, 21, 10, 21, 1, 17, 13, 10, 0}}},
    {"Riverside",
     {{20, 20, 5, 20, 21, 0},
      {10, 10, 10, 10, 1, 21, 10, 10, 1, 10, 0},
      {10, 13, 17, 10, 17, 10, 10, 10, 10, 2, 0},
      {10, 1, 10, 21, 1, 6, 10, 10, 2, 2, 0},
      {10, 4, 1, 1, 10, 10, 10, 10, 10, 1, 0},
      {21, 10, 10, 2, 10, 21, 1, 17, 13, 10, 0}}},
};

struct MapBounds {
    std::string map;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

// The box all of a map's catalogue positions lie in.
inline const std::vector<MapBounds> bounds = {
    {"Study map", 24.81f, 469.5f, 6.11f, 14.57f, 66.8f, 377.5f},
    {"Three swamps", 39.4f, 460.55f, 1.0f, 16.0f, 25.17f, 444.4f},
    {"Three hills", 13.8f, 479.44f, 0.6f, 17.0f, 21.48f, 473.4f},
    {"Riverside", 59.08f, 886.45f, 11.49f, 34.69f, 42.2f, 916.79f},
};

}  // namespace kite::content::catalogue
