// Where the bounds on a tick's work begin to change what a script that ends
// or waits does: for each bounded case, the smallest size at which it first
// runs otherwise than it would with no bound. Prints one line a case; the
// README's figures come from here. Run from anywhere: ./build/bench/thresholds
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/globals.h"

namespace {

imageclass* images;
textboxclass* textboxes;
soundclass* sounds;
mapclass* map;

void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string cells()
{
    std::string s = "0\n3 3\n3 3\n";
    for (int i = 0; i < 9; i++)
        s += "1 -1 0 ";
    return s;
}

// A new game on maps/NAME with its "intro" set up, as at start-up.
void start(const std::string& name)
{
    resetglobals();
    killscript();
    delete map;
    map = new mapclass();
    map->autoscript = "NULL";
    map->loadmap("maps/" + name, *textboxes, *images, *sounds);
    killscript();
    scriptname = "intro";
    map->startposition();
}

void tick()
{
    scriptrunner(*map, *textboxes, *images, *sounds);
}

// The smallest n in [low, high] for which differs(n) holds, differs being
// false at low and true from some n on.
long long smallest(long long low, long long high, const std::function<bool(long long)>& differs)
{
    while (low < high) {
        long long mid = low + (high - low) / 2;
        if (differs(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

std::string loop(long long n)
{
    return "do " + std::to_string(n) + ";\nset 1 1;\nloop;\n";
}

}  // namespace

int main()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("thresholds." + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "maps");
    if (chdir(dir.c_str()) != 0)
        return 1;
    images = new imageclass();
    textboxes = new textboxclass();
    sounds = new soundclass();
    write("maps/a.map", cells());
    write("maps/b.map", cells());

    long long runner = smallest(1, 1000000, [](long long n) {
        write("maps/a.scr", "script intro {\n" + loop(n) + "set 2 1;\nwait 5;\n}\n");
        start("a");
        tick();
        return map->flag[2] != 1;
    });
    std::printf("a loop in the runner sets the flag after it in a later tick from %lld passes\n", runner);

    long long statements = 0;
    {
        write("maps/a.scr", "script intro {\n" + loop(2147483647) + "}\n");
        start("a");
        tick();
        statements = 2 * (2147483647LL - scriptdocount);
    }
    std::printf("statements of a short loop run in one tick: %lld\n", statements);

    long long init = smallest(1, 1000000, [](long long n) {
        write("maps/a.scr", "script init {\n" + loop(n) + "set 2 1;\n}\n");
        start("a");
        return map->flag[2] != 1;
    });
    std::printf("an init with a loop is cut before the statements after it from %lld passes\n", init);

    long long late = smallest(1, 1000000, [](long long n) {
        write("maps/a.scr", "script intro {\nautoscript welcome;\nchangemap b 1 1 0;\n}\n");
        write("maps/b.scr", "script init {\n" + loop(n) + "}\nscript welcome {\nset 3 1;\nwait 1;\n}\n");
        start("a");
        tick();
        return map->flag[3] != 1;
    });
    std::printf("an auto-script after a change into a map whose init loops starts a tick late from %lld passes\n",
                late);

    // A chain of maps, each one's "init" changing to the next.
    const int chain = 12;
    for (int k = 1; k <= chain; k++) {
        write("maps/c" + std::to_string(k) + ".map", cells());
        write("maps/c" + std::to_string(k) + ".scr", "script init {\nset " + std::to_string(10 + k) +
                                                         " 1;\nchangemap c" + std::to_string(k + 1) + " 1 1 0;\n}\n");
    }
    write("maps/a.scr", "script intro {\nchangemap c1 1 1 0;\n}\n");
    start("a");
    tick();
    int ran = 0;
    while (ran < chain && map->flag[11 + ran] == 1)
        ran++;
    std::printf("of a chain of maps changing in init, the init of the first %d runs\n", ran);

    // Files: the last statement of a script file of n characters is kept.
    for (const char* how : {"as the first map", "through changemap"}) {
        bool changed = how[0] == 't';
        long long size = smallest(1000, 10000000, [&](long long n) {
            std::string tail = "script intro {\nset 4 1;\n}\n";
            std::string head = "# ";
            head += std::string((size_t)(n - (long long)tail.size() - 4), 'x');
            head += " ;\n";
            write("maps/b.scr", head + tail);
            write("maps/a.scr", "script intro {\nautoscript intro;\nchangemap b 1 1 0;\n}\n");
            start(changed ? "a" : "b");
            tick();
            if (changed)
                tick();
            return map->flag[4] != 1;
        });
        std::printf("a script file loses its end %s from %lld characters\n", how, size);
    }

    std::filesystem::remove_all(dir);
    return 0;
}
