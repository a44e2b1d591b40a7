/*
 * Describes the layout of Vertex to the vertex array once, on construction, and hands it fresh
 * vertices and indices on each Upload. The attribute locations must equal the layout numbers in
 * the shader sources, or a shader reads the wrong field.
 */
#include "engine/render/gles3/mesh.h"

#include <cstddef>

namespace kite::engine::gles3 {

namespace {

// Attribute locations, the same in every shader.
constexpr GLuint positionAttribute = 0;
constexpr GLuint normalAttribute = 1;
constexpr GLuint uvAttribute = 2;
constexpr GLuint colorAttribute = 3;

}  // namespace

Mesh::Mesh(MeshUsage usage) : usage_(usage) {
    array_.Describe(sizeof(Vertex), {
                                        {positionAttribute, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                                        {normalAttribute, 3, GL_FLOAT, false, offsetof(Vertex, normal)},
                                        {uvAttribute, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                                        {colorAttribute, 4, GL_FLOAT, false, offsetof(Vertex, color)},
                                    });
}

void Mesh::Upload(const MeshData& data) {
    // The usage is only a hint to the driver about how often the data changes; it does not stop a
    // static mesh from being uploaded again.
    const GLenum usage = usage_ == MeshUsage::Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    array_.UploadVertices(data.vertices, usage);
    array_.UploadIndices(data.indices, usage);
}

}  // namespace kite::engine::gles3
