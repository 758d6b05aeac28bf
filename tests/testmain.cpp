// Unit tests run headless: Allegro without a system driver, 16-bit colour, and
// a scratch folder of this process as the working directory. The folder sees
// the built game's data (graphics/, sound/, music/ and each file of maps/), so
// data loads as in the game, while maps a test writes stay its own: ctest runs
// tests side by side.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "testutil.h"

namespace fs = std::filesystem;

static bool makerunfolder()
{
    std::string dir = tempdir();
    std::error_code error;
    for (const char* name : {"graphics", "sound", "music"})
        if (fs::exists(fs::path(GAME_DIR) / name))
            fs::create_directory_symlink(fs::path(GAME_DIR) / name, fs::path(dir) / name, error);
    fs::create_directory(fs::path(dir) / "maps", error);
    if (fs::is_directory(fs::path(GAME_DIR) / "maps"))
        for (const auto& entry : fs::directory_iterator(fs::path(GAME_DIR) / "maps"))
            fs::create_symlink(entry.path(), fs::path(dir) / "maps" / entry.path().filename(), error);
    return !error && chdir(dir.c_str()) == 0;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    set_color_depth(16);
    if (!makerunfolder()) {
        std::fprintf(stderr, "cannot make a run folder beside %s\n", GAME_DIR);
        return 1;
    }
    return RUN_ALL_TESTS();
}
