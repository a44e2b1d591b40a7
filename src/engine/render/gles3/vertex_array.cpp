/*
 * Keeps the attribute layout and index binding in one vertex array object, so that drawing needs a
 * single bind. Vertices are uploaded before indices, because the index check compares against the
 * latest vertex count, and Draw accepts only ranges within the current index count. Each method
 * that binds the vertex array unbinds it again, so outside code can't alter it by accident.
 */
#include "engine/render/gles3/vertex_array.h"

#include "base/assert.h"

namespace kite::engine::gles3 {

VertexArray::VertexArray() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // The vertex array records its index buffer binding, so this one bind serves later uploads and
    // draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

VertexArray::~VertexArray() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    // Shared indices belong to the other array, which may still draw with them.
    if (ownsIndices_) {
        glDeleteBuffers(1, &indexBuffer_);
    }
}

void VertexArray::Describe(size_t stride, std::initializer_list<Attribute> attributes) {
    Describe(vertexBuffer_, stride, attributes, false);
}

void VertexArray::Describe(GLuint buffer, size_t stride, std::initializer_list<Attribute> attributes,
                           bool perInstance) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        // GL stores the buffer bound at this moment with the attribute, so unbinding it below is
        // harmless.
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                              attribute.normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              Offset(attribute.offset));
        if (perInstance) {
            // Advances the attribute once per instance; the default of 0 advances it per vertex.
            glVertexAttribDivisor(attribute.location, 1);
        }
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VertexArray::UploadVertexBytes(const void* data, size_t count, size_t vertexSize, GLenum usage) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * vertexSize), data, usage);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertexCount_ = count;
}

void VertexArray::UploadIndices(const std::vector<uint32_t>& indices, GLenum usage) {
    KITE_ASSERT(ownsIndices_);
#if defined(KITE_ASSERTS)
    for (const uint32_t index : indices) {
        KITE_ASSERT(index < vertexCount_);
    }
#endif
    // Binding the vertex array also selects its index buffer as the upload target.
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 usage);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
}

void VertexArray::ShareIndices(const VertexArray& owner) {
    if (ownsIndices_) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    ownsIndices_ = false;
    indexBuffer_ = owner.indexBuffer_;
    // The count is copied now; if the owner later uploads a different number of indices, share
    // again.
    indexCount_ = owner.indexCount_;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

void VertexArray::Draw(int first, int count, int instances) const {
    KITE_ASSERT(first >= 0 && count >= 0 && first + count <= indexCount_);
    if (count == 0 || instances <= 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    // GL wants bytes, not indices: first = 6 starts at byte 24.
    const void* start = Offset(static_cast<size_t>(first) * sizeof(uint32_t));
    if (instances == 1) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, start);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, start, instances);
    }
    glBindVertexArray(0);
}

}  // namespace kite::engine::gles3
