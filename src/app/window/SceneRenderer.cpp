#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/SceneExposure.h"
#include "app/window/SceneLights.h"
#include "app/window/SceneShaders.h"
#include "app/window/ViewCulling.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

bool SceneRenderer::Shading::Build(const std::string& vertex, const std::string& fragment, std::string& error) {
  if (!program.Build(vertex.c_str(), fragment.c_str())) {
    error = program.error();
    return false;
  }
  viewProjection = program.Uniform("uViewProjection");
  ambient = program.Uniform("uAmbient");
  exposure = program.Uniform("uExposure");
  lightPosition = program.Uniform("uLightPosition");
  lightColor = program.Uniform("uLightColor");
  lightSpot = program.Uniform("uLightSpot");
  texture = program.Uniform("uTexture");
  return true;
}

namespace {
// The commonest variants: one light from afar, textured or not, lit per
// vertex or per pixel.
std::vector<SceneShaders::Variant> CommonVariants() {
  std::vector<SceneShaders::Variant> common;
  for (const bool textured : {false, true})
    for (const bool vertexLit : {false, true}) common.push_back({textured, vertexLit, 1, 0, 0});
  return common;
}
}  // namespace

bool SceneRenderer::Init(std::string& error) {
  for (int part = 0; part < kInitParts; ++part)
    if (!InitPart(part, error)) return false;
  return true;
}

bool SceneRenderer::InitPart(int part, std::string& error) {
  // The depth pass and one shading program are built before the first
  // frame, so a shader the driver refuses is said then; each program more
  // costs the start a few milliseconds (BuildNextCommon builds the rest of
  // the usual ones once the first frame is shown).
  if (part == 0) return depth_.Build(SceneShaders::Vertex({}), SceneShaders::DepthFragment(), error);
  if (part == 1) {
    const SceneShaders::Variant first = CommonVariants().front();
    auto s = std::make_unique<Shading>();
    if (!s->Build(SceneShaders::Vertex(first), SceneShaders::Fragment(first), error)) return false;
    shadings_[first] = std::move(s);
    return true;
  }
  meshes_.Upload();
  return true;
}

bool SceneRenderer::BuildNextCommon() {
  for (const SceneShaders::Variant& v : CommonVariants())
    if (!shadings_.count(v)) {
      ShadingFor(v);
      return true;
    }
  return false;
}

SceneRenderer::Shading* SceneRenderer::ShadingFor(const SceneShaders::Variant& v) {
  auto [it, fresh] = shadings_.try_emplace(v);
  if (fresh) {
    auto s = std::make_unique<Shading>();
    std::string error;
    if (s->Build(SceneShaders::Vertex(v), SceneShaders::Fragment(v), error))
      it->second = std::move(s);
    else
      std::fprintf(stderr, "busyhouse: a shading program for %d+%d+%d lights did not build: %s\n", v.directional,
                   v.point, v.spot, error.c_str());
  }
  return it->second.get();  // null, for good, when it did not build
}

namespace {
InstanceData InstanceOf(const DrawItem& item, const SurfaceLook& look) {
  InstanceData d;
  d.color = look.color;
  d.emission = Vector3(look.emission.r, look.emission.g, look.emission.b);
  d.model = item.model;
  d.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  return d;
}

float DistanceTo(const Bounds& b, const Vector3& eye) { return glm::length(glm::clamp(eye, b.min, b.max) - eye); }
}  // namespace

bool SceneRenderer::UseShading(const Texture* tex, const std::vector<const ShadedLight*>& reaching, bool vertexLit) {
  // The program takes them in runs by kind, each run in the set's order.
  SceneShaders::Variant v;
  v.textured = tex != nullptr;
  v.vertexLit = vertexLit;
  glm::vec4 position[kLightsPerSurface], color[kLightsPerSurface], spot[kLightsPerSurface];
  int count = 0;
  for (ShadedLight::Kind kind : {ShadedLight::Kind::Directional, ShadedLight::Kind::Point, ShadedLight::Kind::Spot})
    for (const ShadedLight* l : reaching) {
      if (l->kind != kind) continue;
      const bool directional = kind == ShadedLight::Kind::Directional;
      position[count] = glm::vec4(directional ? l->direction : l->position, 1.0f);
      color[count] = glm::vec4(l->color, 1.0f / (l->range * l->range));
      spot[count] = glm::vec4(l->direction, l->cosHalfAngle);
      ++(kind == ShadedLight::Kind::Directional ? v.directional : kind == ShadedLight::Kind::Point ? v.point : v.spot);
      ++count;
    }
  Shading* s = ShadingFor(v);
  if (!s) return false;
  glUseProgram(s->program.id());
  if (s->frame != frame_) {
    s->frame = frame_;
    glUniformMatrix4fv(s->viewProjection, 1, GL_FALSE, glm::value_ptr(frameUniforms_.viewProjection));
    glUniform3fv(s->ambient, 1, glm::value_ptr(frameUniforms_.ambient));
    glUniform3fv(s->exposure, 1, glm::value_ptr(frameUniforms_.exposure));
    if (tex) glUniform1i(s->texture, 0);
  }
  if (tex) glBindTexture(GL_TEXTURE_2D, textures_.Get(*tex, TextureCache::Decode::SrgbToLinear));
  if (count > 0) {
    glUniform4fv(s->lightPosition, count, glm::value_ptr(position[0]));
    glUniform4fv(s->lightColor, count, glm::value_ptr(color[0]));
    glUniform4fv(s->lightSpot, count, glm::value_ptr(spot[0]));
  }
  return true;
}

void SceneRenderer::Draw(int width, int height, float scale) {
  if (!plan_.ready) Prepare();
  plan_.ready = false;
  drawCalls_ = 0;
  meshesDrawn_ = plan_.meshes;
  trianglesDrawn_ = 0;
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
  if (scale < 1.0f && (w < width || h < height) && target_.Bind(w, h)) {
    DrawScene(w, h);
    target_.Present(width, height);
    Mark("scene scaled up");
    ++drawCalls_;
  } else {
    DrawScene(width, height);
  }
  glViewport(0, 0, width, height);
}

void SceneRenderer::Prepare() {
  FramePlan& p = plan_;
  p.ready = true;
  p.meshes = 0;
  p.batches.clear();
  p.solid.clear();
  p.seeThrough.clear();
  p.instances.clear();
  Camera* camera = Camera::main();
  p.background = camera ? camera->backgroundColor : kSky;
  p.hasCamera = camera != nullptr;
  if (!camera) return;

  p.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const Vector3 eye = camera->transform().position();
  const ViewVolume view(p.viewProjection);
  // Still scenery goes into the merged batches; the rest is drawn as it is.
  std::vector<DrawItem> rest = DrawList::Collect(eye);
  if (batching_) rest = scenery_.Update(rest);

  for (const auto& [key, batch] : scenery_.batches())
    if (!batch.indices.empty() && view.MaySee(batch.bounds)) p.batches.push_back(&batch);
  std::sort(p.batches.begin(), p.batches.end(), [&](const SceneryBatch* a, const SceneryBatch* b) {
    return DistanceTo(a->bounds, eye) < DistanceTo(b->bounds, eye);
  });

  // The rest, solid ones gathered into instanced groups (in the order of
  // their nearest member); see-through ones one at a time, in blending order.
  std::vector<Group>& solid = p.solid;
  std::vector<Group>& seeThrough = p.seeThrough;
  p.lights = SceneLights::Collect();
  std::map<std::tuple<PrimitiveMesh, MeshDetail, int, const Texture*, bool, std::vector<const ShadedLight*>>, size_t>
      groupOf;
  for (const DrawItem& item : rest) {
    if (!view.MaySee(item.bounds)) continue;
    ++p.meshes;
    std::vector<const ShadedLight*> reaching = SceneLights::Reaching(p.lights, item.bounds, kLightsPerSurface);
    const MeshRenderer& r = *item.renderer;
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    const std::vector<MeshPart>& parts = meshes_.Parts(r.mesh, item.detail);
    for (const DrawPass& pass : DrawList::Passes(static_cast<int>(parts.size()), r.materialCount())) {
      const SurfaceLook look = DrawList::LookOf(r, pass.slot);
      Group* g = nullptr;
      if (item.seeThrough) {
        g = &seeThrough.emplace_back();
      } else if (!batching_) {
        g = &solid.emplace_back();
      } else {
        auto [it, fresh] =
            groupOf.try_emplace({r.mesh, item.detail, pass.part, look.texture, mirrored, reaching}, solid.size());
        if (fresh) solid.emplace_back();
        g = &solid[it->second];
      }
      g->mesh = r.mesh;
      g->detail = item.detail;
      g->part = pass.part;
      g->texture = look.texture;
      g->mirrored = mirrored;
      g->lights = reaching;
      g->instances.push_back(InstanceOf(item, look));
      g->bounds.Add(item.bounds);
    }
  }
  for (std::vector<Group>* list : {&solid, &seeThrough})
    for (Group& g : *list) {
      g.first = static_cast<int>(p.instances.size());
      p.instances.insert(p.instances.end(), g.instances.begin(), g.instances.end());
    }
  for (const SceneryBatch* b : p.batches) p.meshes += b->members;
}

void SceneRenderer::DrawScene(int width, int height) {
  glViewport(0, 0, width, height);
  const Color bg = plan_.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mark("clear");
  if (!plan_.hasCamera) return;
  const std::vector<const SceneryBatch*>& batches = plan_.batches;
  const std::vector<Group>& solid = plan_.solid;
  const std::vector<Group>& seeThrough = plan_.seeThrough;
  const SceneLightSet& lights = plan_.lights;
  meshes_.SetInstances(plan_.instances);

  auto drawBatch = [&](const SceneryBatch& b, bool occludersOnly) {
    const long long triangles = meshes_.DrawBatch(b, occludersOnly);
    if (triangles == 0) return;
    ++drawCalls_;
    trianglesDrawn_ += triangles;
  };
  auto drawGroup = [&](const Group& g) {
    // Our meshes wind clockwise seen from outside; a mirror flips that.
    glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    const MeshPart& part = meshes_.Parts(g.mesh, g.detail)[static_cast<size_t>(g.part)];
    meshes_.DrawInstanced(g.mesh, g.detail, part, g.first, static_cast<int>(g.instances.size()));
    ++drawCalls_;
    trianglesDrawn_ += static_cast<long long>(part.indexCount / 3) * static_cast<long long>(g.instances.size());
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  // Depth first for what is solid, then each pixel is shaded once: the
  // house seen from above stacks floors, rugs and furniture, and shading
  // hidden surfaces is what costs a software renderer most. The merged
  // scenery facing up (floors, the lawn, tops) hides little from a camera
  // above it, yet covers most of the screen: it is left out here and
  // writes its depth as it is shaded, highest first, after the parts that
  // hide it.
  glUseProgram(depth_.program.id());
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(plan_.viewProjection));
  glFrontFace(GL_CW);
  for (const SceneryBatch* b : batches) drawBatch(*b, true);
  for (const Group& g : solid) drawGroup(g);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  Mark("depth pass");
  // Hand the depth pass over now: a software renderer then fills depth on
  // its threads while this one works out and sends the shaded pass, instead
  // of starting everything at the end of the frame.
  glFlush();

  ++frame_;
  frameUniforms_.viewProjection = plan_.viewProjection;
  frameUniforms_.ambient = lights.ambient;
  frameUniforms_.exposure = SceneExposure::ForLights(lights);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CW);
  for (const SceneryBatch* b : batches)
    if (UseShading(b->texture, SceneLights::Reaching(lights, b->bounds, kLightsPerSurface), true)) drawBatch(*b, false);
  glDepthMask(GL_FALSE);
  Mark("merged scenery");
  for (const Group& g : solid)
    if (UseShading(g.texture, g.lights, false)) drawGroup(g);
  Mark("other solids");
  if (!seeThrough.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const Group& g : seeThrough)
    if (UseShading(g.texture, g.lights, false)) drawGroup(g);
  Mark("see-through");
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}
