/*
 * Binds the world vertex layout, and optionally a per-instance placement and scale, to the
 * attribute locations of the world shader. Uploading and drawing pass through array_, while the
 * instance buffer is owned here. An instanced mesh needs its vertices, indices and instances
 * uploaded before DrawInstanced.
 */
#include "engine/render/gles3/world_mesh.h"

#include <cstddef>

#include "base/assert.h"

namespace kite::engine::gles3 {

namespace {

// Attribute locations of the world shader.
constexpr GLuint positionAttribute = 0;
constexpr GLuint normalAttribute = 1;
constexpr GLuint colorAttribute = 3;
constexpr GLuint placeAttribute = 4;
constexpr GLuint scaleAttribute = 5;

}  // namespace

WorldMesh::WorldMesh(bool instanced) : instanced_(instanced) {
    // Normals are signed bytes read as -1 to 1 (127 is 1), colours unsigned bytes read as 0 to 1.
    array_.Describe(sizeof(WorldVertex), {
                                             {positionAttribute, 3, GL_FLOAT, false, offsetof(WorldVertex, position)},
                                             {normalAttribute, 3, GL_BYTE, true, offsetof(WorldVertex, normal)},
                                             {colorAttribute, 4, GL_UNSIGNED_BYTE, true, offsetof(WorldVertex, color)},
                                         });
    if (instanced_) {
        // The buffer needs its name before Describe, which ties the attributes to it; later
        // uploads refill the same buffer.
        glGenBuffers(1, &instanceBuffer_);
        // The placement's position and yaw read as one four-component attribute.
        array_.Describe(instanceBuffer_, sizeof(WorldInstance),
                        {
                            {placeAttribute, 4, GL_FLOAT, false, offsetof(WorldInstance, position)},
                            {scaleAttribute, 3, GL_FLOAT, false, offsetof(WorldInstance, scale)},
                        },
                        true);
    }
}

WorldMesh::~WorldMesh() {
    if (instanceBuffer_ != 0) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

void WorldMesh::UploadVertices(const std::vector<WorldVertex>& vertices) {
    array_.UploadVertices(vertices, GL_STATIC_DRAW);
}

void WorldMesh::UploadIndices(const std::vector<uint32_t>& indices) {
    array_.UploadIndices(indices, GL_STATIC_DRAW);
}

// The owner must outlive this mesh, since the index buffer stays its property.
void WorldMesh::ShareIndices(const WorldMesh& owner) {
    array_.ShareIndices(owner.array_);
}

// Replaces the whole previous set; the stream hint suits data that is drawn a few times and then
// replaced.
void WorldMesh::UploadInstances(const std::vector<WorldInstance>& instances) {
    KITE_ASSERT(instanced_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(WorldInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The instance count must not exceed the number uploaded last, or GL reads past the buffer. Zero
// or fewer draws nothing.
void WorldMesh::DrawInstanced(int first, int count, int instances) const {
    KITE_ASSERT(instanced_);
    array_.Draw(first, count, instances);
}

}  // namespace kite::engine::gles3
