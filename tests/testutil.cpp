/*
 * Puts the game's globals and keys back to their start, writes files, reads memory figures from
 * Linux's /proc and hands out scratch folders. The first folder made records the process and
 * registers the exit handler that deletes them.
 */
#include "testutil.h"

#include <allegro.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "shell/globals.h"

void resetgame()
{
    resetglobals();
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
}

void setkey(int scancode, bool down)
{
    key[scancode] = down ? 1 : 0;
}

std::string writefile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

namespace {

// A "Name:   1234 kB" line of /proc/self/status, or -1.
long statuskb(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon is part of the match, so a longer field name cannot pass; atol skips the blanks
    // and stops before "kB".
    while (std::getline(status, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

}  // namespace

long residentkb()
{
    return statuskb("VmRSS");
}

long peakresidentkb()
{
    return statuskb("VmHWM");
}

bool resetpeakmemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushed here so that a refused write already shows in good().
    clear.flush();
    return clear.good();
}

namespace {

std::vector<std::string>& madedirs()
{
    static std::vector<std::string> dirs;
    return dirs;
}

pid_t creator = 0;

// Links inside are removed, not followed. A death test's child exits through
// here too and must leave its parent's folders alone.
void removetempdirs()
{
    if (getpid() != creator)
        return;
    std::error_code error;
    for (const std::string& dir : madedirs())
        std::filesystem::remove_all(dir, error);
}

}  // namespace

std::string tempdir()
{
    char pattern[] = "/tmp/orventtestXXXXXX";
    char* dir = mkdtemp(pattern);
    // This fallback is not listed, so the cleanup never deletes /tmp itself.
    if (!dir)
        return "/tmp";
    // Calling madedirs() before atexit builds the list first, so it outlives the handler.
    if (madedirs().empty()) {
        creator = getpid();
        std::atexit(removetempdirs);
    }
    madedirs().push_back(dir);
    return dir;
}
