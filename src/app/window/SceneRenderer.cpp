#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/SceneExposure.h"
#include "app/window/SceneLights.h"
#include "app/window/ViewCulling.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {
// Placement, colour and glow come per instance, or per vertex for merged
// scenery (whose placement is then the identity).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aEmission;
layout(location = 5) in mat4 aModel;
layout(location = 9) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProjection * world;
}
)";

// Lights: position.w 0 is directional (xyz: where it travels); 1 is a point
// or spot at xyz. color.a is the range; spot.w the cosine of half the cone
// (below -1.5 for no cone). Light colours arrive linear; material colours
// are sRGB and become linear here (see SceneExposure.h).
const std::string kFragment = std::string(R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uExposure;
out vec4 fragColor;
)") + SceneExposure::kShaderFunctions + R"(
void main() {
  // Most things are plain colours: sampling costs a software renderer dearly.
  vec4 base = uTextured ? vColor * texture(uTexture, vUv) : vColor;
  vec3 albedo = ToLinear(base.rgb);
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight;
    float falloff = 1.0;
    if (uLightPosition[i].w == 0.0) {
      toLight = -normalize(uLightPosition[i].xyz);
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist = length(d);
      toLight = d / max(dist, 0.0001);
      float r = uLightColor[i].a;
      float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
      falloff = f * f;
      if (uLightSpot[i].w > -1.5) {
        float c = dot(-toLight, uLightSpot[i].xyz);
        falloff *= smoothstep(uLightSpot[i].w, min(uLightSpot[i].w + 0.05, 1.0), c);
      }
    }
    light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * falloff;
  }
  fragColor = vec4(ToScreen(KeepHue(albedo * light * uExposure + ToLinear(vEmission))), base.a);
}
)";

// The depth pass writes depth only; its vertices are the shading pass's
// exactly, so the shading pass meets the same depths.
const char* kDepthOnly = R"(#version 330 core
precision highp float;
void main() {}
)";

}  // namespace

bool SceneRenderer::Init(std::string& error) {
  if (!shader_.Build(kVertex, kFragment.c_str())) {
    error = shader_.error();
    return false;
  }
  if (!depthShader_.Build(kVertex, kDepthOnly)) {
    error = depthShader_.error();
    return false;
  }
  meshes_.Upload();
  at_.viewProjection = shader_.Uniform("uViewProjection");
  at_.ambient = shader_.Uniform("uAmbient");
  at_.lightCount = shader_.Uniform("uLightCount");
  at_.lightPosition = shader_.Uniform("uLightPosition");
  at_.lightColor = shader_.Uniform("uLightColor");
  at_.lightSpot = shader_.Uniform("uLightSpot");
  at_.texture = shader_.Uniform("uTexture");
  at_.textured = shader_.Uniform("uTextured");
  return true;
}

namespace {
// Instances drawn with one call: one part of one mesh, one texture, one winding.
struct Group {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  int part = 0;
  const Texture* texture = nullptr;
  bool mirrored = false;
  std::vector<InstanceData> instances;
  Bounds bounds;
  int first = 0;  // in the frame's instance buffer
};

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

void SceneRenderer::UseLights(const SceneLightSet& set, const Bounds& box) {
  const std::vector<const ShadedLight*> reaching = SceneLights::Reaching(set, box, kLightsPerSurface);
  glm::vec4 position[SceneLights::kMaxLights], color[SceneLights::kMaxLights], spot[SceneLights::kMaxLights];
  const GLsizei count = static_cast<GLsizei>(reaching.size());
  for (size_t i = 0; i < reaching.size(); ++i) {
    const ShadedLight& l = *reaching[i];
    const bool directional = l.kind == ShadedLight::Kind::Directional;
    position[i] = glm::vec4(directional ? l.direction : l.position, directional ? 0.0f : 1.0f);
    color[i] = glm::vec4(l.color, l.range);
    spot[i] = glm::vec4(l.direction, l.kind == ShadedLight::Kind::Spot ? l.cosHalfAngle : -2.0f);
  }
  glUniform1i(at_.lightCount, count);
  if (count == 0) return;
  glUniform4fv(at_.lightPosition, count, glm::value_ptr(position[0]));
  glUniform4fv(at_.lightColor, count, glm::value_ptr(color[0]));
  glUniform4fv(at_.lightSpot, count, glm::value_ptr(spot[0]));
}

void SceneRenderer::UseTexture(const Texture* tex) {
  glUniform1i(at_.textured, tex ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, tex ? textures_.Get(*tex) : textures_.White());
}

void SceneRenderer::Draw(int width, int height, float scale) {
  drawCalls_ = meshesDrawn_ = 0;
  trianglesDrawn_ = 0;
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
  if (scale < 1.0f && (w < width || h < height) && target_.Bind(w, h)) {
    DrawScene(w, h);
    target_.Present(width, height);
    ++drawCalls_;
  } else {
    DrawScene(width, height);
  }
  glViewport(0, 0, width, height);
}

void SceneRenderer::DrawScene(int width, int height) {
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : kSky;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const Vector3 eye = camera->transform().position();
  const ViewVolume view(viewProjection);
  // Still scenery goes into the merged batches; the rest is drawn as it is.
  std::vector<DrawItem> rest = DrawList::Collect(eye);
  if (batching_) rest = scenery_.Update(rest);

  std::vector<const SceneryBatch*> batches;
  for (const auto& [key, batch] : scenery_.batches())
    if (!batch.indices.empty() && view.MaySee(batch.bounds)) batches.push_back(&batch);
  std::sort(batches.begin(), batches.end(), [&](const SceneryBatch* a, const SceneryBatch* b) {
    return DistanceTo(a->bounds, eye) < DistanceTo(b->bounds, eye);
  });

  // The rest, solid ones gathered into instanced groups (in the order of
  // their nearest member); see-through ones one at a time, in blending order.
  std::vector<Group> solid, seeThrough;
  std::map<std::tuple<PrimitiveMesh, int, const Texture*, bool>, size_t> groupOf;
  for (const DrawItem& item : rest) {
    if (!view.MaySee(item.bounds)) continue;
    ++meshesDrawn_;
    const MeshRenderer& r = *item.renderer;
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    const std::vector<MeshPart>& parts = meshes_.Parts(r.mesh);
    for (const DrawPass& pass : DrawList::Passes(static_cast<int>(parts.size()), r.materialCount())) {
      const SurfaceLook look = DrawList::LookOf(r, pass.slot);
      Group* g = nullptr;
      if (item.seeThrough) {
        g = &seeThrough.emplace_back();
      } else if (!batching_) {
        g = &solid.emplace_back();
      } else {
        auto [it, fresh] = groupOf.try_emplace({r.mesh, pass.part, look.texture, mirrored}, solid.size());
        if (fresh) solid.emplace_back();
        g = &solid[it->second];
      }
      g->mesh = r.mesh;
      g->part = pass.part;
      g->texture = look.texture;
      g->mirrored = mirrored;
      g->instances.push_back(InstanceOf(item, look));
      g->bounds.Add(item.bounds);
    }
  }
  std::vector<InstanceData> instances;
  for (std::vector<Group>* list : {&solid, &seeThrough})
    for (Group& g : *list) {
      g.first = static_cast<int>(instances.size());
      instances.insert(instances.end(), g.instances.begin(), g.instances.end());
    }
  meshes_.SetInstances(instances);
  for (const SceneryBatch* b : batches) meshesDrawn_ += b->members;

  auto drawBatch = [&](const SceneryBatch& b) {
    meshes_.DrawBatch(b);
    ++drawCalls_;
    trianglesDrawn_ += static_cast<long long>(b.indices.size() / 3);
  };
  auto drawGroup = [&](const Group& g) {
    // Our meshes wind clockwise seen from outside; a mirror flips that.
    glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    const MeshPart& part = meshes_.Parts(g.mesh)[static_cast<size_t>(g.part)];
    meshes_.DrawInstanced(g.mesh, part, g.first, static_cast<int>(g.instances.size()));
    ++drawCalls_;
    trianglesDrawn_ += static_cast<long long>(part.indexCount / 3) * static_cast<long long>(g.instances.size());
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  // Depth first for everything solid, then each pixel is shaded once: the
  // house seen from above stacks floors, rugs and furniture, and shading
  // hidden surfaces is what costs a software renderer most.
  glUseProgram(depthShader_.id());
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUniformMatrix4fv(depthShader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glFrontFace(GL_CW);
  for (const SceneryBatch* b : batches) drawBatch(*b);
  for (const Group& g : solid) drawGroup(g);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);

  const SceneLightSet lights = SceneLights::Collect();
  glUseProgram(shader_.id());
  glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(at_.ambient, 1, glm::value_ptr(lights.ambient));
  const Vector3 exposure = SceneExposure::ForLights(lights);
  glUniform3fv(shader_.Uniform("uExposure"), 1, glm::value_ptr(exposure));
  glUniform1i(at_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CW);
  for (const SceneryBatch* b : batches) {
    UseLights(lights, b->bounds);
    UseTexture(b->texture);
    drawBatch(*b);
  }
  for (const Group& g : solid) {
    UseLights(lights, g.bounds);
    UseTexture(g.texture);
    drawGroup(g);
  }
  if (!seeThrough.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const Group& g : seeThrough) {
    UseLights(lights, g.bounds);
    UseTexture(g.texture);
    drawGroup(g);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}
