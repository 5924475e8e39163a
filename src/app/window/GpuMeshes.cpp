/*
 * Holds the GL buffers for the primitive meshes and the merged scenery, and draws from them.
 * Upload needs a current GL context and comes before instanced drawing; each frame SetInstances
 * then fills one shared buffer, and DrawInstanced picks a range of it. Batches skip that buffer:
 * DrawBatch makes and refreshes their own buffers when their version changes. Both kinds use the
 * same attribute numbers, so one vertex layout serves them.
 */
#include "app/window/GpuMeshes.h"

#include <algorithm>
#include <cstddef>

#include "app/window/StaticScenery.h"

namespace {
// With a buffer bound, GL takes its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The attribute reads from whichever array buffer is bound at this moment, and the setting is
// stored in the bound vertex array. Divisor 0 steps once a vertex, 1 once an instance.
void Attribute(GLuint at, GLint size, GLsizei stride, size_t offset, GLuint divisor) {
  glEnableVertexAttribArray(at);
  glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  glVertexAttribDivisor(at, divisor);
}

// Attributes 3 to 11 from the instance buffer, starting at instance `first`.
void PointAtInstances(GLuint buffer, int first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  // The start is moved through the attribute offsets because GL 3.3 and GLES 3.0 have no draw call
  // that takes a first instance.
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  Attribute(3, 4, stride, base + offsetof(InstanceData, color), 1);
  Attribute(4, 3, stride, base + offsetof(InstanceData, emission), 1);
  // A matrix attribute takes one location per column: `model` fills 5 to 8, `normalMatrix` 9 to
  // 11.
  for (GLuint c = 0; c < 4; ++c)
    Attribute(5 + c, 4, stride, base + offsetof(InstanceData, model) + c * sizeof(glm::vec4), 1);
  for (GLuint c = 0; c < 3; ++c)
    Attribute(9 + c, 3, stride, base + offsetof(InstanceData, normalMatrix) + c * sizeof(glm::vec3), 1);
}

void DeleteBuffers(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  vao = vbo = ibo = 0;
}
}  // namespace

GpuMeshes::~GpuMeshes() {
  for (auto& details : meshes_)
    for (Mesh& m : details) DeleteBuffers(m.vao, m.vbo, m.ibo);
  for (auto& [key, b] : batches_) DeleteBuffers(b.vao, b.vbo, b.ibo);
  if (instances_) glDeleteBuffers(1, &instances_);
}

void GpuMeshes::Upload() {
  // Made before the meshes, because each mesh's vertex array is pointed at it.
  glGenBuffers(1, &instances_);
  for (size_t i = 0; i < meshes_.size(); ++i)
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse})
      Upload(meshes_[i][static_cast<size_t>(detail)], PrimitiveGeometry::Get(static_cast<PrimitiveMesh>(i), detail));
  // Unbound so that a later element buffer binding cannot change the last mesh's vertex array.
  glBindVertexArray(0);
}

void GpuMeshes::Upload(Mesh& m, const MeshGeometry& g) {
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The vertex array remembers this binding, so drawing needs only the vertex array bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)), g.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  Attribute(0, 3, stride, offsetof(MeshVertex, position), 0);
  Attribute(1, 3, stride, offsetof(MeshVertex, normal), 0);
  Attribute(2, 2, stride, offsetof(MeshVertex, uv), 0);
  PointAtInstances(instances_, 0);
  m.parts = g.parts;
}

const GpuMeshes::Mesh& GpuMeshes::MeshOf(PrimitiveMesh mesh, MeshDetail detail) const {
  // A mesh value outside the table falls back to the first mesh.
  const size_t i = static_cast<size_t>(mesh) < meshes_.size() ? static_cast<size_t>(mesh) : 0;
  return meshes_[i][static_cast<size_t>(detail)];
}

const std::vector<MeshPart>& GpuMeshes::Parts(PrimitiveMesh mesh, MeshDetail detail) const {
  return MeshOf(mesh, detail).parts;
}

void GpuMeshes::SetInstances(const std::vector<InstanceData>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The storage is replaced whole, so positions from an earlier call no longer hold.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void GpuMeshes::DrawInstanced(PrimitiveMesh mesh, MeshDetail detail, const MeshPart& part, int first, int count) {
  glBindVertexArray(MeshOf(mesh, detail).vao);
  // Changes the vertex array bound just above, so the order of these two lines matters.
  PointAtInstances(instances_, first);
  // The offset is in bytes: a firstIndex of 36 starts at byte 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                          Offset(static_cast<size_t>(part.firstIndex) * sizeof(uint32_t)), count);
}

long long GpuMeshes::DrawBatch(const SceneryBatch& batch, bool occludersOnly) {
  // Batches are known by address, and a new entry starts at version 0 with no buffers.
  Batch& b = batches_[&batch];
  if (b.version != batch.version) {
    if (!b.vao) {
      glGenVertexArrays(1, &b.vao);
      glGenBuffers(1, &b.vbo);
      glGenBuffers(1, &b.ibo);
      glBindVertexArray(b.vao);
      glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
      const GLsizei stride = sizeof(BatchVertex);
      Attribute(0, 3, stride, offsetof(BatchVertex, position), 0);
      Attribute(1, 3, stride, offsetof(BatchVertex, normal), 0);
      Attribute(2, 2, stride, offsetof(BatchVertex, uv), 0);
      Attribute(3, 4, stride, offsetof(BatchVertex, color), 0);
      Attribute(4, 3, stride, offsetof(BatchVertex, emission), 0);
      // 5 to 11 stay off: the placement is the identity (see DrawBatches).
    }
    // Bound before the index upload, which goes to the element buffer that this vertex array
    // holds.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex)),
                 batch.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
                 batch.indices.data(), GL_STATIC_DRAW);
    b.version = batch.version;
    b.count = static_cast<GLsizei>(batch.indices.size());
    // The occluders' triangles are the first ones in the index list, so drawing only them means
    // stopping early; the count is capped at the list's length.
    b.occluders = static_cast<GLsizei>(std::min(batch.occluders, batch.indices.size()));
  }
  const GLsizei count = occludersOnly ? b.occluders : b.count;
  if (count == 0) return 0;
  // The constant values set below belong to the context, not to the vertex array, so they are
  // given again for every draw.
  glBindVertexArray(b.vao);
  // Placement of the merged scenery: the identity, as constant attributes.
  glVertexAttrib4f(5, 1, 0, 0, 0);
  glVertexAttrib4f(6, 0, 1, 0, 0);
  glVertexAttrib4f(7, 0, 0, 1, 0);
  glVertexAttrib4f(8, 0, 0, 0, 1);
  glVertexAttrib3f(9, 1, 0, 0);
  glVertexAttrib3f(10, 0, 1, 0);
  glVertexAttrib3f(11, 0, 0, 1);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  return count / 3;
}
