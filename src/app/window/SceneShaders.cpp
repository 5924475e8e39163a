#include "app/window/SceneShaders.h"

#include "app/window/SceneExposure.h"
#include "app/window/SceneLights.h"

namespace {
const char* kVersion = "#version 330 core\n";

std::string Header(const SceneShaders::Variant& v) {
  std::string h = kVersion;
  if (v.textured) h += "#define TEXTURED\n";
  if (v.vertexLit) h += "#define VERTEX_LIT\n";
  h += "#define DIRECTIONAL_LIGHTS " + std::to_string(v.directional) + "\n";
  h += "#define POINT_LIGHTS " + std::to_string(v.point) + "\n";
  h += "#define SPOT_LIGHTS " + std::to_string(v.spot) + "\n";
  h += "#define MAX_LIGHTS " + std::to_string(SceneLights::kMaxLights) + "\n";
  return h;
}
// Placement, colour and glow come per instance, or per vertex for merged
// scenery (whose placement is then the identity).
//
// The light reaching a surface is worked out per vertex for merged scenery
// and blended across each triangle: a software renderer runs vertices on
// the thread that sends the frame, which has time to spare, and pixels on
// the rasterizer threads, which have none. That scenery is cut into small
// triangles near the lamps for it (MeshRefine.h). Everything else is lit
// per pixel.
//
// The lights come in three runs: directional lights first
// (uLightPosition.xyz is where the light travels), then points, then spots
// (xyz where they stand). uLightColor.a holds 1 / range squared;
// uLightSpot.xyz is where a spot points and .w the cosine of half its cone.
// Light colours arrive linear (see SceneExposure.h); the result comes with
// the frame's exposure.
const char* kLighting = R"(
uniform vec3 uAmbient;
uniform vec4 uLightPosition[MAX_LIGHTS];
uniform vec4 uLightColor[MAX_LIGHTS];
uniform vec4 uLightSpot[MAX_LIGHTS];
uniform vec3 uExposure;

// The share of a point light arriving `d` away from it (d points to it).
float Falloff(vec3 d, float inverseRangeSquared) {
  float f = clamp(1.0 - dot(d, d) * inverseRangeSquared, 0.0, 1.0);
  return f * f;
}

vec3 LightAt(vec3 world, vec3 n) {
  vec3 light = uAmbient;
  for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i)
    light += uLightColor[i].rgb * max(dot(n, -uLightPosition[i].xyz), 0.0);
  for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - world;
    float lit = max(dot(n, d), 0.0) * inversesqrt(max(dot(d, d), 1e-8));
    light += uLightColor[i].rgb * (lit * Falloff(d, uLightColor[i].a));
  }
  for (int i = DIRECTIONAL_LIGHTS + POINT_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS + SPOT_LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - world;
    vec3 toLight = d * inversesqrt(max(dot(d, d), 1e-8));
    float cone = smoothstep(uLightSpot[i].w, min(uLightSpot[i].w + 0.05, 1.0), dot(-toLight, uLightSpot[i].xyz));
    light += uLightColor[i].rgb * (max(dot(n, toLight), 0.0) * Falloff(d, uLightColor[i].a) * cone);
  }
  return light * uExposure;
}
)";

// Colours turn linear here; a texel arrives linear from the sampler.
//
// Merged scenery gives each triangle one colour and glow (one surface's), so
// its colour times the light, blended across the triangle, is the same as
// the colour times the blended light: it is worked out per vertex and passed
// on as one value. Without a texture the whole result, tone curve included,
// is worked out per vertex: the light is blended across triangles cut small
// near the lamps (MeshRefine.h), where the curve differs from its chord by
// less than a level, and each pixel costs a software renderer no more than
// the blend.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aEmission;
layout(location = 5) in mat4 aModel;
layout(location = 9) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
// The shading pass must meet the depth pass's depths exactly.
invariant gl_Position;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef VERTEX_LIT
out vec4 vLit;  // colour times light, and opacity; without a texture the finished colour
#ifdef TEXTURED
out vec3 vEmission;
#endif
#else
out vec4 vColor;
out vec3 vEmission;
out vec3 vWorld;
out vec3 vNormal;
#endif

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec3 normal = aNormalMatrix * aNormal;
#ifdef VERTEX_LIT
  vec3 lit = ToLinear(aColor.rgb) * LightAt(world.xyz, normalize(normal));
#ifdef TEXTURED
  vLit = vec4(lit, aColor.a);
  vEmission = ToLinear(aEmission);
#else
  vLit = vec4(ToScreen(KeepHue(lit + ToLinear(aEmission))), aColor.a);
#endif
#else
  vColor = vec4(ToLinear(aColor.rgb), aColor.a);
  vEmission = ToLinear(aEmission);
  vWorld = world.xyz;
  vNormal = normal;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

const char* kFragmentBody = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef VERTEX_LIT
in vec4 vLit;
#ifdef TEXTURED
in vec3 vEmission;
#endif
#else
in vec4 vColor;
in vec3 vEmission;
in vec3 vWorld;
in vec3 vNormal;
#endif
out vec4 fragColor;

void main() {
#if defined(VERTEX_LIT) && defined(TEXTURED)
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(ToScreen(KeepHue(vLit.rgb * texel.rgb + vEmission)), vLit.a * texel.a);
#elif defined(VERTEX_LIT)
  fragColor = vLit;
#else
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
#else
  vec4 base = vColor;
#endif
  vec3 light = LightAt(vWorld, normalize(vNormal));
  fragColor = vec4(ToScreen(KeepHue(base.rgb * light + vEmission)), base.a);
#endif
}
)";

const char* kDepthFragmentBody = R"(
precision highp float;
void main() {}
)";
}  // namespace

namespace SceneShaders {

std::string Vertex(const Variant& v) {
  return Header(v) + SceneExposure::kShaderFunctions + (v.vertexLit ? kLighting : "") + kVertexBody;
}
std::string Fragment(const Variant& v) {
  return Header(v) + "precision highp float;\n" + SceneExposure::kShaderFunctions + (v.vertexLit ? "" : kLighting) +
         kFragmentBody;
}
std::string DepthFragment() { return std::string(kVersion) + kDepthFragmentBody; }

}  // namespace SceneShaders
