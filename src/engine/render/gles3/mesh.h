// A mesh on the GPU: one vertex array with its vertex and index buffers.
#pragma once

#include "engine/render/gles3/gl.h"
#include "engine/render/gles3/mesh_data.h"
#include "engine/render/gles3/vertex_array.h"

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

    // Replaces the whole contents. Every index must name one of the vertices.
    void Upload(const MeshData& data);
    int IndexCount() const { return array_.IndexCount(); }
    // Draws count indices from first as triangles; the caller has set up the program.
    void Draw(int first, int count) const { array_.Draw(first, count); }
    void Draw() const { Draw(0, IndexCount()); }

private:
    MeshUsage usage_ = MeshUsage::Static;
    VertexArray array_;
};

}  // namespace kite::engine::gles3
