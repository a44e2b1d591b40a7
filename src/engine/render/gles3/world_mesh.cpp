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

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

WorldMesh::WorldMesh(bool instanced) : instanced_(instanced) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    glEnableVertexAttribArray(positionAttribute);
    glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(normalAttribute);
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, normal)));
    glEnableVertexAttribArray(colorAttribute);
    glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(WorldVertex, color)));
    if (instanced_) {
        glGenBuffers(1, &instanceBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        constexpr auto instanceStride = static_cast<GLsizei>(sizeof(WorldInstance));
        glEnableVertexAttribArray(placeAttribute);
        glVertexAttribPointer(placeAttribute, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              Offset(offsetof(WorldInstance, position)));
        glVertexAttribDivisor(placeAttribute, 1);
        glEnableVertexAttribArray(scaleAttribute);
        glVertexAttribPointer(scaleAttribute, 3, GL_FLOAT, GL_FALSE, instanceStride,
                              Offset(offsetof(WorldInstance, scale)));
        glVertexAttribDivisor(scaleAttribute, 1);
    }
    glBindVertexArray(0);
}

WorldMesh::~WorldMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    if (ownsIndices_) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (instanceBuffer_ != 0) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

void WorldMesh::UploadVertices(const std::vector<WorldVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertexCount_ = vertices.size();
}

void WorldMesh::UploadIndices(const std::vector<uint32_t>& indices) {
    KITE_ASSERT(ownsIndices_);
#if defined(KITE_ASSERTS)
    for (const uint32_t index : indices) {
        KITE_ASSERT(index < vertexCount_);
    }
#endif
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
}

void WorldMesh::ShareIndices(const WorldMesh& owner) {
    if (ownsIndices_) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    ownsIndices_ = false;
    indexBuffer_ = owner.indexBuffer_;
    indexCount_ = owner.indexCount_;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

void WorldMesh::UploadInstances(const std::vector<WorldInstance>& instances) {
    KITE_ASSERT(instanced_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(WorldInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void WorldMesh::Draw(int first, int count) const {
    KITE_ASSERT(first >= 0 && count >= 0 && first + count <= indexCount_);
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(static_cast<size_t>(first) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

void WorldMesh::DrawInstanced(int first, int count, int instances) const {
    KITE_ASSERT(instanced_ && first >= 0 && count >= 0 && first + count <= indexCount_);
    if (count == 0 || instances <= 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(static_cast<size_t>(first) * sizeof(uint32_t)),
                            instances);
    glBindVertexArray(0);
}

}  // namespace kite::engine::gles3
