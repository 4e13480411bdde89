/*
 * Runs the SDL and OpenGL side of the game: the constructor makes the resource manager, graphics,
 * AppCore and the SDL_image and mixer libraries. initSDL starts SDL's subsystems and stops the
 * process if only an invisible video driver answered; initAudio opens the mixer and routes
 * finished-channel reports through a static queue. createWindow builds the window and GL context.
 * When a window already exists, it first unloads textures, fonts and state resources from the old
 * context, then reloads them into the new one along with the remembered shader list. The
 * destructor tears everything down in an order that keeps the GL context alive until states have
 * freed their textures.
 */
#include "SDLGameApp.h"

#include <GL/glew.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "AppCore.h"
#include "AssertReport.h"
#include "DisplayConfigurations.h"
#include "EventScript.h"
#include "GLGraphics.h"
#include "GameState.h"
#include "Log.h"
#include "ProcessExit.h"
#include "ResourceManager.h"
#include "SoundSystem.h"
#include "Texture.h"
#include "shader/GLSupport.h"
#include "shader/glShaderManager.h"
#include "xRenderingContext.h"

namespace {
// Set by the constructor and cleared only by the destructor of that same object, so instance() is
// null before construction and after destruction.
SDLGameApp* g_sdlGameApp = nullptr;

// The mixer reports finished channels on its own thread.
void channelFinishedCallback(int channel) { SDLGameApp::queueFinishedChannel(channel); }

// Passed to SDL as a controller mapping hint each time createWindow runs.
const char* const kControllerConfig =
    "6d0416c2000000000000504944564944,Generic DirectInput Controller,a:b1,b:b2,back:b8,"
    "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,leftshoulder:b4,leftstick:b10,"
    "lefttrigger:b6,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b11,righttrigger:b7,"
    "rightx:a2,righty:a3,start:b9,x:b0,y:b3";
}  // namespace

SDLGameApp* SDLGameApp::instance() { return g_sdlGameApp; }

// The global pointer is set after graphics exist and before AppCore is built, so instance()
// already returns this object while AppCore is constructed and the shift key map built.
SDLGameApp::SDLGameApp() {
  createGlobalResourceManager();
  graphics_ = std::make_unique<GLGraphics>();
  g_sdlGameApp = this;
  appCore_ = std::make_unique<AppCore>();
  buildShiftKeyMap();

  // Both init calls return the bitmask of formats actually loaded; it is only logged.
  const int imgFlags = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);
  Log().info() << "IMG_Init result " << imgFlags;
  const int mixFlags = Mix_Init(MIX_INIT_MP3);
  Log().info() << "MixInit: " << mixFlags;
}

SDLGameApp::~SDLGameApp() {
  // States free their textures, so they go while the GL context still exists.
  releaseStates();
  if (audioOpen_) {
    // The callback is unhooked before the mixer closes so no finished-channel report arrives while
    // audio shuts down.
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    audioOpen_ = false;
  }
  eventScript_.reset();
  displayConfigurations_.reset();
  closeJoysticks();
  // The window and context go before graphics_, and IMG_Quit and Mix_Quit come last, after every
  // object that might still use them.
  destroyWindow();
  graphics_.reset();
  soundSystem_.reset();
  icon_.reset();
  appCore_.reset();
  cursorTexture_.reset();
  globalResourceManager_.reset();
  IMG_Quit();
  Mix_Quit();
  if (g_sdlGameApp == this) g_sdlGameApp = nullptr;
}

// With only the program name, no flag is possible. Otherwise every argument, argv[0] included, is
// compared exactly, skipping null entries: {"game", "-windowed"} gives true.
bool SDLGameApp::windowedRequested(int argc, const char* const* argv) {
  if (argc <= 1) return false;
  for (int i = 0; i < argc; ++i) {
    if (argv[i] && std::strcmp(argv[i], "-windowed") == 0) return true;
  }
  return false;
}

void SDLGameApp::init() {
  if (appCore_) appCore_->init();
  // EGL-only displays answer "no GLX display" with every entry point loaded.
  const GLenum glew = glewInit();
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    std::cout << "glewInit failed: " << glewGetErrorString(glew) << std::endl;
  }
  // A shader manager is created here only if none exists and GLSL is usable; createWindow makes
  // its own for each new context.
  if (!shaderManager_ && gsx::initGLExtensions() && gsx::isGLSLAvailable()) {
    shaderManager_ = std::make_unique<gsx::glShaderManager>();
  }
}

void SDLGameApp::initSDL() {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    fatalStartupError(0, "SDL_Init");
  }
  refuseWindowlessVideo();
  watchHangUp();
}

// A null driver and any driver other than the three windowless ones are always allowed. Those
// three pass only when named in the comma-separated list, compared case-insensitively and at full
// length: "dummy" matches "x11,DUMMY" but not "dummy2".
bool SDLGameApp::videoDriverAllowed(const char* driver, const char* asked) {
  if (!driver) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "evdev") != 0)
    return true;
  const size_t length = std::strlen(driver);
  for (const char* name = asked; name && *name;) {
    const char* comma = std::strchr(name, ',');
    const size_t nameLength = comma ? static_cast<size_t>(comma - name) : std::strlen(name);
    if (nameLength == length && strncasecmp(name, driver, length) == 0) return true;
    name = comma ? comma + 1 : nullptr;
  }
  return false;
}

void SDLGameApp::refuseWindowlessVideo() {
  // When no display answers, SDL falls back to drivers that draw where nobody sees:
  // the game would run on unseen, as if hung. Only asked for by name are they used.
  const char* driver = SDL_GetCurrentVideoDriver();
  // windowlessAllowed_ lets the object accept such drivers regardless of the environment.
  if (windowlessAllowed_ || videoDriverAllowed(driver, std::getenv("SDL_VIDEODRIVER"))) return;
  const char* display = std::getenv("DISPLAY");
  onError(0);
  const std::string why = std::string("no display to open the game's window on (DISPLAY is ") +
                          (display && *display ? display : "not set") + "; SDL found only its \"" + driver +
                          "\" video driver, which shows nothing)";
  bge::errorReport(why.c_str());
  exitProcess(1);
}

void SDLGameApp::initAudio() {
  // 44100 Hz, signed 16-bit little-endian, two channels, 1024-sample chunks; on failure the
  // existing sound system is left as it is.
  if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
    onError(1);
    Log().error() << "Unable to open audio!";
    audioOpen_ = false;
    return;
  }
  // The old sound system is destroyed before the new one is built, so the two never exist
  // together.
  soundSystem_.reset();
  soundSystem_ = std::make_unique<SDLSoundSystem>();
  audioOpen_ = true;
  const int channels = Mix_AllocateChannels(16);
  std::cout << "Sound system allocated [" << channels << "] audio channels for mixing." << std::endl;
  // Registered last, once the sound system and channels exist.
  Mix_ChannelFinished(&channelFinishedCallback);
}

void SDLGameApp::fatalStartupError(int code, const char* what) {
  onError(code);
  // Running on without SDL or a GL context only crashes later; say why and stop.
  bge::errorReport((std::string(what) + " failed: " + SDL_GetError()).c_str());
  exitProcess(1);
}

// Only stores the mode; the window itself changes at the next createWindow, which reads
// fullScreen_.
void SDLGameApp::setDisplayMode(int width, int height, bool fullScreen) {
  setScreenSize(width, height);
  fullScreen_ = fullScreen;
  displayMode_ = fullScreen ? 0 : 2;
}

void SDLGameApp::setWindowTitle(const std::string& title) {
  // Kept so a window created later also gets the title.
  caption_ = title;
  if (window_) SDL_SetWindowTitle(window_, caption_.c_str());
}

// Takes ownership: a different pointer frees the old texture, nullptr frees it and holds none, and
// passing the held pointer again changes nothing.
void SDLGameApp::setCursorTexture(Texture* texture) {
  if (texture != cursorTexture_.get()) cursorTexture_.reset(texture);
}

void SDLGameApp::setEventScript(EventScript* script) {
  if (script != eventScript_.get()) eventScript_.reset(script);
}

void SDLGameApp::setDisplayConfigurations(DisplayConfigurations* configurations) {
  if (configurations != displayConfigurations_.get()) displayConfigurations_.reset(configurations);
}

// Ignores its arguments and always reports success; createWindow calls it last.
bool SDLGameApp::changeWindowMode(int width, int height, bool fullScreen) {
  (void)width;
  (void)height;
  (void)fullScreen;
  return true;
}

// Ids other than 0 and 1 are ignored.
void SDLGameApp::actionFinished(int id) {
  if (id == 1) onActionOne();
  else if (id == 0) onActionZero();
}

void SDLGameApp::unloadContextResources() {
  if (globalResourceManager_) globalResourceManager_->unloadAll(ResourceManager::TexturesAndFonts);
  if (cursorTexture_) cursorTexture_->unload();
  // States are told bottom-up on unload and top-down on reload, so the topmost state is the first
  // to get its resources back.
  visitStates(StateOrder::BottomUp, StateFilter::OnStack,
              [&](GameState* state) { state->onContextLost(); });
}

void SDLGameApp::reloadContextResources() {
  if (globalResourceManager_) globalResourceManager_->reloadAll(ResourceManager::TexturesAndFonts);
  if (cursorTexture_) cursorTexture_->reload();
  visitStates(StateOrder::TopDown, StateFilter::OnStack,
              [&](GameState* state) { state->onContextRestored(); });
}

// Each handle is nulled after release, so a second call does nothing.
void SDLGameApp::destroyWindow() {
  // GL programs can only be deleted while their context exists.
  shaderManager_.reset();
  if (glContext_) {
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

void SDLGameApp::createWindow(uint32_t extraWindowFlags) {
  beforeCreateWindow(fullScreen_);

  // The old context's textures can only be freed while it is still current.
  const bool recreating = window_ != nullptr;
  // Recreating means the old context's resources are unloaded and the old window is destroyed
  // before the new one exists; they are reloaded at the end.
  if (recreating) {
    if (glContext_) SDL_GL_MakeCurrent(window_, glContext_);
    unloadContextResources();
    destroyWindow();
  }

  // These attributes are read by SDL when the context is created, so they must be set before
  // SDL_CreateWindow and SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
  // Immediate-mode drawing needs a compatibility context; outlines need a stencil.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  SDL_SetHint("SDL_GAMECONTROLLERCONFIG", kControllerConfig);
  SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
  SDL_SetHint("SDL_IOS_ORIENTATIONS", "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");

  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS;
  flags |= extraWindowFlags;

  window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             screenWidth_, screenHeight_, flags);
  if (!window_) {
    fatalStartupError(2, "SDL_CreateWindow");
    return;
  }
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    fatalStartupError(2, "SDL_GL_CreateContext");
    return;
  }
  SDL_GL_MakeCurrent(window_, glContext_);

  // The values read back are what the driver granted, which can differ from what was requested
  // above.
  int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, doubleBuffer = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
  SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
  SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
  SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  std::printf("Red size: %d\nGreen size: %d\nBlue size: %d\nAlpha size: %d\nDepth size: %d\n"
              "Double buffer: %d\nStencil size: %d\n",
              red, green, blue, alpha, depth, doubleBuffer, stencil);
  std::fflush(stdout);

  int width = screenWidth_;
  int height = screenHeight_;
  // The chosen display configuration's resolution, when one is set, overrides the window size for
  // the 2D setup.
  if (displayConfigurations_ && displayConfigurations_->getCurrentResolution()) {
    width = displayConfigurations_->getCurrentResolution()->width;
    height = displayConfigurations_->getCurrentResolution()->height;
  }
  graphics_->setup2D(width, height, 1000);
  // The new context has no programs, so the remembered shader list is loaded again into a fresh
  // manager.
  if (gsx::isGLSLAvailable()) {
    shaderManager_ = std::make_unique<gsx::glShaderManager>();
    if (!shaderListPath_.empty()) loadShaders(shaderListPath_);
  }

  if (fullScreen_) {
    Log().info() << "switching to full screen";
  } else {
    Log().info() << "opened a window of " << screenWidth_ << "x" << screenHeight_;
  }
  if (recreating) reloadContextResources();
  if (appCore_) appCore_->getRenderingContext()->init();
  changeWindowMode(screenWidth_, screenHeight_, fullScreen_);
}

void SDLGameApp::loadShaders(const std::string& path) {
  // Needs the shader manager, which exists only where GLSL is usable.
  if (!shaderManager_) return;
  // The path is remembered only on success, so a later createWindow reloads only a list that
  // loaded once.
  if (gsx::loadShaderList(*shaderManager_, path.c_str()) >= 0) shaderListPath_ = path;
}
