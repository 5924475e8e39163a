#pragma once
// The primitive meshes uploaded once to vertex and index buffers.
#include <array>
#include <vector>

#include "app/window/Gl.h"
#include "app/window/PrimitiveGeometry.h"

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Upload();
  // Binds the mesh's vertex array; returns its parts (at least one).
  const std::vector<MeshPart>& Bind(PrimitiveMesh mesh) const;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<MeshPart> parts;
  };
  std::array<Mesh, 6> meshes_{};
};
