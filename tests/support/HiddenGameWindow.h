#pragma once
// The game's screens drawn for real in a hidden window at the design size, on the
// game's content: its texts and shared pictures and fonts.
#include <SDL.h>

#include "LabelManager.h"
#include "SDLGameApp.h"
#include "System/ResourceLists.h"

class HiddenGameWindow : public SDLGameApp {
 protected:
  // From the source folder, where content/ is.
  void openWithContent() {
    initSDL();
    setDisplayMode(1366, 768, false);
    setScaleFactors(1.0f, 1.0f);
    createWindow(SDL_WINDOW_HIDDEN);
    setFrameLimit(false);
    gameMessages()->loadFromXml("content/strings/english.xml");
    registerGlobalResources(globalResourceManager());
  }
};
