/*
 * Turns ImGui's draw lists into GL calls. InitProgram makes the shader program, vertex array and
 * buffers; InitFontTexture uploads the glyph atlas and gives ImGui its GL name as a texture id.
 * That id travels inside the draw commands and comes back in Render, which streams each list
 * through the same two buffers. Both halves of the set-up need a current GL context and must have
 * run before text can be drawn.
 */
#include "app/window/UiRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace {
const char* const kVertex = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 fragmentUv;
out vec4 fragmentColour;
void main() {
  fragmentUv = uv;
  fragmentColour = colour;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
uniform sampler2D image;
in vec2 fragmentUv;
in vec4 fragmentColour;
out vec4 outColour;
void main() { outColour = fragmentColour * texture(image, fragmentUv); }
)";

// Undoes the cast at the end of InitFontTexture: the GL name is carried in a pointer-sized id and
// never used as an address.
GLuint TextureOf(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<intptr_t>(id)); }
}  // namespace

UiRenderer::~UiRenderer() {
  // A name stays 0 until its half of the set-up has made it, so a renderer that stopped halfway
  // deletes only what it has.
  if (font_) glDeleteTextures(1, &font_);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // No UI context when the window never got its GL context.
  if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
}

bool UiRenderer::Init(std::string& problem) {
  if (!InitProgram(problem)) return false;
  InitFontTexture();
  return true;
}

bool UiRenderer::InitProgram(std::string& problem) {
  const std::string vertex = std::string(kGlslHeader) + kVertex;
  const std::string fragment = std::string(kGlslHeader) + kFragment;
  if (!program_.Build(vertex.c_str(), fragment.c_str())) {
    problem = "cannot set up the UI drawing: " + program_.error();
    return false;
  }
  projection_ = program_.Uniform("projection");
  texture_ = program_.Uniform("image");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this binding but not the GL_ARRAY_BUFFER one, which is why Render
  // binds only the vertices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // With a buffer bound, GL reads the pointer argument as a byte offset into it.
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
  // The colour is four packed bytes; GL_TRUE scales them to 0..1, so 255 reaches the shader as
  // 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void UiRenderer::InitFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "busyhouse";
#ifndef BH_GLES
  // Desktop GL draws with a base vertex, so a draw list may pass 64k vertices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
#endif
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // The pixels belong to the atlas, so they are not freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &font_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The rows are tightly packed. 4 is GL's default and is put back for other uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_)));
}

void UiRenderer::Render(const ImDrawData* data, int width, int height) {
  // Returns before any GL state is touched, also for a window with no area.
  if (!data || data->CmdListsCount == 0 || width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Colour is mixed by the source's alpha, while the target's alpha adds up as coverage: 0.5 over
  // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_.id());
  // Screen pixels (origin top-left) to clip space.
  const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  // Stored column by column. For a 1280x720 display at the origin, x = 640 gives 640 * 2 / 1280 -
  // 1 = 0, y = 0 gives 1 and y = 720 gives -1, which turns the picture the right way up for GL.
  const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                                (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);

  // Clip rectangles come in display units but glScissor wants framebuffer pixels; the factor is 1
  // when both sizes agree.
  const float scaleX = data->DisplaySize.x > 0 ? static_cast<float>(width) / data->DisplaySize.x : 1.0f;
  const float scaleY = data->DisplaySize.y > 0 ? static_cast<float>(height) / data->DisplaySize.y : 1.0f;
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  GLuint bound = 0;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // New storage for each list lets the driver keep the old contents for draws still under way
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value, not a function, so it must not be
        // called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
      const float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
      // Nothing would show, and a negative size is an error to glScissor.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL counts scissor rows from the bottom: at height 720, a clip from y 100 to 300 starts at
      // 420 and is 200 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      const GLuint texture = TextureOf(cmd.GetTexID());
      if (texture != bound) {
        glBindTexture(GL_TEXTURE_2D, texture);
        bound = texture;
      }
      // Again a byte offset, here into the index buffer: index 30 with two-byte indices is byte
      // 60.
      const void* first = reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx));
#ifndef BH_GLES
      // The base vertex is added to each index, so 16-bit indices can reach beyond vertex 65535.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType, first,
                               static_cast<GLint>(cmd.VtxOffset));
#else
      // InitFontTexture does not announce vertex offsets in this build, so ImGui leaves VtxOffset
      // at 0 and it needs no handling.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType, first);
#endif
    }
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}
