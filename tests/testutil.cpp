#include "testutil.h"

#include <allegro.h>
#include <stdlib.h>

#include <fstream>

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

std::string tempdir()
{
    char pattern[] = "/tmp/orventtestXXXXXX";
    char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) : std::string("/tmp");
}
