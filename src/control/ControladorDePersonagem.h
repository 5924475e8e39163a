#pragma once
// The key-driven character of the first-person look mode: W, S, A and D walk
// it along its own axes, left Shift runs while walking forward, the secondary
// mouse button aims (the camera narrows its view). Its animation controller
// hears the movement state as the integer "Estado".
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class Camera;

class ControladorDePersonagem : public Behaviour {
 public:
  // Movement states, the value "Estado" takes.
  enum Estado : int { Parado = 0, Andando = 1, Correndo = 2, Recuando = 3, Direita = 4, Esquerda = 5 };

  bool bloqueiaControle = false;  // true: keys are not read and the cursor stays free
  Ref<Camera> camera;

  void Start() override;
  void Update() override;

  bool RetornaMirando() const { return mirando; }
  int estadoAtual() const { return estado; }

  // The key rules, in their fixed order: later rules see what earlier ones did.
  void Controle();
  // Stands still and stops aiming at once, the view back to its normal
  // width: for leaving the mode, so no key let go meanwhile keeps her
  // walking or zoomed when she comes back.
  void Parar();

 private:
  void MovePersonagem();
  void Anima_Personagem();
  void FocoCamera();

  int estado = Parado;
  bool mirando = false;
  Ref<Animator> animacao;
};
