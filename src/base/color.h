// A linear RGBA colour with float components, normally 0..1.
#pragma once

namespace kite::base {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // From 8-bit channels, each divided by 255; channels outside 0..255 are clamped into it.
    static constexpr Color FromRgb8(int r, int g, int b, int a = 255) {
        return {Channel8(r), Channel8(g), Channel8(b), Channel8(a)};
    }

    // Interpolates every channel, alpha included, with t clamped to 0..1.
    static Color Lerp(Color a, Color b, float t);

    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Exact comparison of the channels.
    bool operator==(const Color&) const = default;

private:
    static constexpr float Channel8(int value) {
        const int clamped = value < 0 ? 0 : (value > 255 ? 255 : value);
        return static_cast<float>(clamped) / 255.0f;
    }
};

}  // namespace kite::base
