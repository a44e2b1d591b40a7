/*
 * Builds GPU meshes from a landscape once, then picks and draws what the camera can see of them
 * each frame with a single shader. Draw and HasWorld refresh the lists of objects through
 * FindModels, and Draw calls Prepare only when the active landscape is not the one already built.
 * Prepare fills the chunks with ground, one-off geometry and placements, all ground meshes
 * borrowing the index ranges made by BuildSharedIndices. Draw sets the uniforms, culls into
 * visible_ and the batches of each kind, issues the calls, and ends with DrawShownModels, which
 * relies on the shader and uniforms still being set.
 */
#include "engine/render/gles3/world_pass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shown_model.h"

namespace kite::engine::gles3 {

namespace {

// Stretches, turns about y and moves each vertex by its placement before u_model applies. A yaw of
// a quarter turn gives c = 0 and s = 1, so a point at (1, 0, 0) goes to (0, 0, -1). The normal is
// divided by the scale, not multiplied, so that it stays upright to a stretched surface; no scale
// component may be zero. Locations 4 and 5 come from the instance buffer or from the constants of
// SetUnplaced.
constexpr const char* worldVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_place;
layout(location = 5) in vec3 a_scale;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
void main() {
    float c = cos(a_place.w);
    float s = sin(a_place.w);
    vec3 p = a_position * a_scale;
    p = vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c) + a_place.xyz;
    vec3 n = a_normal / a_scale;
    n = vec3(n.x * c + n.z * s, n.y, -n.x * s + n.z * c);
    vec4 world = u_model * vec4(p, 1.0);
    v_world = world.xyz;
    v_normal = mat3(u_model) * n;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// The ambient share runs from half for a normal pointing straight down to full for one pointing
// up. The sun's direction points away from the sun, hence the minus before the dot product. Haze
// grows with the square of the distance, so near things stay clear. Vertex alpha only steers the
// light: the output alpha is 1.
constexpr const char* worldFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientColor;
uniform vec3 u_fogColor;
uniform vec3 u_cameraPosition;
uniform float u_fogDensity;
out vec4 o_color;
void main() {
    vec3 normal = normalize(v_normal);
    vec3 away = v_world - u_cameraPosition;
    // Thin things (banners, leaves, rails) are seen from both sides and lit on the side that faces the eye.
    normal = dot(normal, away) > 0.0 ? -normal : normal;
    float sun = max(dot(normal, -u_sunDirection), 0.0);
    vec3 light = u_ambientColor * (0.75 + 0.25 * normal.y) + u_sunColor * sun;
    // Alpha below 1 marks bright cloth, lit by the whole sky: out of the sun it keeps most of the light it would
    // have facing the sun.
    light = max(light, (u_ambientColor + u_sunColor) * (1.0 - v_color.a));
    vec3 color = v_color.rgb * light;
    float haze = 1.0 - exp(-dot(away, away) * u_fogDensity);
    o_color = vec4(mix(color, u_fogColor, haze), 1.0);
}
)";

// The haze hides nine tenths of a colour at the visibility distance, and all but a trace at the draw distance.
constexpr float hazeAtVisibility = 2.3f;
constexpr float drawRangeOverVisibility = 1.6f;
// Trees and buildings rise above the ground's own bounds.
constexpr float tallestThing = 40.0f;
// Skirts hang this far below a chunk's edge to hide cracks between levels.
constexpr float skirtDepth = 3.0f;
// Ground distance where each level of detail gives way to the next.
constexpr std::array<float, WorldPass::levelCount - 1> levelDistances{48.0f, 110.0f, 220.0f};

// 32 cells need 33 samples a side; neighbouring chunks both hold the samples of the edge they
// share.
constexpr int chunkSamples = WorldPass::chunkSize + 1;
constexpr int gridVertices = chunkSamples * chunkSamples;
// The 33 * 33 = 1089 grid vertices come first, then four skirt rows of 33, 1221 in all.
// BuildSharedIndices and Prepare both count on this order.
constexpr int chunkVertices = gridVertices + 4 * chunkSamples;

// Packs a vertex into bytes. The normal is brought to unit length first, as the bytes can hold
// only -1 to 1; the colour's alpha is kept because the fragment shader reads it as a lighting
// mark.
WorldVertex ToVertex(const base::MeshVertex& vertex) {
    WorldVertex out;
    out.position[0] = vertex.position.x;
    out.position[1] = vertex.position.y;
    out.position[2] = vertex.position.z;
    const base::Vector3 normal = vertex.normal.Normalized();
    const auto signedByte = [](float v) {
        // The clamp keeps the result within -127 to 127 even if rounding leaves a component
        // slightly above 1. A component of 0.5 becomes 63.5 and rounds to 64.
        return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
    };
    out.normal[0] = signedByte(normal.x);
    out.normal[1] = signedByte(normal.y);
    out.normal[2] = signedByte(normal.z);
    // Without the clamp a bright channel of 1.2 would give 306, which wraps to 50 in a byte and
    // turns dark.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out.color[0] = byte(vertex.color.r);
    out.color[1] = byte(vertex.color.g);
    out.color[2] = byte(vertex.color.b);
    out.color[3] = byte(vertex.color.a);
    return out;
}

// Makes a mesh with vertices and indices of its own. An empty source gives a mesh with an index
// count of zero, which Draw tests for before it draws a batch.
std::unique_ptr<WorldMesh> Upload(const base::Mesh& mesh, bool instanced) {
    auto gpu = std::make_unique<WorldMesh>(instanced);
    std::vector<WorldVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const base::MeshVertex& vertex : mesh.vertices) {
        vertices.push_back(ToVertex(vertex));
    }
    gpu->UploadVertices(vertices);
    gpu->UploadIndices(mesh.indices);
    return gpu;
}

// The six planes of the view volume, each (normal, offset) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm indexes a matrix by column and then row, so each row has to be gathered across the four
    // columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is in view when -w <= x <= w, and likewise for y and z. Row 3 plus row 0 is
    // therefore x + w, positive inside the left plane, and row 3 minus row 0 is w - x for the
    // right one. The planes are not scaled to unit normals, so only the sign of a result has
    // meaning, not its size.
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// Rejects a box only when it lies wholly behind one plane. A box outside near a corner of the view
// can still pass, which costs a needless draw but never loses a visible chunk.
bool BoxVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 lo, glm::vec3 hi) {
    for (const glm::vec4& plane : planes) {
        // The corner furthest along the plane's normal: if even this one is behind the plane, the
        // other seven are too. A normal of (1, 0, -1) picks hi.x, hi.y and lo.z.
        const glm::vec3 far(plane.x >= 0.0f ? hi.x : lo.x, plane.y >= 0.0f ? hi.y : lo.y,
                            plane.z >= 0.0f ? hi.z : lo.z);
        if (plane.x * far.x + plane.y * far.y + plane.z * far.z + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

// Distance on the ground plane from the eye to the nearest point of the box, zero when the eye is
// above or below it. For a box from 0 to 32 on both axes and an eye at x = -3, z = 36, dx is 3, dz
// is 4 and the result is 5.
float GroundDistance(glm::vec3 eye, glm::vec3 lo, glm::vec3 hi) {
    const float dx = std::max({lo.x - eye.x, 0.0f, eye.x - hi.x});
    const float dz = std::max({lo.z - eye.z, 0.0f, eye.z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}

// The columns are the object's axes, scaled and then rotated, followed by its position, which
// saves building and multiplying three matrices.
glm::mat4 ModelMatrix(const Transform& transform) {
    const base::Quaternion rotation = transform.Rotation();
    const base::Vector3 scale = transform.LossyScale();
    const base::Vector3 x = rotation * base::Vector3{scale.x, 0.0f, 0.0f};
    const base::Vector3 y = rotation * base::Vector3{0.0f, scale.y, 0.0f};
    const base::Vector3 z = rotation * base::Vector3{0.0f, 0.0f, scale.z};
    const base::Vector3 p = transform.Position();
    return glm::mat4(glm::vec4(x.x, x.y, x.z, 0.0f), glm::vec4(y.x, y.y, y.z, 0.0f), glm::vec4(z.x, z.y, z.z, 0.0f),
                     glm::vec4(p.x, p.y, p.z, 1.0f));
}

// Attributes without an enabled array read these context-wide values. GL starts them at (0, 0, 0,
// 1), which the vertex shader would take for a yaw of one radian and a scale of zero, shrinking
// the mesh to a point.
void SetUnplaced() {
    // Meshes without placements stand where their vertices say.
    glVertexAttrib4f(4, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib3f(5, 1.0f, 1.0f, 1.0f);
}

}  // namespace

std::unique_ptr<WorldPass> WorldPass::Create(base::Log& log) {
    std::unique_ptr<Shader> shader = Shader::Create("world", worldVertexShader, worldFragmentShader, log);
    if (shader == nullptr) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<WorldPass>(new WorldPass(std::move(shader)));
}

WorldPass::~WorldPass() = default;

// Rebuilds both lists only when the structure version differs from the last one seen. The lists
// hold raw pointers into the scene, so they are good only as long as adding or removing objects or
// components changes that version.
void WorldPass::FindModels(const Scene& scene) {
    if (scene.StructureVersion() == foundVersion_) {
        return;
    }
    foundVersion_ = scene.StructureVersion();
    worldModels_.clear();
    shownModels_.clear();
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyed()) {
            continue;
        }
        if (const WorldModel* model = object->GetComponent<WorldModel>()) {
            worldModels_.push_back({object.get(), model});
        }
        for (const ShownModel* shown : object->GetComponents<ShownModel>()) {
            shownModels_.push_back({object.get(), shown});
        }
    }
}

// Can be asked before Draw, since it refreshes the lists itself. It looks only at whether objects
// are active, so a shown model out of range still counts.
bool WorldPass::HasWorld(const Scene& scene) {
    FindModels(scene);
    const auto active = [](const auto& found) { return found.object->ActiveInHierarchy(); };
    return std::ranges::any_of(worldModels_, active) || std::ranges::any_of(shownModels_, active);
}

// Climbs past each threshold the distance has reached, so levelDistances must ascend. A distance
// of 130 passes 48 and 110 but not 220 and gives level 2; exactly 48 already gives level 1. The
// first condition keeps the index within the three thresholds.
int WorldPass::LevelFor(float distance) {
    int level = 0;
    while (level < levelCount - 1 && distance >= levelDistances[static_cast<size_t>(level)]) {
        ++level;
    }
    return level;
}

// Writes the triangles of every level one after another into a single index list and notes where
// each begins. Level 0 takes 32 * 32 * 6 = 6144 indices for the grid and 32 * 4 * 6 = 768 for the
// skirts, so level 1 starts at 6912.
void WorldPass::BuildSharedIndices() {
    std::vector<uint32_t> indices;
    const auto grid = [](int i, int j) { return static_cast<uint32_t>(j * chunkSamples + i); };
    // Skirt vertices: south, north, west, east sides in turn, each along its side.
    const auto skirt = [](int side, int k) { return static_cast<uint32_t>(gridVertices + side * chunkSamples + k); };
    for (int level = 0; level < levelCount; ++level) {
        // Steps of 1, 2, 4 and 8 samples. chunkSize must be a multiple of the largest step, or i +
        // step would run past the chunk's last sample.
        const int step = 1 << level;
        levelFirst_[level] = static_cast<int>(indices.size());
        for (int j = 0; j < chunkSize; j += step) {
            for (int i = 0; i < chunkSize; i += step) {
                const uint32_t a = grid(i, j);
                const uint32_t b = grid(i + step, j);
                const uint32_t c = grid(i + step, j + step);
                const uint32_t d = grid(i, j + step);
                // Both triangles share the diagonal from a to c and are counter-clockwise seen
                // from above.
                indices.insert(indices.end(), {a, c, b, a, d, c});
            }
        }
        for (int k = 0; k < chunkSize; k += step) {
            // The sides must come in the order of the skirt rows, which is also the order of tops
            // in Prepare; otherwise a skirt would hang from the wrong edge.
            const std::array<std::array<uint32_t, 2>, 4> edges{{{grid(k, 0), grid(k + step, 0)},
                                                                {grid(k, chunkSize), grid(k + step, chunkSize)},
                                                                {grid(0, k), grid(0, k + step)},
                                                                {grid(chunkSize, k), grid(chunkSize, k + step)}}};
            for (int side = 0; side < 4; ++side) {
                const uint32_t top0 = edges[static_cast<size_t>(side)][0];
                const uint32_t top1 = edges[static_cast<size_t>(side)][1];
                const uint32_t low0 = skirt(side, k);
                const uint32_t low1 = skirt(side, k + step);
                // All four sides use the same winding, so some skirts face inwards. They still
                // show because Draw turns face culling off.
                indices.insert(indices.end(), {top0, top1, low1, top0, low1, low0});
            }
        }
        levelCount_[level] = static_cast<int>(indices.size()) - levelFirst_[level];
    }
    indexOwner_ = std::make_unique<WorldMesh>(false);
    // Blank vertices, enough for the indices to fit the owner's own buffer. The owner is not
    // drawn; the chunks only borrow its indices.
    indexOwner_->UploadVertices(std::vector<WorldVertex>(static_cast<size_t>(chunkVertices)));
    indexOwner_->UploadIndices(indices);
}

// Replaces all chunks and kinds with those of the given landscape. The chunks must exist before
// the one-off geometry and the placements are handed out, as both look up their chunk and widen
// its bounds.
void WorldPass::Prepare(const WorldModel& shown) {
    chunks_.clear();
    kinds_.clear();
    preparedLandscape_ = shown.Shared();
    const Landscape& model = shown.Parts();
    visibility_ = model.visibility;
    // The indices depend only on the chunk layout, so they are built once and serve every later
    // landscape.
    if (indexOwner_ == nullptr) {
        BuildSharedIndices();
    }
    const TerrainGrid& terrain = model.terrain;
    // A grid needs two samples each way to have a cell, and as many heights as its sides promise.
    // Anything else counts as no terrain, and a single chunk without ground then takes all
    // geometry and placements.
    const bool hasTerrain = terrain.width >= 2 && terrain.depth >= 2 &&
                            terrain.heights.size() == static_cast<size_t>(terrain.width) * terrain.depth;
    const bool hasColors = terrain.colors.size() == terrain.heights.size();
    // A spacing of zero or less falls back to 1, since both the slopes and chunkOf divide by it.
    const float spacing = terrain.spacing > 0.0f ? terrain.spacing : 1.0f;
    // Rounds the cells up to whole chunks: 33 samples make 32 cells and (33 - 2) / 32 + 1 = 1
    // chunk, while 34 samples need a second one for their last cell.
    chunksX_ = hasTerrain ? (terrain.width - 2) / chunkSize + 1 : 1;
    chunksZ_ = hasTerrain ? (terrain.depth - 2) / chunkSize + 1 : 1;
    // The terrain's origin is two-dimensional: its y is the world's z.
    const glm::vec2 origin(terrain.origin.x, terrain.origin.y);
    const float chunkMetres = static_cast<float>(chunkSize) * spacing;
    chunks_.resize(static_cast<size_t>(chunksX_) * static_cast<size_t>(chunksZ_));
    for (int cz = 0; cz < chunksZ_; ++cz) {
        for (int cx = 0; cx < chunksX_; ++cx) {
            Chunk& chunk = chunks_[static_cast<size_t>(cz) * static_cast<size_t>(chunksX_) + static_cast<size_t>(cx)];
            // The height bounds start inside out, so the first height or vertex compared sets both
            // of them.
            chunk.lo = glm::vec3(origin.x + static_cast<float>(cx) * chunkMetres, 1e9f,
                                 origin.y + static_cast<float>(cz) * chunkMetres);
            chunk.hi = glm::vec3(chunk.lo.x + chunkMetres, -1e9f, chunk.lo.z + chunkMetres);
            // One list for each model, even if it stays empty, because Draw indexes it with the
            // same k as kinds_.
            chunk.placements.resize(model.models.size());
            if (!hasTerrain) {
                continue;
            }
            // Clamping lets the slopes below ask for neighbours past the rim without reading
            // outside the heights.
            const auto height = [&](int i, int j) {
                i = std::clamp(i, 0, terrain.width - 1);
                j = std::clamp(j, 0, terrain.depth - 1);
                return terrain
                    .heights[static_cast<size_t>(j) * static_cast<size_t>(terrain.width) + static_cast<size_t>(i)];
            };
            std::vector<WorldVertex> vertices(static_cast<size_t>(chunkVertices));
            for (int lj = 0; lj < chunkSamples; ++lj) {
                for (int li = 0; li < chunkSamples; ++li) {
                    // Chunks past the grid's far edge repeat its last samples, so every chunk shares one layout.
                    const int i = std::min(cx * chunkSize + li, terrain.width - 1);
                    const int j = std::min(cz * chunkSize + lj, terrain.depth - 1);
                    const float h = height(i, j);
                    base::MeshVertex vertex;
                    vertex.position = {origin.x + static_cast<float>(i) * spacing, h,
                                       origin.y + static_cast<float>(j) * spacing};
                    // The slope comes from the samples on either side: heights of 4 and 6 at a
                    // spacing of 2 give (6 - 4) / 4 = 0.5. It reads the whole grid, not just the
                    // chunk, so two chunks get the same normal on their shared edge and no
                    // lighting seam shows.
                    const float dx = (height(i + 1, j) - height(i - 1, j)) / (2.0f * spacing);
                    const float dz = (height(i, j + 1) - height(i, j - 1)) / (2.0f * spacing);
                    vertex.normal = base::Vector3{-dx, 1.0f, -dz}.Normalized();
                    vertex.color = hasColors
                                       ? terrain.colors[static_cast<size_t>(j) * static_cast<size_t>(terrain.width) +
                                                        static_cast<size_t>(i)]
                                       : base::Color::FromRgb8(96, 110, 70);
                    vertices[static_cast<size_t>(lj) * static_cast<size_t>(chunkSamples) + static_cast<size_t>(li)] =
                        ToVertex(vertex);
                    // The bounds reach down to the skirt's foot, so that culling does not drop a
                    // chunk whose skirt is still in view.
                    chunk.lo.y = std::min(chunk.lo.y, h - skirtDepth);
                    chunk.hi.y = std::max(chunk.hi.y, h);
                }
            }
            for (int k = 0; k < chunkSamples; ++k) {
                // Grid vertices at the top of each skirt, in the order south, north, west, east.
                // For k = 5 they are 5, 1061, 165 and 197.
                const std::array<int, 4> tops{k, chunkSize * chunkSamples + k, k * chunkSamples,
                                              k * chunkSamples + chunkSize};
                for (int side = 0; side < 4; ++side) {
                    // The copy keeps the normal and colour of the edge above it, so a skirt that
                    // shows through a crack blends with the ground.
                    WorldVertex low = vertices[static_cast<size_t>(tops[static_cast<size_t>(side)])];
                    low.position[1] -= skirtDepth;
                    vertices[static_cast<size_t>(gridVertices) +
                             static_cast<size_t>(side) * static_cast<size_t>(chunkSamples) + static_cast<size_t>(k)] =
                        low;
                }
            }
            chunk.ground = std::make_unique<WorldMesh>(false);
            chunk.ground->UploadVertices(vertices);
            chunk.ground->ShareIndices(*indexOwner_);
        }
    }
    // Finds the chunk under a point. With chunks of 32 metres, a point 70 metres from the origin
    // along x falls in column 2. Points off the grid go to the nearest edge chunk, so nothing is
    // dropped and the index stays valid.
    const auto chunkOf = [&](float x, float z) {
        const int cx = std::clamp(static_cast<int>(std::floor((x - origin.x) / chunkMetres)), 0, chunksX_ - 1);
        const int cz = std::clamp(static_cast<int>(std::floor((z - origin.y) / chunkMetres)), 0, chunksZ_ - 1);
        return static_cast<size_t>(cz) * static_cast<size_t>(chunksX_) + static_cast<size_t>(cx);
    };
    // The one-off geometry goes to the chunk under each triangle's middle.
    std::vector<base::Mesh> fixedParts(chunks_.size());
    const base::Mesh& fixed = model.fixedGeometry;
    // The bound skips an incomplete triple at the end. Each triangle brings its own three vertices
    // along, so a vertex shared by triangles is repeated, and the part's indices simply count up.
    for (size_t t = 0; t + 2 < fixed.indices.size(); t += 3) {
        const base::MeshVertex& a = fixed.vertices[fixed.indices[t]];
        const base::MeshVertex& b = fixed.vertices[fixed.indices[t + 1]];
        const base::MeshVertex& c = fixed.vertices[fixed.indices[t + 2]];
        const base::Vector3 middle = (a.position + b.position + c.position) / 3.0f;
        const size_t index = chunkOf(middle.x, middle.z);
        base::Mesh& part = fixedParts[index];
        Chunk& chunk = chunks_[index];
        for (const base::MeshVertex* vertex : {&a, &b, &c}) {
            part.indices.push_back(static_cast<uint32_t>(part.vertices.size()));
            part.vertices.push_back(*vertex);
            // A triangle is filed by its middle and may reach over the chunk's sides, so the
            // bounds grow on all three axes.
            chunk.lo = glm::min(chunk.lo, glm::vec3(vertex->position.x, vertex->position.y, vertex->position.z));
            chunk.hi = glm::max(chunk.hi, glm::vec3(vertex->position.x, vertex->position.y, vertex->position.z));
        }
    }
    for (size_t index = 0; index < chunks_.size(); ++index) {
        if (!fixedParts[index].indices.empty()) {
            chunks_[index].fixed = Upload(fixedParts[index], false);
        }
    }
    for (size_t k = 0; k < model.models.size(); ++k) {
        const PlacedModel& placed = model.models[k];
        ModelKind kind;
        kind.nearMesh = Upload(placed.nearMesh, true);
        // A model without a simplified mesh uses the near one in both roles. It is uploaded a
        // second time because each mesh takes its own placements, and Draw fills the near and far
        // ones with different batches.
        kind.farMesh = Upload(placed.farMesh.indices.empty() ? placed.nearMesh : placed.farMesh, true);
        kind.farDistance = placed.farDistance;
        kind.maxDistance = placed.maxDistance;
        kinds_.push_back(std::move(kind));
        for (const ModelPlacement& placement : placed.placements) {
            WorldInstance instance;
            instance.position[0] = placement.position.x;
            instance.position[1] = placement.position.y;
            instance.position[2] = placement.position.z;
            instance.yaw = placement.yaw;
            instance.scale[0] = placement.scale.x;
            instance.scale[1] = placement.scale.y;
            instance.scale[2] = placement.scale.z;
            Chunk& chunk = chunks_[chunkOf(placement.position.x, placement.position.z)];
            chunk.placements[k].push_back(instance);
            chunk.lo.y = std::min(chunk.lo.y, placement.position.y - 1.0f);
            chunk.hi.y = std::max(chunk.hi.y, placement.position.y + std::min(placement.scale.y, tallestThing));
        }
    }
}

// Order matters here: the landscape must be prepared before its visibility is read, the shader
// must be in use before its uniforms are set, and the batches must be complete before they are
// uploaded.
void WorldPass::Draw(const Scene& scene, const Camera& camera, const SkyLook& look, RenderStats& stats) {
    const auto started = std::chrono::steady_clock::now();
    FindModels(scene);
    const WorldModel* model = nullptr;
    // The first active landscape in the list wins and any others are ignored.
    for (const Found<WorldModel>& found : worldModels_) {
        if (found.object->ActiveInHierarchy()) {
            model = found.shown;
            break;
        }
    }
    // The same landscape in a scene loaded again keeps what was made of it.
    if (model != nullptr && model->Shared() != preparedLandscape_) {
        Prepare(*model);
    }

    const glm::mat4 viewProjection = camera.ViewProjection();
    const base::Vector3 eyePosition = camera.Position();
    const glm::vec3 eye(eyePosition.x, eyePosition.y, eyePosition.z);
    // Without a landscape 150 metres is assumed. A clarity of 0.5 then gives a visibility of 75
    // and a draw range of 120. The floor of 10 keeps the fog density below from dividing by zero.
    const float visibility = std::max((model != nullptr ? visibility_ : 150.0f) * look.clarity, 10.0f);
    const float drawRange = visibility * drawRangeOverVisibility;

    shader_->Use();
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(shader_->Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(shader_->Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const base::Vector3 sun = look.sunDirection.Normalized();
    glUniform3f(shader_->Uniform("u_sunDirection"), sun.x, sun.y, sun.z);
    glUniform3f(shader_->Uniform("u_sunColor"), look.sunColor.r, look.sunColor.g, look.sunColor.b);
    glUniform3f(shader_->Uniform("u_ambientColor"), look.ambientColor.r, look.ambientColor.g, look.ambientColor.b);
    glUniform3f(shader_->Uniform("u_fogColor"), look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(shader_->Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
    // Chosen so that the shader's exponent is exactly hazeAtVisibility when the squared distance
    // equals the squared visibility.
    glUniform1f(shader_->Uniform("u_fogDensity"), hazeAtVisibility / (visibility * visibility));
    glDisable(GL_BLEND);
    // Thin things must show from both sides, and the fragment shader turns their normals towards
    // the eye.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    SetUnplaced();

    if (model != nullptr && !chunks_.empty()) {
        // Culling first, all on the CPU: the chunks in view with their level, and every kind's copies near and far.
        const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
        // Clearing a vector keeps its storage, so the batches can be refilled each frame without
        // growing again.
        for (ModelKind& kind : kinds_) {
            kind.nearBatch.clear();
            kind.farBatch.clear();
        }
        visible_.clear();
        for (const Chunk& chunk : chunks_) {
            const float distance = GroundDistance(eye, chunk.lo, chunk.hi);
            if (distance > drawRange || !BoxVisible(planes, chunk.lo, chunk.hi)) {
                continue;
            }
            // Points into chunks_, which does not change until the next Prepare; visible_ is
            // emptied before it is filled again.
            visible_.push_back({&chunk, LevelFor(distance)});
            for (size_t k = 0; k < kinds_.size(); ++k) {
                ModelKind& kind = kinds_[k];
                // Squares are compared to spare a root for each copy. With a farDistance of 40, a
                // maxDistance of 200 and a draw range of 120, a copy at 30 goes to the near batch,
                // one at 100 to the far batch, and one at 130 is left out.
                const float farSquared = kind.farDistance * kind.farDistance;
                const float maxRange = std::min(kind.maxDistance, drawRange);
                const float maxSquared = maxRange * maxRange;
                for (const WorldInstance& instance : chunk.placements[k]) {
                    const float dx = instance.position[0] - eye.x;
                    const float dz = instance.position[2] - eye.z;
                    const float squared = dx * dx + dz * dz;
                    if (squared < farSquared) {
                        kind.nearBatch.push_back(instance);
                    } else if (squared < maxSquared) {
                        kind.farBatch.push_back(instance);
                    }
                }
            }
        }
        const auto culled = std::chrono::steady_clock::now();
        // Measured from the start of Draw, so it also holds the set-up of uniforms and, on the
        // frames where it ran, Prepare.
        stats.worldCullMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(culled - started).count();
        // Then the calls.
        for (const VisibleChunk& visible : visible_) {
            const Chunk& chunk = *visible.chunk;
            if (chunk.ground != nullptr) {
                chunk.ground->Draw(levelFirst_[visible.level], levelCount_[visible.level]);
                ++stats.drawCalls;
                stats.triangles += levelCount_[visible.level] / 3;
            }
            if (chunk.fixed != nullptr) {
                chunk.fixed->Draw(0, chunk.fixed->IndexCount());
                ++stats.drawCalls;
                stats.triangles += chunk.fixed->IndexCount() / 3;
            }
        }
        for (ModelKind& kind : kinds_) {
            for (const bool near : {true, false}) {
                const std::vector<WorldInstance>& batch = near ? kind.nearBatch : kind.farBatch;
                WorldMesh& mesh = near ? *kind.nearMesh : *kind.farMesh;
                if (batch.empty() || mesh.IndexCount() == 0) {
                    continue;
                }
                mesh.UploadInstances(batch);
                mesh.DrawInstanced(0, mesh.IndexCount(), static_cast<int>(batch.size()));
                ++stats.drawCalls;
                // Widened before multiplying, since triangles times copies can outgrow an int.
                stats.triangles += static_cast<int64_t>(mesh.IndexCount() / 3) * static_cast<int64_t>(batch.size());
                stats.worldInstances += static_cast<int>(batch.size());
            }
        }
        // The shown models drawn next have no placements either and read these constants.
        SetUnplaced();
    }
    DrawShownModels(eye, stats);
    // Includes the culling time already added above, so the two figures must not be summed.
    stats.worldCpuMicroseconds +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
}

// Needs the shader in use with Draw's other uniforms set, and changes only u_model. There is no
// test against the view, only against each model's own distance.
void WorldPass::DrawShownModels(glm::vec3 eye, RenderStats& stats) {
    for (const auto& [object, shown] : shownModels_) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        const base::Vector3 position = object->GetTransform().Position();
        const glm::vec3 away = glm::vec3(position.x, position.y, position.z) - eye;
        // Unlike the chunks, this distance includes height and is taken to the object's position,
        // not to its nearest point.
        if (glm::dot(away, away) > shown->maxDistance * shown->maxDistance || shown->mesh.indices.empty()) {
            continue;
        }
        // Uploaded on first sight of the name and kept. A different mesh under a name already seen
        // would be drawn as the first one, so each distinct mesh needs its own name.
        auto found = shownMeshes_.find(shown->name);
        if (found == shownMeshes_.end()) {
            found = shownMeshes_.emplace(shown->name, Upload(shown->mesh, false)).first;
        }
        const glm::mat4 model = ModelMatrix(object->GetTransform());
        glUniformMatrix4fv(shader_->Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
        found->second->Draw(0, found->second->IndexCount());
        ++stats.drawCalls;
        stats.triangles += found->second->IndexCount() / 3;
    }
    const glm::mat4 identity(1.0f);
    // Puts back the identity that Draw set, so no object's transform stays behind in the program.
    glUniformMatrix4fv(shader_->Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(identity));
}

}  // namespace kite::engine::gles3
