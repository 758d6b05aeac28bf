// Unit tests run headless: Allegro without a system driver, 16-bit colour,
// and the built game folder as the working directory so data loads as in the game.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    set_color_depth(16);
    if (chdir(GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", GAME_DIR);
        return 1;
    }
    return RUN_ALL_TESTS();
}
