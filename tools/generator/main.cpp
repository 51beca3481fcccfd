/*
 * Command line front end of the generator: it reads the arguments, runs one AssetGenerator and
 * reports the total time. Errors go to stderr with exit code 1, whether they come from the
 * arguments or from the run.
 */
#include "AssetGenerator.hpp"

#include <chrono>
#include <iostream>
#include <string>

// zarkovia_assets <output Resources dir> [--preview DIR] [--only TEXT]
int main(int argc, char** argv)
{
    std::string resourceDir;
    std::string previewDir;
    std::string only;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option takes the next argument whatever it looks like. As the last argument it has no
        // value, fails this test and ends up as unexpected below.
        if ((arg == "--preview" || arg == "--only") && i + 1 < argc)
            (arg == "--preview" ? previewDir : only) = argv[++i];
        else if (resourceDir.empty() && arg.rfind("--", 0) != 0)
            resourceDir = arg;
        else
        {
            std::cerr << "zarkovia_assets: unexpected argument \"" << arg << "\"\n";
            return 1;
        }
    }
    if (resourceDir.empty())
    {
        std::cerr << "usage: zarkovia_assets <output Resources dir> [--preview DIR] [--only TEXT]\n";
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::string error;
    AssetGenerator generator(resourceDir, previewDir, only);
    if (!generator.Run(error))
    {
        std::cerr << "zarkovia_assets: " << error << "\n";
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "zarkovia_assets: wrote " << resourceDir << " in " << took.count() << " s\n";
    return 0;
}
