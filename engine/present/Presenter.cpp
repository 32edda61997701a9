/*
 * Draws the engine's state into an SDL window or an offscreen surface, and turns the window's
 * events into touches, keys and app calls. One engine system holds all the state, and the public
 * static functions forward to it. Between frames PumpEvents drains SDL's queue through Handle into
 * InputInjector and App; in the render slot Draw has the painter fill the picture and then
 * presents or flushes it. A picture exists just while painter_ is set, and window_ or surface_
 * tells which kind it is. Starting either kind first stops the one before, so the two never exist
 * together.
 */
#include "engine/present/Presenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/present/detail/DisplayWatch.h"
#include "engine/present/detail/Painter.h"

namespace engine {
namespace {

// A window fitted to the display keeps the shape of a 9:16 phone.
constexpr float kPhoneAspect = 9.0f / 16.0f;
// Part of the display's usable height that a fitted window takes: 1000 usable pixels give a height
// of 850 and, at 9:16, a width of 478.
constexpr float kDisplayShare = 0.85f;
// Stands in when the display's usable bounds cannot be read; with no width given the window is
// then 540 x 960.
constexpr int kFallbackWindowHeight = 960;

// Goes by scancode, the key's place on the keyboard, so the layout in use does not matter. Two
// scancodes can give one KeyCode (Return and the keypad's Enter), which is why the caller tracks
// held keys by KeyCode. A key without a mapping gives nullopt and is ignored.
std::optional<KeyCode> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        default: break;
    }
    // SDL numbers the scancodes of 1 to 9 in a row and puts 0 after 9, so 0 has its own case
    // above. The sum needs KeyCode's digits to be consecutive as well: scancode 3 becomes Alpha1 +
    // 2.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    return std::nullopt;
}

// Owns the SDL renderer, the painter, and the window or surface they draw to, along with the
// record of which fingers and keys the game currently believes are down.
class PresentSystem final : public EngineSystem {
public:
    // After the UI's and the render system's render slots, so the picture shows the laid-out frame.
    static constexpr int kSystemOrder = 1000;

    // At engine teardown the input system may be gone already: nothing held is handed back then.
    ~PresentSystem() override { Release(); }

    bool StartOffscreen(const PresentSettings& settings) {
        Stop();
        // Stored before the image is made, since the painter takes its fonts from here, and does
        // so again whenever Draw has to rebuild the image at a new size.
        settings_ = settings;
        return MakeOffscreen(Screen::Width(), Screen::Height());
    }

    bool OpenWindow(const WindowSettings& settings) {
        Stop();
        settings_ = settings.present;
        // A failure here returns without Stop(), as nothing has been made yet. From videoStarted_
        // = true on, a failure goes through Stop(), which undoes whatever part was already built.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(Concat({"Presenter: no display (", SDL_GetError(), ")"}));
            return false;
        }
        videoStarted_ = true;
        // SDL reads this hint when a texture is created, so it has to be set before the painter
        // makes any.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // A phone has no click that only activates: the press that gives the window back its focus (after
        // typing through a tool that took the keyboard, an on-screen keyboard or an input method) is a
        // touch like any other. SDL drops it by default.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Zero or a negative size counts as unset, and each side is filled in on its own: a height
        // of 1280 alone gives a width of 720, while a width alone is kept and the height comes
        // from the display.
        int width = settings.width.value_or(0);
        int height = settings.height.value_or(0);
        if (width <= 0 || height <= 0) {
            SDL_Rect usable{0, 0, 0, 0};
            const int fit = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0
                                ? static_cast<int>(static_cast<float>(usable.h) * kDisplayShare)
                                : kFallbackWindowHeight;
            height = height > 0 ? height : fit;
            width = width > 0 ? width : static_cast<int>(std::lround(static_cast<float>(height) * kPhoneAspect));
        }
        // With high-DPI allowed the drawable may have more pixels than the size asked for here.
        // That is why the picture's size is read from the renderer and mouse points are scaled in
        // FromWindow.
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            Log::Error(Concat({"Presenter: cannot open a window (", SDL_GetError(), ")"}));
            Stop();
            return false;
        }
        const Uint32 vsync = settings.inStepWithDisplay ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0};
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Falls back to SDL's software renderer where no accelerated one can be made, still asking
        // for the display's pace if it was wanted.
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
        if (renderer_ == nullptr) {
            Log::Error(Concat({"Presenter: cannot draw into the window (", SDL_GetError(), ")"}));
            Stop();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        // Asking for vsync does not guarantee it, so the flags the renderer really got decide. If
        // they cannot be read, info stays zeroed and the answer is false, so the host does not
        // count on a wait that never comes.
        waitsForDisplay_ = settings.inStepWithDisplay && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_DisplayMode mode{};
        // SDL reports a rate of 0 when it does not know it; App then keeps the rate it had.
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
            App::SetDisplayRefreshRate(mode.refresh_rate);
        painter_ = std::make_unique<detail::Painter>(renderer_, nullptr, Fonts());
        detail::DisplayWatch::Start(window_);
        // Needs renderer_, and gives the Screen the drawable's size before the first frame is
        // drawn.
        FollowWindowSize();
        Log::Info(Concat({"Presenter: window ", std::to_string(width_), " x ", std::to_string(height_), " (",
                          info.name != nullptr ? info.name : "?", waitsForDisplay_ ? ", in step with the display)" : ")"}));
        return true;
    }

    // The order matters: Release forgets the held fingers and keys without telling anyone, so they
    // must be handed back first or the game would go on seeing them pressed.
    void Stop() {
        ReleasePointers();
        Release();
    }

    // Closes the window or drops the image.
    void Release() {
        // Each handle is checked and then cleared, so a second call, or one with nothing started,
        // finds nothing to do.
        mouseFinger_.reset();
        fingers_.clear();
        keys_.clear();
        // Taken down from the top: the painter before the renderer it draws with, the renderer
        // before the surface or window it draws to.
        painter_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        // Over a lost display connection SDL would wait for ever for the window's unmapping: the window
        // and SDL's video are left as they are (the app is quitting; nothing of them can be freed).
        const bool connectionLost = detail::DisplayWatch::IsConnectionLost();
        if (window_ != nullptr) {
            if (!connectionLost) SDL_DestroyWindow(window_);
            // Stopped after the window's destruction, so that X errors raised by it still meet the
            // watch's handler, and before SDL's video ends. Stopping clears the watch's state, so
            // connectionLost was copied beforehand for the check below.
            detail::DisplayWatch::Stop();
        }
        window_ = nullptr;
        windowLost_ = false;
        if (videoStarted_ && !connectionLost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        waitsForDisplay_ = false;
        width_ = 0;
        height_ = 0;
    }

    // Both ways of starting set painter_ only once the renderer exists, so this one pointer stands
    // for a picture that can be drawn.
    bool Started() const { return painter_ != nullptr; }
    bool HasWindow() const { return window_ != nullptr; }
    bool WaitsForDisplay() const { return waitsForDisplay_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void OnRender() override { Draw(); }

    void Draw() {
        if (!Started() || windowLost_) return;
        // Only the image is compared with the Screen here. For a window the size flows the other
        // way, from its resize events to the Screen.
        if (window_ == nullptr && (Screen::Width() != width_ || Screen::Height() != height_)) {
            // The image follows the screen; a failure leaves nothing to draw into (logged).
            if (!MakeOffscreen(Screen::Width(), Screen::Height())) return;
        }
        painter_->DrawFrame(width_, height_);
        if (window_ != nullptr) {
            SDL_RenderPresent(renderer_);
        } else {
            // SDL queues drawing commands; without a present call, the flush is what makes them
            // reach the surface that PixelAt and SavePng read.
            SDL_RenderFlush(renderer_);
        }
    }

    Color32 PixelAt(int x, int y) const {
        if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
        // Surface rows run from the top down while screen y runs up: in an image 100 high, y = 0
        // is row 99.
        const int row = surface_->h - 1 - y;
        // Steps by pitch, the row's length in bytes, because SDL may pad rows beyond width * 4.
        const auto* line = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(row) * surface_->pitch;
        Uint32 pixel = 0;
        // Four bytes match the 32-bit format MakeOffscreen asks for. Copying them out avoids
        // reading the byte buffer through a Uint32 pointer, and SDL_GetRGBA then sorts the
        // channels by the surface's format.
        std::memcpy(&pixel, line + static_cast<ptrdiff_t>(x) * 4, sizeof pixel);
        Color32 c;
        SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    bool SavePng(const std::filesystem::path& file) const {
        if (surface_ == nullptr) {
            Log::Error(Concat({"Presenter: no offscreen picture to write to ", file.string()}));
            return false;
        }
        if (IMG_SavePNG(surface_, file.c_str()) != 0) {
            Log::Error(Concat({"Presenter: cannot write ", file.string(), " (", IMG_GetError(), ")"}));
            return false;
        }
        return true;
    }

    void PumpEvents() {
        if (window_ == nullptr || windowLost_) return;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            Handle(event);
            // The event just handled may have quit the app, as closing the window does; the rest
            // of the queue is then left alone.
            if (!App::IsPlaying()) return;
            if (detail::DisplayWatch::IsLost()) break;
        }
        // Checked even when the queue was empty, since an X error during drawing or inside the
        // poll can mark the window lost without any event. LoseWindow sets windowLost_, so later
        // calls return at the top and the app is told to quit once.
        if (detail::DisplayWatch::IsLost()) LoseWindow();
    }

private:
    detail::PainterFonts Fonts() const { return {settings_.fontFile, settings_.displayFontFile}; }

    // The window went from under the game (destroyed with no window manager to ask, its connection
    // killed): as closing it, the app quits (quit hooks, save); nothing is drawn into it any more.
    void LoseWindow() {
        // Only marks the window. The SDL objects stay until Release, which knows how to let go of
        // them when the connection is gone.
        windowLost_ = true;
        ReleasePointers();
        Log::Warning(Concat({"Presenter: the window is gone (", detail::DisplayWatch::Reason(), "); the app quits"}));
        App::Quit();
    }

    bool MakeOffscreen(int width, int height) {
        // Serves both the first start and each change of size, so what is left of the former image
        // goes first, in the same order as in Release.
        painter_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_ == nullptr) {
            Log::Error(Concat({"Presenter: cannot make an offscreen picture of ", std::to_string(width), " x ",
                               std::to_string(height), " (", SDL_GetError(), ")"}));
            // Reached with no surface at all, or with a surface that got no renderer. Freed after
            // the message is built, so SDL_GetError still names the first failure.
            if (surface_ != nullptr) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            width_ = 0;
            height_ = 0;
            return false;
        }
        width_ = width;
        height_ = height;
        painter_ = std::make_unique<detail::Painter>(renderer_, surface_, Fonts());
        return true;
    }

    void FollowWindowSize() {
        int w = 0;
        int h = 0;
        // An unreadable or empty size keeps the last good one, so the Screen never becomes 0 wide
        // or high through this path.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return;
        width_ = w;
        height_ = h;
        // An event that repeats the current size does not set the Screen again.
        if (Screen::Width() != w || Screen::Height() != h) Screen::SetSize(w, h);
    }

    // A window point (SDL's logical coordinates, origin top-left) as a screen point.
    Vector2 FromWindow(int x, int y) const {
        // Window units can be larger than pixels, hence the scale; the half moves the point to the
        // middle of its unit. For a 400 x 800 window with an 800 x 1600 drawable, (0, 0) becomes
        // (1, 1599). A zero window size falls back to a scale of 1.
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
        return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy};
    }

    // SDL gives a finger's place as a share of the window from its top-left corner: in a 1080 x
    // 1920 picture (0.5, 0.25) becomes (540, 1440).
    Vector2 FromTouch(float x, float y) const {
        return {x * static_cast<float>(width_), static_cast<float>(height_) - y * static_cast<float>(height_)};
    }

    // The lowest finger id that no pointer holds.
    int FreeFinger() const {
        // Mouse and touch-screen draw from one set of numbers, so they never share a finger. While
        // the mouse holds 0 a new touch gets 1; once the mouse lets go, the next press gets 0
        // again.
        std::set<int> used;
        if (mouseFinger_) used.insert(*mouseFinger_);
        for (const auto& [id, finger] : fingers_) used.insert(finger);
        int id = 0;
        while (used.count(id) != 0) ++id;
        return id;
    }

    // Ends touches as cancelled, not lifted, and keys as released. With the records emptied, the
    // real release arriving later matches nothing and is ignored, so the game does not see a
    // second end.
    void ReleasePointers() {
        if (mouseFinger_) InputInjector::TouchCancel(*mouseFinger_);
        mouseFinger_.reset();
        for (const auto& [id, finger] : fingers_) InputInjector::TouchCancel(finger);
        fingers_.clear();
        for (KeyCode key : keys_) InputInjector::KeyUp(key);
        keys_.clear();
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                App::Quit();
                break;
            case SDL_WINDOWEVENT: HandleWindow(event.window); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also sends mouse events made up from touches, marked SDL_TOUCH_MOUSEID;
                // taking them would count one finger twice. A press while the mouse already holds
                // a finger is ignored too.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseFinger_) break;
                mouseFinger_ = FreeFinger();
                InputInjector::TouchDown(*mouseFinger_, FromWindow(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseFinger_) break;
                InputInjector::TouchMove(*mouseFinger_, FromWindow(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseFinger_)
                    break;
                // TouchUp carries no position, so the finger is first moved to where the button
                // was let go.
                InputInjector::TouchMove(*mouseFinger_, FromWindow(event.button.x, event.button.y));
                InputInjector::TouchUp(*mouseFinger_);
                mouseFinger_.reset();
                break;
            case SDL_FINGERDOWN: {
                // A second down for the same id must not overwrite the entry: the finger number
                // given first would be lost and never lifted.
                if (fingers_.count(event.tfinger.fingerId) != 0) break;
                const int finger = FreeFinger();
                fingers_[event.tfinger.fingerId] = finger;
                InputInjector::TouchDown(finger, FromTouch(event.tfinger.x, event.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
                    InputInjector::TouchMove(it->second, FromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                    InputInjector::TouchMove(it->second, FromTouch(event.tfinger.x, event.tfinger.y));
                    InputInjector::TouchUp(it->second);
                    fingers_.erase(it);
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat != 0) break;
                // Sends KeyDown only for a KeyCode not yet held: with Return and the keypad's
                // Enter both down the game sees one press, which ends when the first of them is
                // released.
                if (const std::optional<KeyCode> key = KeyOf(event.key.keysym.scancode); key && keys_.insert(*key).second)
                    InputInjector::KeyDown(*key);
                break;
            case SDL_KEYUP:
                if (const std::optional<KeyCode> key = KeyOf(event.key.keysym.scancode); key && keys_.erase(*key) != 0)
                    InputInjector::KeyUp(*key);
                break;
            case SDL_TEXTINPUT:  // the keyboard's text for a focused text field (SDL has text input on)
                InputInjector::TypeText(event.text.text);
                break;
            case SDL_SYSWMEVENT: detail::DisplayWatch::Handle(event); break;
            default: break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE: App::Quit(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: FollowWindowSize(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // Held touches and keys end before the app is paused, since their releases may not
                // reach a minimised window.
                ReleasePointers();
                App::Pause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // A window can also be maximised without having been minimised, so the app is
                // resumed only if it is paused.
                if (App::IsPaused()) App::Pause(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: App::Focus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A press held while the window loses focus never sees its release: cancel it.
                ReleasePointers();
                App::Focus(false);
                break;
            default: break;
        }
    }

    PresentSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<detail::Painter> painter_;
    // True while this system owes SDL the quit that matches its video start.
    bool videoStarted_ = false;
    bool windowLost_ = false;
    bool waitsForDisplay_ = false;
    // The picture's size in the renderer's pixels, not in window units; pointer positions are
    // converted with it.
    int width_ = 0;
    int height_ = 0;
    std::optional<int> mouseFinger_;
    // SDL's finger ids to the engine's small finger numbers, for touches that are down.
    std::map<SDL_FingerID, int> fingers_;
    std::set<KeyCode> keys_;
};

PresentSystem& System() {
    return Engine::Instance().GetSystem<PresentSystem>();
}

// Gives null when there is no engine or it holds no presenter, and callers answer that as "not
// started". Asking for the size or stopping therefore does not need a presenter to exist.
PresentSystem* Existing() {
    return Engine::Exists() ? Engine::Instance().FindSystem<PresentSystem>() : nullptr;
}

}  // namespace

bool Presenter::StartOffscreen(PresentSettings settings) {
    return System().StartOffscreen(settings);
}

bool Presenter::OpenWindow(const WindowSettings& settings) {
    return System().OpenWindow(settings);
}

void Presenter::Stop() {
    if (PresentSystem* system = Existing()) system->Stop();
}

bool Presenter::IsStarted() {
    const PresentSystem* system = Existing();
    return system != nullptr && system->Started();
}

bool Presenter::HasWindow() {
    const PresentSystem* system = Existing();
    return system != nullptr && system->HasWindow();
}

bool Presenter::WaitsForDisplay() {
    const PresentSystem* system = Existing();
    return system != nullptr && system->WaitsForDisplay();
}

void Presenter::PumpEvents() {
    if (PresentSystem* system = Existing()) system->PumpEvents();
}

void Presenter::Redraw() {
    if (PresentSystem* system = Existing()) system->Draw();
}

Color32 Presenter::PixelAt(int x, int y) {
    const PresentSystem* system = Existing();
    return system != nullptr ? system->PixelAt(x, y) : Color32{};
}

bool Presenter::SavePng(const std::filesystem::path& file) {
    const PresentSystem* system = Existing();
    // Logs the same message as the system does without a surface, so the caller gets a reason
    // either way.
    if (system == nullptr) {
        Log::Error(Concat({"Presenter: no offscreen picture to write to ", file.string()}));
        return false;
    }
    return system->SavePng(file);
}

int Presenter::Width() {
    const PresentSystem* system = Existing();
    return system != nullptr ? system->Width() : 0;
}

int Presenter::Height() {
    const PresentSystem* system = Existing();
    return system != nullptr ? system->Height() : 0;
}

}  // namespace engine
