#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class AssetToolPackedInfo;

// The command line of zarkovia-asset, for the people who make the game's art
// and mods: converts pictures and sounds to and from the game's packed .dat
// formats, describes packed files and checks ship modifier files. Reports go
// to `out`; warnings and the one line saying why it stopped go to `err`.
class AssetTool
{
public:
    AssetTool(std::ostream& out, std::ostream& err);

    // Runs one command (the arguments without the program name) and returns
    // the exit code: 0 done, 1 bad input file, 2 usage error.
    int Run(const std::vector<std::string>& args);

    static std::string Help();

private:
    int Convert(const std::vector<std::string>& args);
    int Info(const std::vector<std::string>& args);
    int CheckMod(const std::vector<std::string>& args);

    void PackImage(const std::string& input, const std::string& output);
    void UnpackImage(const std::string& input, const std::string& output);
    void PackSound(const std::string& input, const std::string& output);
    void UnpackSound(const std::string& input, const std::string& output);

    int DescribeImage(const std::string& path, const AssetToolPackedInfo& info);
    int DescribeSound(const std::string& path, const AssetToolPackedInfo& info);

    void Warn(const std::string& file, const std::string& what);

    std::ostream& out;
    std::ostream& err;
};
