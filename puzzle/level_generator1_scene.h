#pragma once

namespace engine {
class Scene;
}

class LevelGenerator1;

// Builds the text level reader "LevelGenerator1" with its authoring field on a canvas of its
// own under it ("LevelReaderCanvas", inactive, over the game's screens while a designer
// activates it): "LevelCountField", the whole number of text levels CreateLevel reads. Its look
// is an authoring aid's, not the game's.
LevelGenerator1* BuildLevelGenerator1(engine::Scene& scene);
