#pragma once
// Presenter: draws the engine's frames, into a desktop window or offscreen. It reads only what the
// render and UI components hold (DrawList, UiDrawList, cameras, the screen), so game code never changes
// between a headless run, a window and a screenshot.
//
// What a frame shows, bottom first: the cameras in ascending depth, each clearing its pixel rectangle
// as its clear flags say, then drawing the world renderers its culling mask admits (DrawList order),
// then the camera and world canvases it draws (UiDrawList order); then the overlay canvases. Sprites
// draw their image when they name one, else their placeholder (engine/Sprite.h); labels use the
// presenter's font at their size, colour and alignment; particles, lines and trails draw as plain
// shapes. Sprite masks clip by their bounding rectangle on the screen.
//
// Timing: once started, the presenter draws in the render slot of every frame (after OnLateUpdate and
// the UI's layout), so a frame's picture is what the frame left; end-of-frame routines and OnGui show
// in the next one. The window shows the picture at once (waiting for the display's refresh when it can).
//
// Lifetime: the window or image belongs to the engine instance; Engine::Reset/Shutdown close it. Main
// thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend constexpr bool operator==(Color32, Color32) = default;
};

struct PresentSettings {
    // The font of every label; empty: $NIMBO_FONT, else DejaVu Sans from the system's fonts.
    std::filesystem::path fontFile;
    // The display font of titles and numbers (labels whose font name is "display", the levels written
    // over ball art); empty: $NIMBO_DISPLAY_FONT, else Comfortaa Bold, else the font above.
    std::filesystem::path displayFontFile;
};

struct WindowSettings {
    std::string title = "nimbo";
    // The window's size in screen pixels; unset: a phone-shaped window fitted to the display.
    std::optional<int> width;
    std::optional<int> height;
    // Present each frame at the display's refresh (the host then paces the frames by it); off, a frame
    // is shown as soon as it is drawn.
    bool inStepWithDisplay = true;
    PresentSettings present;
};

class Presenter {
public:
    // Draws every following frame into an image of the screen's size with SDL's software renderer; no
    // display is needed. The image follows Screen size changes. Replaces a window or an earlier image.
    // False (logged) when SDL cannot make it.
    static bool StartOffscreen(PresentSettings settings = {});
    // Opens a desktop window and draws every following frame into it. The window's drawable size
    // becomes the Screen's size, now and on every resize. False (logged) when no window can be opened.
    static bool OpenWindow(const WindowSettings& settings);
    // Closes the window or drops the image; frames are no longer drawn.
    static void Stop();
    static bool IsStarted();
    static bool HasWindow();
    // True when presenting a frame waits for the display's refresh (the host then needs no sleep).
    static bool WaitsForDisplay();

    // Window only, between frames: hands the window's events to the engine. Mouse button 1 pressed,
    // dragged and released is one touch (finger 0), also the press that gives the window back its focus
    // (there is no click that only activates); touch-screen fingers are touches; Escape (and a
    // platform back key) is KeyCode::Escape, as a phone's back button; digits, Return, Space and
    // Backspace are their keys. A resize sets the Screen's size; a minimised window pauses the app and
    // a restored one resumes it; focus changes reach App::Focus; closing the window calls App::Quit()
    // (quit hooks, save), after which App::IsPlaying() is false. A window that goes from under the game
    // any other way (destroyed by another X client where no window manager asks first, its display
    // connection killed or lost) quits the same way, logged with the reason; nothing is drawn after.
    static void PumpEvents();

    // Draws the current state now, outside the frame loop (the frame slot does this every frame).
    static void Redraw();
    // Offscreen only: the last picture's pixel at screen point (x, y), origin bottom-left; transparent
    // black outside the image or without one.
    static Color32 PixelAt(int x, int y);
    // Offscreen only: writes the last picture as a PNG file. False (logged) when it cannot.
    static bool SavePng(const std::filesystem::path& file);
    // Size of the picture in pixels (0 x 0 when not started).
    static int Width();
    static int Height();
};

}  // namespace engine
