#include "platform/DisplayConnection.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>
#include <string>

using Vexa::Platform::DisplayConnection;

namespace {

int HandlerBeforeTheCheck(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

// An environment variable set for one test, then put back.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const std::string& value)
        : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentSetting()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// The check on the test display, with the error stream and the process's X
// error handler watched: both must be as they were afterwards.
std::string CheckOpenGl(std::string& errorStream, bool& handlerKept)
{
    XSetErrorHandler(HandlerBeforeTheCheck);
    DisplayConnection display;
    EXPECT_EQ(display.Problem(), "");
    ::testing::internal::CaptureStderr();
    const std::string problem = display.OpenGlProblem();
    errorStream = ::testing::internal::GetCapturedStderr();
    handlerKept = XSetErrorHandler(nullptr) == HandlerBeforeTheCheck;
    return problem;
}

TEST(DisplayConnection, TheTestDisplayOffersOpenGl)
{
    std::string errorStream;
    bool handlerKept = false;
    EXPECT_EQ(CheckOpenGl(errorStream, handlerKept), "");
    EXPECT_TRUE(handlerKept);
}

TEST(DisplayConnection, ADriverThatCannotBeLoadedIsOneReasonWithTheDriversOwnWords)
{
    // Mesa looks for its driver in this empty folder, says so on the error
    // stream, and the X server then refuses the context.
    const TempDir noDrivers;
    const EnvironmentSetting driverPath("LIBGL_DRIVERS_PATH", noDrivers.Path());
    std::string errorStream;
    bool handlerKept = false;
    const std::string problem = CheckOpenGl(errorStream, handlerKept);

    EXPECT_EQ(problem.rfind("no OpenGL context could be made: ", 0), 0u) << problem;
    EXPECT_NE(problem.find(noDrivers.Path()), std::string::npos) << "the driver's words: " << problem;
    EXPECT_NE(problem.find("the X server refused X_GLXCreateContext: BadValue"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line: " << problem;
    EXPECT_EQ(errorStream, "") << "the driver's words are in the reason, not on the error stream";
    EXPECT_TRUE(handlerKept) << "Xlib's report of the refusal would have ended the game";
}

} // namespace
