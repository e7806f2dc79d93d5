#pragma once
// Pairs of bottles that pour into each other and back for as long as a benchmark runs.
#include <vector>

#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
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

// The fourteen-bottle level's four pairs: the first four bottles of the top row hold three
// layers of one colour each and the first four of the bottom row are emptied; no pour may win
// the level.
inline std::vector<PourPair> FourPourPairs(GameManager& game) {
  if (game.levelGen) game.levelGen->numberBottleWin = 1000;
  std::vector<PourPair> pairs;
  for (size_t k = 0; k < 4; ++k) {
    TubeController* source = game.tubeListInGame[k].get();
    TubeController* target = game.tubeListInGame[k + 7].get();
    const engine::Color c = source->bottleColors[0];
    source->bottleColors = {c, c, c, c};
    source->InitTube(3);
    target->InitTube(0);
    pairs.push_back({source, target});
  }
  return pairs;
}
