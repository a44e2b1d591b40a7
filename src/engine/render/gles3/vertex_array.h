// One vertex array object with its vertex and index buffers: the GL plumbing every kind of mesh shares. The
// meshes say what their vertices hold; this creates the objects, describes the attributes, uploads and draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/render/gles3/gl.h"

namespace kite::engine::gles3 {

class VertexArray final {
public:
    // One attribute of a vertex: its shader location, its components and how they are stored.
    struct Attribute {
        GLuint location = 0;
        GLint components = 0;
        GLenum type = GL_FLOAT;
        // Integer components read as 0 to 1.
        bool normalized = false;
        size_t offset = 0;
    };

    VertexArray();
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // The attributes read from the vertex buffer, stride bytes apart.
    void Describe(size_t stride, std::initializer_list<Attribute> attributes);
    // Attributes read from another buffer, once per instance drawn when perInstance.
    void Describe(GLuint buffer, size_t stride, std::initializer_list<Attribute> attributes, bool perInstance);

    template <typename Vertex>
    void UploadVertices(const std::vector<Vertex>& vertices, GLenum usage) {
        UploadVertexBytes(vertices.data(), vertices.size(), sizeof(Vertex), usage);
    }
    // Every index must name one of the vertices uploaded last.
    void UploadIndices(const std::vector<uint32_t>& indices, GLenum usage);
    // Draws with another array's indices from now on, which must fit this array's vertices; the owner must
    // outlive this array.
    void ShareIndices(const VertexArray& owner);

    int IndexCount() const { return indexCount_; }
    size_t VertexCount() const { return vertexCount_; }
    // Draws count indices from first as triangles, instances times (instanced when instances is not 1); the
    // caller has set up the program.
    void Draw(int first, int count, int instances = 1) const;

    // A byte offset into a buffer, as GL's pointer arguments take it.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a buffer offset in a pointer; nothing dereferences it.
    static const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

private:
    void UploadVertexBytes(const void* data, size_t count, size_t vertexSize, GLenum usage);

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    bool ownsIndices_ = true;
    int indexCount_ = 0;
    size_t vertexCount_ = 0;
};

}  // namespace kite::engine::gles3
