/*
 * Runs fc-match with its output piped back and returns the path it prints when that names a
 * regular file. RunAndRead spawns the program, drains the pipe and only then waits for it;
 * anything but a normal exit with status 0 counts as failure. Emscripten builds return an empty
 * string at once.
 */
#include "engine/render/font_match.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace nudge {

namespace {

constexpr size_t kMaxOutputBytes = 4096;

#ifndef __EMSCRIPTEN__
// Runs a program found on PATH with argv and returns what it wrote to stdout (stderr is dropped).
bool RunAndRead(char* const argv[], std::string& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report end of file and the loop
    // would hang.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    char buf[512];
    while (true) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the limit bytes are still read but dropped, so the child can't block on a full
        // pipe.
        if (out.size() < kMaxOutputBytes) out.append(buf, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace

std::string FontMatch::FileFor(const std::string& pattern) {
#ifdef __EMSCRIPTEN__
    // A page runs no programs: its fonts sit where the font cache looks first.
    (void)pattern;
    return {};
#else
    std::string program = "fc-match", format = "-f", field = "%{file}", arg = pattern;
    char* argv[] = {program.data(), format.data(), field.data(), arg.data(), nullptr};
    std::string out;
    if (!RunAndRead(argv, out) || out.empty()) return {};
    std::error_code ec;
    return std::filesystem::is_regular_file(out, ec) ? out : std::string();
#endif
}

} // namespace nudge
