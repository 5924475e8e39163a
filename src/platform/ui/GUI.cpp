#include "platform/ui/GUI.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeService.h"

namespace {
std::vector<GuiCommand>& List() {
  static std::vector<GuiCommand> list;
  return list;
}

// Empties the list in the drawing phase, which the runtime runs just before
// the OnGUI steps, so the list holds exactly one frame's calls.
class GuiFrame : public RuntimeService {
 public:
  GuiFrame() { Runtime::Get().AddService(this); }
  ~GuiFrame() override { Runtime::Get().RemoveService(this); }
  void Draw() override { GUI::Clear(); }
};
GuiFrame& Frame() {
  static GuiFrame f;
  return f;
}
const bool guiHooked = (Frame(), true);
}  // namespace

namespace GUI {

void DrawTexture(const Rect& r, Texture* texture) {
  if (!texture) return;
  GuiCommand c;
  c.kind = GuiCommand::Kind::Texture;
  c.rect = r;
  c.texture.Set(texture);
  c.color = color;
  List().push_back(std::move(c));
}

void Label(const Rect& r, const std::string& text) {
  GuiCommand c;
  c.kind = GuiCommand::Kind::Label;
  c.rect = r;
  c.text = text;
  c.color = color;
  List().push_back(std::move(c));
}

float LabelSize() { return 16.0f * std::max(1.0f, Application::pixelsPerDp); }

const std::vector<GuiCommand>& Commands() { return List(); }

void Clear() {
  List().clear();
  color = Color{};
}

}  // namespace GUI
