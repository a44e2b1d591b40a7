#include "engine/render/gles3/mesh.h"

#include <cstddef>

#include "base/assert.h"

namespace kite::engine::gles3 {

namespace {

// Attribute locations, the same in every shader.
constexpr GLuint positionAttribute = 0;
constexpr GLuint normalAttribute = 1;
constexpr GLuint uvAttribute = 2;
constexpr GLuint colorAttribute = 3;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

Mesh::Mesh(MeshUsage usage) : usage_(usage) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(positionAttribute);
    glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(normalAttribute);
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(uvAttribute);
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(colorAttribute);
    glVertexAttribPointer(colorAttribute, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

Mesh::~Mesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void Mesh::Upload(const MeshData& data) {
#if defined(KITE_ASSERTS)
    for (const uint32_t index : data.indices) {
        KITE_ASSERT(index < data.vertices.size());
    }
#endif
    const GLenum usage = usage_ == MeshUsage::Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), usage);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(data.indices.size());
}

void Mesh::Draw(int first, int count) const {
    KITE_ASSERT(first >= 0 && count >= 0 && first + count <= indexCount_);
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(static_cast<size_t>(first) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

}  // namespace kite::engine::gles3
