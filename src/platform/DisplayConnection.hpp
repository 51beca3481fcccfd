#pragma once

#include <string>

namespace Vexa::Platform {

// The game's own connection to the display it will show its windows on,
// made before the media library makes one, to ask what the media library
// cannot be asked without aborting or crashing: is there a display, and
// can it draw with OpenGL. It is kept open until the game's window exists:
// an X server that resets when its last client leaves (a lone server that
// xinit or a kiosk session started) would otherwise be gone for a moment
// between the check and the game's own connection. On Windows there is
// always a display, and nothing is asked.
class DisplayConnection {
public:
    // Connects to the display DISPLAY names.
    DisplayConnection();
    ~DisplayConnection();

    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Why the game cannot show its windows here, in words that end a line
    // such as "ZARKOVIA cannot open the display: ...", naming what DISPLAY
    // holds; empty when it can.
    const std::string& Problem() const;
    // Why the display cannot draw with OpenGL, in words that end a line
    // such as "ZARKOVIA needs OpenGL, which this display does not offer:
    // ...", with the reasons the X server and the driver gave; empty when a
    // context could be made and used. What the driver writes on the error
    // stream meanwhile becomes part of the answer when the check fails, and
    // is passed on when it succeeds. Ask only when there is no Problem().
    std::string OpenGlProblem();
    // Lets the display go: the game's window holds a connection of its own.
    void Close();

private:
    void* display = nullptr;
    std::string problem;
};

} // namespace Vexa::Platform
