#pragma once
// The primitive meshes uploaded once to vertex and index buffers, drawn
// instanced: each instance brings its placement, colour and glow. Merged
// scenery batches have buffers of their own, with colour and glow in every
// vertex and the identity for a placement.
#include <array>
#include <map>
#include <vector>

#include "app/window/Gl.h"
#include "app/window/PrimitiveGeometry.h"

struct SceneryBatch;

// One instance as the vertex shader reads it (attributes 3 to 11).
struct InstanceData {
  Color color;
  Vector3 emission;
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
};

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Upload();
  // The mesh's parts (at least one), the same ones at either detail.
  const std::vector<MeshPart>& Parts(PrimitiveMesh mesh, MeshDetail detail) const;
  // Replaces this frame's instances; draws refer to them by position.
  void SetInstances(const std::vector<InstanceData>& instances);
  // Draws `count` instances, from `first`, of one part of a mesh.
  void DrawInstanced(PrimitiveMesh mesh, MeshDetail detail, const MeshPart& part, int first, int count);
  // Draws a batch, uploading it first when it changed since the last draw:
  // all of it, or only the triangles that can hide others (its occluders).
  // Returns the triangles drawn.
  long long DrawBatch(const SceneryBatch& batch, bool occludersOnly = false);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<MeshPart> parts;
  };
  struct Batch {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei count = 0, occluders = 0;
  };
  void Upload(Mesh& m, const MeshGeometry& g);
  const Mesh& MeshOf(PrimitiveMesh mesh, MeshDetail detail) const;
  std::array<std::array<Mesh, 2>, 6> meshes_{};  // by mesh, then detail
  GLuint instances_ = 0;
  std::map<const SceneryBatch*, Batch> batches_;
};
