#pragma once
// Screen, canvas, camera, scenes by name and the node roots the app loop walks every frame.
//
// Layout of a scene: Root (the canvas, stretched over the screen)
//                      +- "World"   world objects, in world units (Canvas::kWorldUnit canvas units each)
//                      +- "Canvas"  the UI root: everything the game shows on screen
// Objects marked DontDestroyOnLoad move under a separate root that survives scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {

class Renderer;

class Screen {
public:
    static int width() { return w_; }
    static int height() { return h_; }
    static void Set(int w, int h);

private:
    static inline int w_ = 1920, h_ = 1080;
};

// The UI canvas: 1080 reference units high, as wide as the screen's aspect makes it (a 16:9 screen
// is 1920 x 1080; a wider phone gets a wider canvas, so stretched panels fill it).
class Canvas {
public:
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
    // Canvas units per world unit: world objects are placed in world units.
    static constexpr float kWorldUnit = 100;
    static Vec2 Size();
    static float Scale();  // pixels per canvas unit
    // Canvas points for scripts and tests: origin at the top-left, y down, in canvas units.
    static Vec2 ScreenToCanvasPoint(Vec2 screenPx);
    static Vec2 CanvasPointToScreen(Vec2 canvasPt);
    static Affine CanvasToScreen();  // canvas-root local (centre origin, y up) -> pixels
};

// The camera over the world layer (its position in world units is the centre of the screen), the
// running engine context's: each app's starts at the origin.
class Camera {
public:
    static Vec2 position();
    static void SetPosition(Vec2 p);
    static Vec2 ScreenToWorld(Vec2 screenPx);
    static Vec2 WorldToScreen(Vec2 world);
};

struct AsyncOperation {
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Scene {
public:
    const std::string& name() const { return name_; }
    Node* Root() const { return root_; }
    Node* Canvas() const { return canvas_; }
    Node* WorldLayer() const { return world_; }

    // Set by the engine when it builds the scene's roots.
    std::string name_;
    Node* root_ = nullptr;
    Node* canvas_ = nullptr;
    Node* world_ = nullptr;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Loads at the end of the current frame: every node of the old scene is destroyed (with its
    // routines and delayed calls), then the new scene is built.
    static void LoadScene(const std::string& name);
    // Background load: progress climbs to 0.9 over a few frames and stays there until
    // allowSceneActivation is true; the scene then activates at the end of that frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Immediate load (start-up and tests).
    static void LoadSceneNow(const std::string& name);
    static Scene& Active();
    static void DontDestroyOnLoad(Node* node);
};

// Interface of components that arrange their node's children before transforms are computed.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

// Interface of components whose text the UI dump lists.
class ITextContent {
public:
    virtual ~ITextContent() = default;
    virtual std::string DumpText() const = 0;
};

// The engine's internals over the node roots; the app loop and tests call these.
class World {
public:
    static void RunUpdate();
    static void FlushDestroyed();
    static void ProcessSceneLoads();
    static void Layout();
    // Draws a frame. On a renderer whose frame buffer persists, only the areas that changed since
    // the last frame are drawn again, unless `full` is set; the pixels are the same either way.
    // Returns whether anything was drawn: false for a frame whose changes are all hidden under
    // what is drawn over them (there is nothing new to show).
    static bool Render(Renderer& r, bool full = false);
    // Topmost UI node that takes pointer input at a screen point (world objects excluded).
    static Node* HitTestUI(Vec2 screenPx);
    static bool IsWorldSpace(const Node* n);
    // All roots in draw order.
    static std::vector<Node*> Roots();
    static Node* PersistentRoot();
    // Destroys everything (scene and persistent objects) in order, routines first: the app's end of
    // its world, before its engine context goes.
    static void Reset();

    // Node internals.
    static void RootFrame(Affine& world, Rect& rect);
    static std::unique_ptr<Node> DetachRoot(Node* n);
    static void AdoptRoot(std::unique_ptr<Node> n);
    static void Bury(std::unique_ptr<Node> n);
    static void Bury(std::unique_ptr<Component> c);
};

}  // namespace eng
