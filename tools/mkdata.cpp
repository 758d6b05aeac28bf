// mkdata: writes the game's pictures, sounds, music and data file.
//   mkdata DATADIR GAMEDIR [OVERVIEW.png]
// DATADIR is the repo's data/ (tables and art sources), GAMEDIR the
// runnable game folder that receives graphics/, sound/ and music/.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "audio.h"
#include "preview.h"
#include "sheets.h"

// Reports the failing path itself, so callers can chain saves with && and just return 1.
static bool save(const picture& p, const std::string& path) {
    if (writepcx(p, path)) return true;
    std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return false;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdata DATADIR GAMEDIR [OVERVIEW.png]\n");
        return 2;
    }
    std::string data = argv[1], game = argv[2];
    std::string gfx = game + "/graphics";
    // The order matters because mkdir makes one level at a time: the game folder must exist before
    // its subfolders. A folder that is already there makes mkdir fail harmlessly, so the results
    // are not checked.
    mkdir(game.c_str(), 0755);
    std::string snd = game + "/sound", mus = game + "/music";
    mkdir(gfx.c_str(), 0755);
    mkdir(snd.c_str(), 0755);
    mkdir(mus.c_str(), 0755);
    picture tiles;
    // The || runs save only after the sheet was made, so a half-built sheet is not written.
    if (!maketilesheet(data, tiles) || !save(tiles, gfx + "/tilemap.pcx")) return 1;
    picture people;
    if (!makepeoplesheet(data, people) || !save(people, gfx + "/people.pcx")) return 1;
    picture light = makelights(), small = makesmallsheet();
    // The && chain stops at the first failed write, which leaves one message for the user and
    // skips the later sheets.
    bool ok = save(small, gfx + "/small.pcx") && save(light, gfx + "/lights.pcx") &&
              save(makerainsheet(), gfx + "/rain.pcx") && save(makeitemsheet(), gfx + "/items.pcx") &&
              save(makecursorsheet(), gfx + "/cursors.pcx");
    // Writes cut0.pcx to cut3.pcx; testing ok in the condition ends the loop at the first failure.
    for (int i = 0; i < 4 && ok; i++) ok = save(makecutscene(i), gfx + "/cut" + std::to_string(i) + ".pcx");
    // The samples in the game's order: rain, open, lightning, hit, kill, sword.
    const struct {
        const char* file;
        sound (*make)();
    } sounds[] = {{"rain", makerain}, {"open", makeopen}, {"lit", makethunder},
                  {"hit", makehit},   {"kill", makekill}, {"sword", makesword}};
    for (auto& s : sounds) {
        std::string path = snd + "/" + s.file + ".wav";
        // With ok tested first, no further sample is made once something has failed.
        if (ok && !writewav(s.make(), path)) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    if (ok && !writeitmodule(mus + "/streets.it")) {
        std::fprintf(stderr, "mkdata: cannot write %s/streets.it\n", mus.c_str());
        ok = false;
    }
    if (ok && !writedatafile(gfx + "/font.dat")) {
        std::fprintf(stderr, "mkdata: cannot write %s/font.dat\n", gfx.c_str());
        ok = false;
    }
    if (!ok) return 1;
    // The preview is built from the sheets still in memory, which is why they outlive their saves.
    if (argc > 3) writepng(makepreview(tiles, &people, &light, &small), argv[3]);
    return 0;
}
