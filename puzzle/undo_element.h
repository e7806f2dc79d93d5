#pragma once
#include <cstdint>

#include "platform/core/object.h"
#include "puzzle/tube.h"

class TubeController;

// One undo record: the source and the target of a move, each with its snapshot as it was
// when the move was made. moveNumber counts the level's records from 0 in the order they were
// added: it is the record's index in the undo list, less the oldest records that the list's
// bound has let go (see GameManager::MAX_UNDO_RECORDS), so adding a record renumbers none.
//
// A queued move pours only once its target is free, and the other pours queued on that target
// may land before or after it: what the move takes out of the source is known at the tap, but
// what it brings into the target only when its own pour lands. pouredLayers holds that count,
// and pourEnded tells that the pour has landed or was called off (then nothing was poured).
struct UndoElement {
  int32_t moveNumber = 0;
  Tube undoFirstTube;
  Tube undoSecondTube;
  engine::Ref<TubeController> undoFirstTubeController;
  engine::Ref<TubeController> undoSecondTubeController;
  int32_t pouredLayers = 0;
  bool pourEnded = false;
};
