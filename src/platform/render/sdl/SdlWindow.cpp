/*
 * Opens SDL video with a hidden window and its renderer, then turns SDL's event queue into Input
 * calls. Open has to succeed before sizes or events are asked for, as those methods use the window
 * and renderer without checking them. A pointer position goes from window points through ToPixels
 * to drawable pixels, then through Screen::WindowToScreen to Input. Quit, background and focus go
 * back to the caller in Pumped.
 */
#include "platform/render/sdl/SdlWindow.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include <SDL2/SDL_image.h>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"

namespace platform {

namespace {

// Letters, digits and F keys are mapped by their distance from the first of the run, so KeyCode
// must keep A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive and in order: SDLK_c is 2 past
// SDLK_a and gives A + 2. A key with no KeyCode gives nullopt, and PumpEvents drops it.
std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

bool IsStandInDriver(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// The handles are reset by hand because members are destroyed only after this body, which would be
// after SDL_QuitSubSystem. The renderer goes before the window it draws to. This also cleans up
// after an Open that failed halfway.
SdlWindow::~SdlWindow() {
    if (m_TextInput) {
        SDL_StopTextInput();
    }
    m_Renderer.reset();
    m_Window.reset();
    if (m_VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindow::Open(const Options& options, std::string& error) {
#if defined(__linux__)
    // Without a desktop session there is nothing to show a window on; asking SDL anyway makes its
    // drivers print their own complaints first.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Set before anything else can fail, so that the destructor pairs this start with a quit on
    // each later error return.
    m_VideoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (IsStandInDriver(driver) && (asked == nullptr || std::strstr(asked, driver) == nullptr)) {
        error = std::string("no display (SDL found only its \"") + driver + "\" video driver)";
        return false;
    }
    // The mouse is the touch pointer; touches arrive as the mouse too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    m_Window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.size.x, options.size.y, flags));
    if (!m_Window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_Renderer.reset(SDL_CreateRenderer(m_Window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    // Must be read before the software fallback fills the same handle, or it would be true for
    // that one too. The fallback is made without the vsync flag.
    m_Accelerated = m_Renderer != nullptr;
    if (!m_Renderer) {
        m_Renderer.reset(SDL_CreateRenderer(m_Window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!m_Renderer) {
        error = std::string("cannot make a renderer (") + SDL_GetError() + ")";
        return false;
    }
    // After the renderer: making a GL renderer builds the system window anew, and the new one would not
    // carry the minimum size hint to the window manager.
    SDL_SetWindowMinimumSize(m_Window.get(), options.minimumSize.x, options.minimumSize.y);
    if (!options.icon.empty()) {
        SetIcon(options.icon);
    }
    SDL_StopTextInput();  // SDL starts with text entry on; fields turn it on when they take focus
    return true;
}

// Asks the renderer, since SDL_GetWindowSize counts points: at a scale of 2, a 540x960 window
// gives 1080x1920 here.
Vec2Int SdlWindow::pixelSize() const {
    Vec2Int size;
    SDL_GetRendererOutputSize(m_Renderer.get(), &size.x, &size.y);
    return size;
}

void SdlWindow::SetIcon(const std::filesystem::path& file) {
    SdlSurfacePtr icon(IMG_Load(file.string().c_str()));
    if (!icon) {
        Log::Warning(file.string() + ": cannot read the window icon (" + SDL_GetError() + ")");
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed on return.
    SDL_SetWindowIcon(m_Window.get(), icon.get());
}

void SdlWindow::Show() {
    SDL_ShowWindow(m_Window.get());
}

// The half moves the position to the centre of its point, so that one inside the window stays
// inside the drawable after the flip. With 540x960 points and 1080x1920 pixels, (0, 0) gives (1,
// 1919) and (539, 959) gives (1079, 1); without it, y = 0 would land on 1920, past the top row.
Vec2 SdlWindow::ToPixels(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(m_Window.get(), &w, &h);
    const Vec2Int px = pixelSize();
    // A side of zero points is divided by 1 instead.
    const float sx = static_cast<float>(px.x) / static_cast<float>(w > 0 ? w : 1);
    const float sy = static_cast<float>(px.y) / static_cast<float>(h > 0 ? h : 1);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(px.y) - (static_cast<float>(y) + 0.5f) * sy};
}

// Empties the queue, even after a quit. `background` stays set once seen, while `focus` keeps the
// last change: lost then regained in one batch returns background true and focus true.
SdlWindow::Pumped SdlWindow::PumpEvents(Input& input, Screen& screen) {
    Pumped pumped;
    // Sent on each call, before the first event, so that pointer positions are mapped with a
    // current size even when no resize was queued.
    screen.SetWindowSize(pixelSize());
    input.InjectWindowSize(pixelSize());
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                pumped.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const Vec2 p = screen.WindowToScreen(ToPixels(e.button.x, e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        input.InjectPointerDown(p);
                    } else {
                        input.InjectPointerUp(p);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                input.InjectPointerMove(screen.WindowToScreen(ToPixels(e.motion.x, e.motion.y)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The key is taken by its meaning in the keyboard layout, not its place. Repeats
                // of a held key are passed on as further downs.
                if (const std::optional<KeyCode> key = ToKeyCode(e.key.keysym.sym)) {
                    input.InjectKey(*key, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                input.InjectText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Read afresh, because the size carried by the event is in points.
                        screen.SetWindowSize(pixelSize());
                        input.InjectWindowSize(pixelSize());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        input.InjectFocus(true);
                        pumped.focus = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.InjectFocus(false);
                        pumped.background = true;
                        pumped.focus = false;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                    // No focus change is reported here; `focus` stays as the batch's focus events
                    // left it.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pumped.background = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return pumped;
}

// Calls SDL only when the state differs from m_TextInput, which starts false to match the
// SDL_StopTextInput at the end of Open, so it can run every frame.
void SdlWindow::SyncTextInput(const Input& input) {
    if (input.textInputActive() != m_TextInput) {
        m_TextInput = input.textInputActive();
        if (m_TextInput) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

}  // namespace platform
