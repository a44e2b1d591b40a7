/*
 * Holds the three shader programs and draws meshes and the sky with them, counting draw calls and
 * triangles as it goes. Create builds everything or returns nullptr, so the drawing methods use
 * the shaders without checking them. Each draw sets its own program, uniforms, blending and depth
 * state and relies on nothing from the draw before. Colours are premultiplied by alpha from the
 * vertices through to the blend, and both mesh shaders share one vertex shader and its attribute
 * locations.
 */
#include "engine/render/gles3/pipeline.h"

#include <glm/gtc/type_ptr.hpp>

namespace kite::engine::gles3 {

namespace {

// The normal goes through the upper 3x3 of the model matrix, which keeps it perpendicular to the
// surface under rotation and uniform scale; its length may change, so the lit shader normalizes it
// again.
constexpr const char* meshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_normal = mat3(u_model) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* unlitFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color * u_color;
}
)";

// The sun direction points away from the sun, hence the minus: a sun shining straight down, (0,
// -1, 0), on an upward normal gives the full factor of 1. Light scales only the colour and leaves
// alpha as it was.
constexpr const char* litFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientColor;
out vec4 o_color;
void main() {
    vec3 normal = normalize(v_normal);
    vec3 light = u_ambientColor + u_sunColor * max(dot(normal, -u_sunDirection), 0.0);
    vec4 surface = texture(u_texture, v_uv) * v_color * u_color;
    o_color = vec4(surface.rgb * light, surface.a);
}
)";

// The depth lies just short of the far plane, so the sky passes against a cleared depth of 1 but
// loses to nearer geometry already drawn.
constexpr const char* skyVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
out vec2 v_ndc;
void main() {
    v_ndc = a_position.xy;
    gl_Position = vec4(a_position.xy, 0.999999, 1.0);
}
)";

// Each pixel is taken back to the world at the near and far planes; their difference is the view
// ray, free of the camera's position. The square root makes the colour change fastest near the
// horizon: a ray with y = 0.25 is already halfway to the zenith colour.
constexpr const char* skyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec4 o_color;
void main() {
    vec4 nearPoint = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = ray.y >= 0.0 ? mix(u_horizon, u_zenith, sqrt(ray.y)) : mix(u_horizon, u_ground, sqrt(-ray.y));
    o_color = vec4(color, 1.0);
}
)";

glm::vec4 Premultiplied(base::Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

glm::vec3 Rgb(base::Color color) {
    return {color.r, color.g, color.b};
}

// Sets every state it depends on in both branches, since the previous draw may have left the
// opposite. Blended surfaces are tested against depth but do not write it, so they don't hide what
// is drawn behind them later.
void ApplyBlend(const Material& material) {
    if (material.blend == BlendMode::Premultiplied) {
        glEnable(GL_BLEND);
        // The source factor is one because the colour already carries its alpha; GL_SRC_ALPHA here
        // would apply it twice and darken soft edges.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (material.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(material.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
}

}  // namespace

std::unique_ptr<Pipeline> Pipeline::Create(base::Log& log) {
    std::unique_ptr<Pipeline> pipeline(new Pipeline());
    pipeline->unlit_ = Shader::Create("unlit", meshVertexShader, unlitFragmentShader, log);
    pipeline->lit_ = Shader::Create("lit", meshVertexShader, litFragmentShader, log);
    pipeline->sky_ = Shader::Create("sky", skyVertexShader, skyFragmentShader, log);
    // Checked after all three have been tried, so one run can report every shader that fails.
    if (pipeline->unlit_ == nullptr || pipeline->lit_ == nullptr || pipeline->sky_ == nullptr) {
        return nullptr;
    }
    pipeline->white_ = Texture::White();
    // One triangle that covers the whole viewport.
    MeshData triangle;
    // Reaching out to 3 makes the long edge follow x + y = 2, which just touches the screen's top
    // right corner (1, 1); the rest is clipped away.
    for (const base::Vector3 corner :
         {base::Vector3{-1.0f, -1.0f, 0.0f}, base::Vector3{3.0f, -1.0f, 0.0f}, base::Vector3{-1.0f, 3.0f, 0.0f}}) {
        Vertex vertex;
        vertex.position = corner;
        triangle.vertices.push_back(vertex);
    }
    triangle.indices = {0, 1, 2};
    pipeline->skyTriangle_ = std::make_unique<Mesh>(MeshUsage::Static);
    pipeline->skyTriangle_->Upload(triangle);
    return pipeline;
}

Pipeline::~Pipeline() = default;

void Pipeline::Draw(const Mesh& mesh, const Material& material, const glm::mat4& model, const glm::mat4& viewProjection,
                    int first, int count) {
    if (count <= 0) {
        return;
    }
    const Shader& shader = material.shading == ShadingModel::Lit ? *lit_ : *unlit_;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(shader.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // White at alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5). A product of premultiplied colours is
    // premultiplied too, so the shader can simply multiply.
    const glm::vec4 color = Premultiplied(material.color);
    glUniform4f(shader.Uniform("u_color"), color.r, color.g, color.b, color.a);
    if (material.shading == ShadingModel::Lit) {
        // The shader uses the direction as it comes, so its length would scale the sunlight; a
        // zero vector can't be normalized and must not be set.
        const glm::vec3 sun =
            glm::normalize(glm::vec3(lighting_.sunDirection.x, lighting_.sunDirection.y, lighting_.sunDirection.z));
        glUniform3f(shader.Uniform("u_sunDirection"), sun.x, sun.y, sun.z);
        const glm::vec3 sunColor = Rgb(lighting_.sunColor);
        glUniform3f(shader.Uniform("u_sunColor"), sunColor.r, sunColor.g, sunColor.b);
        const glm::vec3 ambient = Rgb(lighting_.ambientColor);
        glUniform3f(shader.Uniform("u_ambientColor"), ambient.r, ambient.g, ambient.b);
    }
    // The sampler reads unit 0, the same unit the texture is bound to next.
    glUniform1i(shader.Uniform("u_texture"), 0);
    (material.texture != nullptr ? *material.texture : *white_).Bind(0);
    ApplyBlend(material);
    mesh.Draw(first, count);
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

void Pipeline::DrawSky(const SkyColors& colors, const glm::mat4& inverseViewProjection) {
    sky_->Use();
    glUniformMatrix4fv(sky_->Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    const glm::vec3 zenith = Rgb(colors.zenith);
    const glm::vec3 horizon = Rgb(colors.horizon);
    const glm::vec3 ground = Rgb(colors.ground);
    glUniform3f(sky_->Uniform("u_zenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(sky_->Uniform("u_horizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(sky_->Uniform("u_ground"), ground.r, ground.g, ground.b);
    // Behind everything: drawn at the far plane, where any later geometry wins the depth test.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth writes stay off, so the sky leaves the depth buffer as the world made it.
    glDepthMask(GL_FALSE);
    skyTriangle_->Draw();
    ++stats_.drawCalls;
    ++stats_.triangles;
}

}  // namespace kite::engine::gles3
