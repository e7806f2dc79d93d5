#pragma once
#include "platform/ui/ui_builder.h"

class FinishView;

// Builds the level-complete screen "FinishView" on `canvas`, hidden: the "awesome" label, the
// big coin, the bonus board and ContinueButton; and its two effects in the world, in front of
// the bottles ("FinishConfetti" and "FinishStars", inactive, placed by the "finishEffects"
// section of `cfg`, in the named colour "accent").
FinishView* BuildFinishView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                            engine::Transform* canvas);
