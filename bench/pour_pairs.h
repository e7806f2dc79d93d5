#pragma once
// Pairs of bottles that pour into each other and back for as long as a benchmark runs.
#include "puzzle/tube_controller.h"

struct PourPair {
  TubeController* a;
  TubeController* b;
};

inline bool Resting(const TubeController* t) { return t->currentState == BOTTLE_STATE::IDLE; }

// Pours whichever bottle of a resting pair holds the liquid into the other one.
inline void PourAgain(PourPair& p) {
  if (!Resting(p.a) || !Resting(p.b)) return;
  TubeController* source = p.a->numberOfColorsInBottle > 0 ? p.a : p.b;
  TubeController* target = source == p.a ? p.b : p.a;
  source->bottleControllerRef = target;
  source->UpdateTopColorValues();
  target->UpdateTopColorValues();
  source->StartColorTransfer();
}
