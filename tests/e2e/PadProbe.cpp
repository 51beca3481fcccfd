// Prints what SFML reports about joystick 0, one line per question read from
// stdin, each asked right after sf::Joystick::update(). The pad scenarios use
// it to see the emulated pad through SFML's own joystick code, with no game
// and no window around it.
//
//   connected  -> "connected 1"
//   name       -> "name Microsoft X-Box 360 pad"
//   ids        -> "ids 045e 028e"
//   counts     -> "counts buttons 11 axes X Y Z R U V PovX PovY"
//   pressed    -> "pressed 0 7"          (the buttons held, in order)
//   axes       -> "axes X 0.0 Y 0.0 Z -100.0 ..." (every axis the pad has)
//   anything else -> "unknown <line>"
#include <SFML/Window/Joystick.hpp>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const char* const kAxisNames[sf::Joystick::AxisCount] = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};

std::string Answer(const std::string& question)
{
    const unsigned pad = 0;
    std::ostringstream answer;
    if (question == "connected") {
        answer << "connected " << (sf::Joystick::isConnected(pad) ? 1 : 0);
    } else if (question == "name") {
        answer << "name " << sf::Joystick::getIdentification(pad).name.toAnsiString();
    } else if (question == "ids") {
        const sf::Joystick::Identification id = sf::Joystick::getIdentification(pad);
        char ids[32];
        std::snprintf(ids, sizeof ids, "%04x %04x", id.vendorId, id.productId);
        answer << "ids " << ids;
    } else if (question == "counts") {
        answer << "counts buttons " << sf::Joystick::getButtonCount(pad) << " axes";
        for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
            if (sf::Joystick::hasAxis(pad, static_cast<sf::Joystick::Axis>(axis)))
                answer << ' ' << kAxisNames[axis];
        }
    } else if (question == "pressed") {
        answer << "pressed";
        for (unsigned button = 0; button < sf::Joystick::ButtonCount; ++button) {
            if (sf::Joystick::isButtonPressed(pad, button))
                answer << ' ' << button;
        }
    } else if (question == "axes") {
        answer << "axes";
        for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
            const auto which = static_cast<sf::Joystick::Axis>(axis);
            if (!sf::Joystick::hasAxis(pad, which))
                continue;
            char value[32];
            std::snprintf(value, sizeof value, "%.1f", sf::Joystick::getAxisPosition(pad, which));
            answer << ' ' << kAxisNames[axis] << ' ' << value;
        }
    } else {
        answer << "unknown " << question;
    }
    return answer.str();
}

} // namespace

int main()
{
    std::string question;
    while (std::getline(std::cin, question)) {
        sf::Joystick::update();
        std::cout << Answer(question) << std::endl;
    }
    return 0;
}
