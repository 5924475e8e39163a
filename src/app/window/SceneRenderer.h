#pragma once
// Forward shading of the scene's primitive meshes from the main camera: the
// material colour (or a renderer's own tint), its texture and glow, lit by
// the scene's lights. Hidden objects and disabled renderers are skipped.
// Still scenery is drawn from merged batches, the rest instanced; what lies
// outside the view is left out, and each surface is shaded only by the
// lights that reach it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/GpuMeshes.h"
#include "app/window/PassTimes.h"
#include "app/window/SceneLights.h"
#include "app/window/SceneShaders.h"
#include "app/window/SceneTarget.h"
#include "app/window/ShaderProgram.h"
#include "app/window/StaticScenery.h"
#include "app/window/TextureCache.h"
#include "platform/core/Math.h"

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
  // False, with the reason in `error`, when the shaders do not build.
  bool Init(std::string& error);
  // Init in parts, to be run in order (0 .. kInitParts - 1), one a frame if
  // need be: the depth pass, the first shading variant, then the meshes.
  static constexpr int kInitParts = 3;
  bool InitPart(int part, std::string& error);
  // Builds one of the shading programs most scenes use that is not built
  // yet, so the next scenes do not wait for it (each is built when first
  // needed anyway); false when none is left. One a frame, so no frame of a
  // page holds the browser up for long.
  bool BuildNextCommon();
  // How many programs that is at most (the first is built by InitPart).
  static constexpr int kCommonVariants = 4;
  // Works out what the next Draw shows, from the scene as it stands, without
  // a GL call: what is seen, merged and grouped, and the lights. A frame
  // loop does this while the GL still fills the frame before (a software
  // renderer fills pixels on threads of its own); Draw does it itself when
  // nothing was prepared since the last one. Nothing in the scene may change
  // between the two.
  void Prepare();
  // Clears to the camera's background (a sky colour without a camera) and
  // draws the scene into the window's framebuffer of that size; below a
  // scale of 1 it is drawn that much smaller and scaled up.
  void Draw(int width, int height, float scale = 1.0f);
  // Off: every renderer is drawn on its own, as it is (to compare pictures).
  void SetBatching(bool on) { batching_ = on; }
  // Where Draw marks the end of each of its passes (PassTimes.h).
  void SetPassTimes(PassTimes* times) { passTimes_ = times; }
  int drawCalls() const { return drawCalls_; }
  int meshesDrawn() const { return meshesDrawn_; }
  long long trianglesDrawn() const { return trianglesDrawn_; }

  static constexpr Color kSky{0.53f, 0.74f, 0.92f, 1.0f};
  static constexpr int kLightsPerSurface = SceneLights::kMaxLights;

 private:
  // One program, where its uniforms are, and the frame whose view and
  // exposure it was last given.
  struct Shading {
    ShaderProgram program;
    GLint viewProjection = -1, ambient = -1, exposure = -1, lightPosition = -1, lightColor = -1, lightSpot = -1,
          texture = -1;
    long long frame = -1;
    bool Build(const std::string& vertex, const std::string& fragment, std::string& error);
  };
  // What every shading program is given once a frame.
  struct FrameUniforms {
    glm::mat4 viewProjection{1.0f};
    Vector3 ambient{0, 0, 0}, exposure{1, 1, 1};
  };
  // Instances drawn with one call: one part of one mesh at one detail, one
  // texture, one winding, lit by the same lights (those that reach each of
  // them: a group spread over the house would otherwise pay at every pixel
  // for the lamps of every room it lies in).
  struct Group {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    MeshDetail detail = MeshDetail::Fine;
    int part = 0;
    const Texture* texture = nullptr;
    bool mirrored = false;
    std::vector<const ShadedLight*> lights;  // in the frame plan's light set
    std::vector<InstanceData> instances;
    Bounds bounds;
    int first = 0;  // in the frame's instance buffer
  };
  // What Prepare found for the next Draw.
  struct FramePlan {
    bool ready = false;
    bool hasCamera = false;
    Color background = kSky;
    glm::mat4 viewProjection{1.0f};
    std::vector<const SceneryBatch*> batches;  // nearest first
    std::vector<Group> solid, seeThrough;
    std::vector<InstanceData> instances;
    SceneLightSet lights;
    int meshes = 0;
  };
  // Makes current the program for a surface with this texture (or none)
  // under these lights (those that reach it, SceneLights::Reaching), lit per
  // vertex (merged scenery) or per pixel, and gives it those lights. False
  // when that program does not build (said once on the error stream).
  bool UseShading(const Texture* tex, const std::vector<const ShadedLight*>& reaching, bool vertexLit);
  Shading* ShadingFor(const SceneShaders::Variant& v);
  void DrawScene(int width, int height);
  void Mark(const char* pass) {
    if (passTimes_) passTimes_->Mark(pass);
  }
  TextureCache& textures_;
  std::map<SceneShaders::Variant, std::unique_ptr<Shading>> shadings_;  // built when first needed
  Shading depth_;
  FrameUniforms frameUniforms_;
  FramePlan plan_;
  long long frame_ = 0;
  GpuMeshes meshes_;
  StaticScenery scenery_;
  SceneTarget target_;
  bool batching_ = true;
  PassTimes* passTimes_ = nullptr;
  int drawCalls_ = 0;
  int meshesDrawn_ = 0;
  long long trianglesDrawn_ = 0;
};
