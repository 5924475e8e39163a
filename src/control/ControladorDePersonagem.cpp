/*
 * Turns key presses and releases into one movement state, then moves the object, informs the
 * animator and zooms the camera from it. Update reads the keys first, so a frame's movement,
 * animation and zoom already follow that frame's keys. While bloqueiaControle is set the last
 * state stays in force and keeps moving her; Parar clears it together with the aiming.
 */
#include "control/ControladorDePersonagem.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"

void RegisterControladorDePersonagem() {
  ClassRegistry::Register<ControladorDePersonagem>("ControladorDePersonagem", [](ClassBuilder<ControladorDePersonagem>& c) {
    c.Field("bloqueiaControle", &ControladorDePersonagem::bloqueiaControle);
    c.Field("camera", &ControladorDePersonagem::camera).Required();
  });
}

namespace {

// The zoom of the aiming mode: degrees of view, and how fast it changes.
constexpr float kAimedView = 37.0f;
constexpr float kNormalView = 60.0f;
// The 23 degrees between the two views take about 0.35 seconds.
constexpr float kZoomSpeed = 65.0f;

// Metres a second along the object's own axes, per movement state.
Vector3 Motion(int estado) {
  switch (estado) {
    case ControladorDePersonagem::Andando: return {0, 0, 1};
    case ControladorDePersonagem::Correndo: return {0, 0, 5};
    case ControladorDePersonagem::Recuando: return {0, 0, -1};
    case ControladorDePersonagem::Direita: return {1, 0, 0};
    case ControladorDePersonagem::Esquerda: return {-1, 0, 0};
    default: return {0, 0, 0};
  }
}
}  // namespace

void ControladorDePersonagem::Start() {
  animacao = gameObject().GetComponentInChildren<Animator>();
  estado = Parado;
  mirando = false;
  bloqueiaControle = false;
}

void ControladorDePersonagem::Update() {
  if (!bloqueiaControle) {
    Cursor::lockState = CursorLockMode::Locked;
    Cursor::visible = false;
    Controle();
  }
  MovePersonagem();
  Anima_Personagem();
  FocoCamera();
}

void ControladorDePersonagem::Controle() {
  using K = KeyCode;
  // Falling back to a key still held, in the order each rule names.
  auto fallBack = [this](std::initializer_list<std::pair<int, int>> held) {
    estado = Parado;
    // The loop does not stop at a match, so the last held key in the list wins: letting go of W
    // with S and D both down gives Direita.
    for (auto [key, state] : held)
      if (Input::GetKey(key)) estado = state;
  };
  if (Input::GetKeyDown("w")) estado = Andando;
  if (Input::GetKeyUp("w") && estado == Andando) fallBack({{K::S, Recuando}, {K::A, Esquerda}, {K::D, Direita}});
  if (Input::GetKeyUp("w") && estado == Correndo) estado = Parado;
  // Running starts on the press of Shift and only out of Andando, so Shift held before W just
  // walks. Pressed in the same frame, W has already set Andando above and she runs at once.
  if (Input::GetKeyDown(K::LeftShift) && estado == Andando) {
    estado = Correndo;
    mirando = false;
  }
  if (Input::GetKeyUp(K::LeftShift) && estado == Correndo) estado = Andando;
  // A newly pressed direction takes over even while another is held: D pressed during W gives
  // Direita, and letting D go returns to Andando.
  if (Input::GetKeyDown(K::S)) estado = Recuando;
  if (Input::GetKeyUp(K::S) && estado == Recuando) fallBack({{K::A, Esquerda}, {K::D, Direita}, {K::W, Andando}});
  if (Input::GetKeyDown(K::D)) estado = Direita;
  if (Input::GetKeyUp(K::D) && estado == Direita) fallBack({{K::S, Recuando}, {K::A, Esquerda}, {K::W, Andando}});
  if (Input::GetKeyDown(K::A)) estado = Esquerda;
  if (Input::GetKeyUp(K::A) && estado == Esquerda) fallBack({{K::S, Recuando}, {K::D, Direita}, {K::W, Andando}});
  if (Input::GetKeyDown(K::Mouse1)) {
    mirando = true;
    // Running and aiming exclude each other: starting to run drops the aim, and aiming slows the
    // run to a walk.
    if (estado == Correndo) estado = Andando;
  }
  if (Input::GetKeyUp(K::Mouse1)) mirando = false;
}

void ControladorDePersonagem::Parar() {
  estado = Parado;
  mirando = false;
  if (Camera* cam = camera.get()) cam->fieldOfView = kNormalView;
  // FirstPersonMode calls this before it enables the component, when Start may not have filled
  // animacao yet, hence the null check.
  if (Animator* anim = animacao.get()) anim->SetInteger("Estado", estado);
}

void ControladorDePersonagem::MovePersonagem() {
  if (estado == Parado) return;
  // Speed times frame time, turned from her own axes to the world's: running with a frame of 0.02
  // s gives 0.1 m.
  const Vector3 step = transform().TransformDirection(Motion(estado) * Time::deltaTime);
  // With a character body she walks as far as the walls let her, never through them.
  if (auto* body = GetComponent<CharacterBody>())
    body->Move(step);
  else
    transform().SetPosition(transform().position() + step);
}

void ControladorDePersonagem::Anima_Personagem() { animacao->SetInteger("Estado", estado); }

void ControladorDePersonagem::FocoCamera() {
  Camera& cam = *camera;
  if (mirando && cam.fieldOfView > kAimedView) cam.fieldOfView -= kZoomSpeed * Time::deltaTime;
  if (!mirando && cam.fieldOfView < kNormalView) cam.fieldOfView += kZoomSpeed * Time::deltaTime;
}
