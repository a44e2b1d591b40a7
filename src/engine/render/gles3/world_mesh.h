// The world's geometry on the GPU: compact vertices (position, normal, byte colour), indices of its own or shared
// with other meshes of the same layout, and optionally a buffer of placements drawn instanced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gles3/gl.h"
#include "engine/render/gles3/vertex_array.h"

namespace kite::engine::gles3 {

// 20 bytes: the ground alone holds a million of these a square kilometre, so the normal is packed into bytes
// (-127 to 127 for -1 to 1, the fourth unused), which the shader normalises anyway.
struct WorldVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    int8_t normal[4] = {0, 127, 0, 0};
    uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(WorldVertex) == 20);

// One placement of an instanced model: where its foot stands, its turn and its stretch.
struct WorldInstance {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;
    float scale[3] = {1.0f, 1.0f, 1.0f};
};

class WorldMesh final {
public:
    // Instanced meshes read a placement per copy; the others are drawn where their vertices say.
    explicit WorldMesh(bool instanced);
    ~WorldMesh();
    WorldMesh(const WorldMesh&) = delete;
    WorldMesh& operator=(const WorldMesh&) = delete;

    void UploadVertices(const std::vector<WorldVertex>& vertices);
    void UploadIndices(const std::vector<uint32_t>& indices);
    // Draws with another mesh's indices, which must fit this mesh's vertices.
    void ShareIndices(const WorldMesh& owner);
    // Replaces the placements drawn by DrawInstanced; instanced meshes only.
    void UploadInstances(const std::vector<WorldInstance>& instances);

    int IndexCount() const { return array_.IndexCount(); }
    size_t VertexCount() const { return array_.VertexCount(); }
    // Draws count indices from first; the caller has set up the program.
    void Draw(int first, int count) const { array_.Draw(first, count); }
    void DrawInstanced(int first, int count, int instances) const;

private:
    bool instanced_ = false;
    VertexArray array_;
    GLuint instanceBuffer_ = 0;
};

}  // namespace kite::engine::gles3
