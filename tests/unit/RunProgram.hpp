#pragma once

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Runs a program with its arguments as they are, without a shell (a path may
// hold spaces or quotes), and returns its exit code, or -1 when it could not
// run or did not exit by itself.
inline int RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
