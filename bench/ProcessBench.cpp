// Rows 4 and 5, timed from outside: starts the game driver and the bare
// program by turns (STARTUP_RUNS times each for start-up, MEMORY_RUNS times
// each for memory) after one warm-up run of each, and prints one JSON object
// with every sample:
//   startup_ms     from just before the process is spawned to the moment it
//                  says its first menu frame is displayed ("menu" mode);
//   peak_rss_kib   the kernel's peak resident set of a whole "play" run.
// Usage: zarkovia_bench_process STARTUP_RUNS MEMORY_RUNS GAME_DRIVER BARE_PROGRAM STDERR_LOG
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double shownAfterMs = -1.0;
    long peakRssKib = 0;
};

Run Start(const std::string& program, const char* mode, const std::string& log)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(mode), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    Run run;
    std::string said;
    char chunk[256];
    ssize_t got = 0;
    while ((got = read(out[0], chunk, sizeof chunk)) > 0) {
        said.append(chunk, static_cast<std::size_t>(got));
        if (run.shownAfterMs < 0.0 && said.find("shown\n") != std::string::npos)
            run.shownAfterMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.shownAfterMs < 0.0)
        throw std::runtime_error(program + " " + mode + " failed (see " + log + ")");
    run.peakRssKib = usage.ru_maxrss;
    return run;
}

void PrintList(const char* name, const std::vector<double>& values, bool last)
{
    std::printf("  \"%s\": [", name);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::printf("%s%.3f", i ? ", " : "", values[i]);
    std::printf("]%s\n", last ? "" : ",");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s STARTUP_RUNS MEMORY_RUNS GAME_DRIVER BARE_PROGRAM STDERR_LOG\n", argv[0]);
        return 2;
    }
    const int startupRuns = std::atoi(argv[1]);
    const int memoryRuns = std::atoi(argv[2]);
    const std::string game = argv[3];
    const std::string bare = argv[4];
    const std::string log = argv[5];

    std::vector<double> gameStart, bareStart, gamePeak, barePeak;
    try {
        // Warm the page cache and the X server once for each.
        Start(game, "menu", log);
        Start(bare, "menu", log);
        for (int run = 0; run < startupRuns; ++run) {
            // By turns, and each pair in alternating order, so a drift in the
            // machine's load falls on both.
            const bool gameFirst = run % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == gameFirst)
                    gameStart.push_back(Start(game, "menu", log).shownAfterMs);
                else
                    bareStart.push_back(Start(bare, "menu", log).shownAfterMs);
            }
        }
        for (int run = 0; run < memoryRuns; ++run) {
            gamePeak.push_back(static_cast<double>(Start(game, "play", log).peakRssKib));
            barePeak.push_back(static_cast<double>(Start(bare, "play", log).peakRssKib));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarkovia_bench_process: %s\n", error.what());
        return 1;
    }

    std::printf("{\n");
    PrintList("startup_ms_game", gameStart, false);
    PrintList("startup_ms_bare", bareStart, false);
    PrintList("peak_rss_kib_game", gamePeak, false);
    PrintList("peak_rss_kib_bare", barePeak, true);
    std::printf("}\n");
    return 0;
}
