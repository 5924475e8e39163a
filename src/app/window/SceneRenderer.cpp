#include "app/window/SceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/SceneExposure.h"
#include "app/window/SceneLights.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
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
uniform vec4 uColor;
uniform vec3 uEmission;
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
  vec4 base = uTextured ? uColor * texture(uTexture, vUv) : uColor;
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
  fragColor = vec4(ToScreen(KeepHue(albedo * light * uExposure + ToLinear(uEmission))), base.a);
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
  return true;
}

void SceneRenderer::Draw(int width, int height) {
  drawCalls_ = meshesDrawn_ = 0;
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : kSky;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const std::vector<DrawItem> items = DrawList::Collect(camera->transform().position());

  const SceneLightSet lights = SceneLights::Collect();
  std::vector<glm::vec4> lightPosition, lightColor, lightSpot;
  for (const ShadedLight& l : lights.lights) {
    const bool directional = l.kind == ShadedLight::Kind::Directional;
    lightPosition.emplace_back(directional ? l.direction : l.position, directional ? 0.0f : 1.0f);
    lightColor.emplace_back(l.color, l.range);
    lightSpot.emplace_back(l.direction, l.kind == ShadedLight::Kind::Spot ? l.cosHalfAngle : -2.0f);
  }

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
  const GLint depthModelAt = depthShader_.Uniform("uModel");
  for (const DrawItem& item : items) {
    if (item.seeThrough) break;  // they come last
    glUniformMatrix4fv(depthModelAt, 1, GL_FALSE, glm::value_ptr(item.model));
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);
    for (const MeshPart& part : meshes_.Bind(item.renderer->mesh)) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(part.firstIndex) * sizeof(uint32_t)));
      ++drawCalls_;
    }
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);

  glUseProgram(shader_.id());
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(shader_.Uniform("uAmbient"), 1, glm::value_ptr(lights.ambient));
  const Vector3 exposure = SceneExposure::ForLights(lights);
  glUniform3fv(shader_.Uniform("uExposure"), 1, glm::value_ptr(exposure));
  const GLsizei count = static_cast<GLsizei>(lights.lights.size());
  glUniform1i(shader_.Uniform("uLightCount"), count);
  if (count > 0) {
    glUniform4fv(shader_.Uniform("uLightPosition"), count, glm::value_ptr(lightPosition[0]));
    glUniform4fv(shader_.Uniform("uLightColor"), count, glm::value_ptr(lightColor[0]));
    glUniform4fv(shader_.Uniform("uLightSpot"), count, glm::value_ptr(lightSpot[0]));
  }
  glUniform1i(shader_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  const GLint modelAt = shader_.Uniform("uModel"), normalAt = shader_.Uniform("uNormalMatrix");
  const GLint colorAt = shader_.Uniform("uColor"), emissionAt = shader_.Uniform("uEmission");
  const GLint texturedAt = shader_.Uniform("uTextured");

  bool blending = false;
  for (const DrawItem& item : items) {
    if (item.seeThrough && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Our meshes wind clockwise seen from outside; a mirrored object flips that.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);
    const std::vector<MeshPart>& parts = meshes_.Bind(item.renderer->mesh);
    for (const DrawPass& pass : DrawList::Passes(static_cast<int>(parts.size()), item.renderer->materialCount())) {
      const MeshPart& part = parts[static_cast<size_t>(pass.part)];
      const int slot = pass.slot;
      const Color c = item.renderer->EffectiveColor(slot);
      const Material* m = item.renderer->MaterialAt(slot);
      const Color e = m ? m->emission : Color{0, 0, 0, 1};
      const Texture* tex = m ? m->textureAsset() : nullptr;
      glUniform4f(colorAt, c.r, c.g, c.b, c.a);
      glUniform3f(emissionAt, e.r, e.g, e.b);
      glUniform1i(texturedAt, tex ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, tex ? textures_.Get(*tex) : textures_.White());
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(part.firstIndex) * sizeof(uint32_t)));
      ++drawCalls_;
    }
    ++meshesDrawn_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}
