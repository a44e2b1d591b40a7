// A mesh on the GPU: one vertex array with its vertex and index buffers.
#pragma once

#include <memory>

#include "engine/render/gles3/gl.h"
#include "engine/render/gles3/mesh_data.h"

namespace kite::engine::gles3 {

enum class MeshUsage {
    // Uploaded once, drawn many times: models, the sky.
    Static,
    // Rewritten every frame: the UI's quads.
    Dynamic,
};

class Mesh final {
public:
    explicit Mesh(MeshUsage usage = MeshUsage::Static);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the whole contents. Every index must name one of the vertices.
    void Upload(const MeshData& data);
    int IndexCount() const { return indexCount_; }
    // Draws count indices from first as triangles; the caller has set up the program.
    void Draw(int first, int count) const;
    void Draw() const { Draw(0, indexCount_); }

private:
    MeshUsage usage_ = MeshUsage::Static;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace kite::engine::gles3
