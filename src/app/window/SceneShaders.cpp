#include "app/window/SceneShaders.h"

#include "app/window/SceneExposure.h"
#include "app/window/SceneLights.h"

namespace {
const char* kVersion = "#version 330 core\n";

std::string Header(const SceneShaders::Variant& v) {
  std::string h = kVersion;
  if (v.textured) h += "#define TEXTURED\n";
  h += "#define DIRECTIONAL_LIGHTS " + std::to_string(v.directional) + "\n";
  h += "#define POINT_LIGHTS " + std::to_string(v.point) + "\n";
  h += "#define SPOT_LIGHTS " + std::to_string(v.spot) + "\n";
  h += "#define MAX_LIGHTS " + std::to_string(SceneLights::kMaxLights) + "\n";
  return h;
}
// Placement, colour and glow come per instance, or per vertex for merged
// scenery (whose placement is then the identity). The colour stays sRGB for
// a textured surface, whose texel is in sRGB too: their product turns linear
// per pixel.
const char* kVertexBody = R"(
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
#ifdef TEXTURED
  vColor = aColor;
#else
  vColor = vec4(ToLinear(aColor.rgb), aColor.a);
#endif
  vEmission = ToLinear(aEmission);
  gl_Position = uViewProjection * world;
}
)";

// The lights come in three runs: directional lights first
// (uLightPosition.xyz is where the light travels), then points, then spots
// (xyz where they stand). uLightColor.a holds 1 / range squared;
// uLightSpot.xyz is where a spot points and .w the cosine of half its cone.
// Light colours arrive linear (see SceneExposure.h).
const char* kFragmentBody = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uAmbient;
uniform vec4 uLightPosition[MAX_LIGHTS];
uniform vec4 uLightColor[MAX_LIGHTS];
uniform vec4 uLightSpot[MAX_LIGHTS];
uniform vec3 uExposure;
out vec4 fragColor;

// The share of a point light arriving `d` away from it (d points to it).
float Falloff(vec3 d, float inverseRangeSquared) {
  float f = clamp(1.0 - dot(d, d) * inverseRangeSquared, 0.0, 1.0);
  return f * f;
}

void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 albedo = ToLinear(base.rgb);
#else
  vec4 base = vColor;
  vec3 albedo = base.rgb;
#endif
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i)
    light += uLightColor[i].rgb * max(dot(n, -uLightPosition[i].xyz), 0.0);
  for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float lit = max(dot(n, d), 0.0) * inversesqrt(max(dot(d, d), 1e-8));
    light += uLightColor[i].rgb * (lit * Falloff(d, uLightColor[i].a));
  }
  for (int i = DIRECTIONAL_LIGHTS + POINT_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS + SPOT_LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    vec3 toLight = d * inversesqrt(max(dot(d, d), 1e-8));
    float cone = smoothstep(uLightSpot[i].w, min(uLightSpot[i].w + 0.05, 1.0), dot(-toLight, uLightSpot[i].xyz));
    light += uLightColor[i].rgb * (max(dot(n, toLight), 0.0) * Falloff(d, uLightColor[i].a) * cone);
  }
  fragColor = vec4(ToScreen(KeepHue(albedo * light * uExposure + vEmission)), base.a);
}
)";

const char* kDepthFragmentBody = R"(
precision highp float;
void main() {}
)";
}  // namespace

namespace SceneShaders {

std::string Vertex(const Variant& v) { return Header(v) + SceneExposure::kShaderFunctions + kVertexBody; }
std::string Fragment(const Variant& v) { return Header(v) + SceneExposure::kShaderFunctions + kFragmentBody; }
std::string DepthFragment() { return std::string(kVersion) + kDepthFragmentBody; }

}  // namespace SceneShaders
