#pragma once

class GameManager;
class UIManager;

// The game controller and the screen registry as the screens reach them (GameManager's
// instance and its uiManager), or none while either is missing.
GameManager* Game();
UIManager* Screens();
// Shows `text` in the message popup through its virtual ShowView(string), if there is one.
void ShowMessage(const char* text);
