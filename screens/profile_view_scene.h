#pragma once
#include "platform/ui/ui_builder.h"

class AchieView;
class ProfileView;

// Builds the profile "ProfileView" on `canvas`, hidden: the title, the coin board, the sound and
// haptic switches (SoundButton, HapticButton) with the icons of the "profile" section of `cfg`,
// ProfileShopButton, ContactButton, the achievement list with its row template and the entries
// of "achievements" (each goal at least 1), and ProfileCloseButton. `popup` is the achievement
// popup it shows (it may be set later).
ProfileView* BuildProfileView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                              engine::Transform* canvas, AchieView* popup);
