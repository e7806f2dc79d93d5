#pragma once
#include <cstdint>

#include "platform/core/object.h"
#include "puzzle/tube.h"

class TubeController;

// One undo record: the source and the target of a move, each with its snapshot as it was
// when the move was made. moveNumber is the record's index in the undo list.
struct UndoElement {
  int32_t moveNumber = 0;
  Tube undoFirstTube;
  Tube undoSecondTube;
  engine::Ref<TubeController> undoFirstTubeController;
  engine::Ref<TubeController> undoSecondTubeController;
};
