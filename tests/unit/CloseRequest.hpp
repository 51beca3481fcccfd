#pragma once

#include "RunProgram.hpp"

#include <SFML/Window/WindowHandle.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef ZARKOVIA_SEND_CLOSE
// Built without the end-to-end tests, whose helper this is: the tests that
// need it fail, saying so, rather than pass without testing anything.
#define ZARKOVIA_SEND_CLOSE ""
#endif

// Sends the window the request a window manager's close button sends,
// through the end-to-end tests' helper (which the unit tests' build makes).
inline ::testing::AssertionResult SendCloseRequest(sf::WindowHandle window)
{
    const std::filesystem::path helper = ZARKOVIA_SEND_CLOSE;
    if (helper.empty() || !std::filesystem::exists(helper))
        return ::testing::AssertionFailure() << "the helper that sends a close request, " << helper
                                             << ", is not built";
    const int code = RunProgram({helper.string(), std::to_string(window)});
    if (code != 0)
        return ::testing::AssertionFailure() << helper << " ended with " << code;
    return ::testing::AssertionSuccess();
}
