/*
 * Runs the asset tool inside the test process and keeps what a test needs to judge the run. Of
 * gives each AssetTool its own two string streams in place of the console, so the output can be
 * compared as text. The free functions beside it prepare input files, read results back as raw
 * bytes and search captured text line by line.
 */
#pragma once

#include "AssetTool.hpp"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// One run of zarkovia-asset in process: its exit code and what it printed.
struct AssetToolRun
{
    int code = -1;
    std::string out;
    std::string err;

    static AssetToolRun Of(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        AssetToolRun run;
        run.code = AssetTool(out, err).Run(args);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // What went wrong, for a failed expectation.
    std::string Describe() const { return "exit " + std::to_string(code) + "\nstdout:\n" + out + "stderr:\n" + err; }
};

// Reads through stream buffer iterators, which skip no whitespace. A file that cannot be opened
// yields an empty vector, just like an empty file.
inline std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// True when `text` has a line holding all of `parts`, in this order.
inline bool HasLineWith(const std::string& text, const std::vector<std::string>& parts)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::size_t at = 0;
        bool all = true;
        for (const std::string& part : parts)
        {
            at = line.find(part, at);
            if (at == std::string::npos)
            {
                all = false;
                break;
            }
            // The next part is searched for after this match, so parts cannot overlap: {"ab", "b"}
            // does not match the line "ab".
            at += part.size();
        }
        if (all)
            return true;
    }
    return false;
}

// Counts line ends, not lines, so an unfinished last line is left out: "a\nb" gives 1.
inline int LineCount(const std::string& text)
{
    int count = 0;
    for (const char c : text)
        count += c == '\n' ? 1 : 0;
    return count;
}
