#include "AssetTool.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// zarkovia-asset: see AssetTool::Help() or run it with --help.
int main(int argc, char** argv)
{
    // The tool never plays a sound, but SFML keeps a sound buffer's rate and
    // channels in OpenAL; the null device makes that work on machines without
    // a sound card and keeps OpenAL's device probing off stderr.
    setenv("ALSOFT_DRIVERS", "null", 1);

    const std::vector<std::string> args(argv + 1, argv + argc);
    AssetTool tool(std::cout, std::cerr);
    return tool.Run(args);
}
