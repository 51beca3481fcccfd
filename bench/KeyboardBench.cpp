// What one key press costs the game beyond SFML's own handling: finding its
// key's place and reading what the keyboard's layouts type (a few hundred
// look-ups in Xlib's copy of the keyboard map, no request to the server),
// then deciding its action. Paid once per key press, never per step. Runs on
// the display's keyboard map (ZARKOVIA_BENCH_LAYOUT, set by the caller with
// setxkbmap ... | xkbcomp, names it in the output).
#include "input/InputState.hpp"
#include "input/SystemKeyboard.hpp"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// A display connection and a window of its own, whose key events the
// benchmark makes up as the server would send them.
struct Connection {
    Connection()
        : display(XOpenDisplay(nullptr))
    {
        if (display != nullptr)
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    }
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    ::Display* display;
    Window window = 0;
};

XKeyEvent KeyEvent(const Connection& x, unsigned keyCode, unsigned group)
{
    XKeyEvent event{};
    event.type = KeyPress;
    event.display = x.display;
    event.window = x.window;
    event.keycode = keyCode;
    event.state = group << 13;
    return event;
}

sf::Event Pressed()
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = sf::Keyboard::Unknown;
    return event;
}

// As SFML does for each key event it hands out, then as the window's filter does.
void DescribeKeyPress(benchmark::State& state)
{
    Connection x;
    if (x.display == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    Vexa::SystemKeyboard keyboard;
    XKeyEvent event = KeyEvent(x, 25, 0);
    const sf::Event pressed = Pressed();
    for (auto _ : state) {
        benchmark::DoNotOptimize(XLookupKeysym(&event, 0));
        benchmark::DoNotOptimize(keyboard.Describe(x.window, pressed));
    }
    const char* layout = std::getenv("ZARKOVIA_BENCH_LAYOUT");
    state.SetLabel(std::string(layout != nullptr ? layout : "the display's map") + ", " +
                   std::to_string(keyboard.Layouts().Count()) + " layout(s)");
}

// The action of a key at a place, through the default controls.
void HandleKeyPress(benchmark::State& state)
{
    Connection x;
    if (x.display == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    Vexa::SystemKeyboard keyboard;
    XKeyEvent event = KeyEvent(x, 33, 0);
    XLookupKeysym(&event, 0);
    const sf::Event pressed = Pressed();
    const Vexa::KeyboardKey key = keyboard.Describe(x.window, pressed);
    sf::Event released = pressed;
    released.type = sf::Event::KeyReleased;
    Vexa::InputState input;
    input.SetFocus(true);
    for (auto _ : state) {
        input.Handle(pressed, key, keyboard.Layouts());
        input.Handle(released, key, keyboard.Layouts());
    }
    state.SetLabel("a press and its release");
}

} // namespace

BENCHMARK(DescribeKeyPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandleKeyPress)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
