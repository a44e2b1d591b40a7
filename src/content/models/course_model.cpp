#include "content/models/course_model.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/models/model_builder.h"

namespace kite::content {

namespace {

constexpr base::Color white = base::Color::FromRgb8(245, 245, 240).WithAlpha(CourseModel::clothAlpha);
constexpr base::Color standGrey = base::Color::FromRgb8(90, 90, 95);
constexpr base::Color punchRed = base::Color::FromRgb8(200, 40, 30);

// A prism hanging from its top edge: three square faces, each split corner to corner, the upper triangle white
// and the lower orange, as the flags are sewn. centre is the middle of the top of the prism.
void AddFlag(ModelBuilder& builder, base::Vector3 top, float side) {
    const float radius = side / std::sqrt(3.0f);
    std::array<base::Vector3, 3> corners;
    for (size_t k = 0; k < corners.size(); ++k) {
        const float angle = std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(k) / 3.0f);
        corners[k] = {std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    }
    const base::Vector3 down{0.0f, -side, 0.0f};
    for (size_t k = 0; k < corners.size(); ++k) {
        const base::Vector3 a = top + corners[k];
        const base::Vector3 b = top + corners[(k + 1) % corners.size()];
        // Both sides of each face, so the inside is seen under the hem as well.
        builder.AddTriangle(a, b, a + down, white);
        builder.AddTriangle(b, b + down, a + down, CourseModel::flagOrange);
        builder.AddTriangle(b, a, a + down, white);
        builder.AddTriangle(b + down, b, a + down, CourseModel::flagOrange);
    }
}

}  // namespace

base::Mesh CourseModel::ControlFlag() {
    ModelBuilder builder;
    // A steel stake with a crossbar at the top the flag hangs from, the punch unit clipped on at hand height.
    builder.AddCylinder({}, 0.012f, 0.012f, 1.05f, 6, standGrey);
    builder.AddBox({0.0f, 1.04f, 0.0f}, {0.2f, 0.01f, 0.01f}, standGrey);
    AddFlag(builder, {0.0f, 1.03f, 0.0f}, 0.3f);
    builder.AddBox({0.0f, 0.72f, -0.04f}, {0.045f, 0.07f, 0.025f}, punchRed);
    builder.AddBox({0.0f, 0.74f, -0.066f}, {0.03f, 0.03f, 0.003f}, base::Color::FromRgb8(30, 30, 30));
    return builder.Take();
}

base::Mesh CourseModel::Start() {
    ModelBuilder builder;
    // Two poles carrying a banner with the start's triangle on both sides, over a flag like the controls'.
    for (const float x : {-0.9f, 0.9f}) {
        builder.AddCylinder({x, 0.0f, 0.0f}, 0.025f, 0.025f, 2.2f, 6, standGrey);
    }
    builder.AddBox({0.0f, 1.75f, 0.0f}, {0.9f, 0.4f, 0.01f}, white);
    for (const float z : {-0.012f, 0.012f}) {
        builder.AddTriangle({-0.35f, 1.45f, z}, {0.0f, 2.05f, z}, {0.35f, 1.45f, z}, CourseModel::flagOrange);
        builder.AddTriangle({-0.35f, 1.45f, z}, {0.35f, 1.45f, z}, {0.0f, 2.05f, z}, CourseModel::flagOrange);
    }
    AddFlag(builder, {1.2f, 1.03f, 0.0f}, 0.3f);
    builder.AddCylinder({1.2f, 0.0f, 0.0f}, 0.012f, 0.012f, 1.05f, 6, standGrey);
    return builder.Take();
}

base::Mesh CourseModel::Finish() {
    ModelBuilder builder;
    // Taped posts narrowing towards the line, and a banner over it striped orange and white.
    constexpr int posts = 5;
    for (int k = 0; k < posts; ++k) {
        const float z = -2.0f * static_cast<float>(k);
        const float halfWidth = 1.5f + 0.9f * static_cast<float>(k);
        for (const float side : {-1.0f, 1.0f}) {
            builder.AddCylinder({side * halfWidth, 0.0f, z}, 0.03f, 0.03f, 1.1f, 5, white);
            if (k + 1 < posts) {
                const float nextWidth = 1.5f + 0.9f * static_cast<float>(k + 1);
                const base::Vector3 a{side * halfWidth, 0.95f, z};
                const base::Vector3 b{side * nextWidth, 0.95f, z - 2.0f};
                const base::Vector3 lift{0.0f, 0.06f, 0.0f};
                builder.AddQuad(a, b, b + lift, a + lift, CourseModel::flagOrange);
                builder.AddQuad(a, a + lift, b + lift, b, CourseModel::flagOrange);
            }
        }
    }
    for (const float x : {-1.6f, 1.6f}) {
        builder.AddCylinder({x, 0.0f, 0.0f}, 0.04f, 0.04f, 2.6f, 6, standGrey);
    }
    constexpr int stripes = 8;
    for (int s = 0; s < stripes; ++s) {
        const float x0 = -1.6f + 3.2f * static_cast<float>(s) / stripes;
        const float x1 = -1.6f + 3.2f * static_cast<float>(s + 1) / stripes;
        builder.AddBox({(x0 + x1) * 0.5f, 2.3f, 0.0f}, {(x1 - x0) * 0.5f, 0.3f, 0.015f},
                       s % 2 == 0 ? CourseModel::flagOrange : white);
    }
    return builder.Take();
}

}  // namespace kite::content
