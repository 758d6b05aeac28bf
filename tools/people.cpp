// The people sheet: 12 by 18 cells of 32 by 64, one row per character or
// object (data/people.txt). Figures are put together from the text grids of
// data/art/people.txt: legs, then the torso, then the head.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "paint.h"
#include "sheets.h"
#include "tabletext.h"

namespace {

const int CW = 32, CH = 64;
// Leg grids start at row 52, right below the torso's last row, 51. The head column is set apart
// from gridx because head grids have their own left edge in the cell.
const int legsy = 52, torsobottom = 51, heady = 26, gridx = 6, headx = 8;

// Three shades of one colour, derived the same way for every character:
// the light shade leans warm, the dark one cool.
struct tone {
    colour light, mid, dark;
};

tone tonefrom(colour base) {
    // The base colour is kept unchanged as the middle shade, so a colour in the characters table
    // shows up exactly as written wherever a grid uses the middle letter.
    return tone{mix(base, rgb(255, 244, 214), 0.30), base, mix(base, rgb(28, 18, 56), 0.38)};
}

// One entry describes a figure by the grid names to look up and the colours to fill them with.
// Entries are initialised by position, so a field added or moved here must change in every row of
// the table.
struct character {
    const char* key;
    const char* head;   // head grid style
    // Head and lower are pieces of grid names: figure() joins "helmet" into "head-helmet-side" and
    // "legs" into "legs-side-1", so they must match the names in the art file.
    const char* lower;  // legs, skirt or hem
    colour skin, hair, top, bottom, shoes, accent, extra;
};

const character characters[] = {
    {"hero", "short", "legs", rgb(232, 172, 128), rgb(124, 68, 36), rgb(52, 96, 176), rgb(112, 82, 56),
     rgb(84, 54, 38), rgb(154, 104, 48), rgb(0, 0, 0)},
    {"elder", "elder", "skirt", rgb(226, 166, 126), rgb(206, 206, 212), rgb(72, 116, 70), rgb(0, 0, 0),
     rgb(96, 66, 44), rgb(190, 160, 90), rgb(226, 226, 232)},
    {"woman", "long", "skirt", rgb(240, 186, 146), rgb(226, 170, 70), rgb(182, 56, 66), rgb(0, 0, 0),
     rgb(110, 60, 44), rgb(236, 226, 206), rgb(0, 0, 0)},
    {"farmer", "hat", "legs", rgb(212, 148, 104), rgb(88, 58, 40), rgb(100, 142, 70), rgb(74, 94, 134),
     rgb(90, 60, 40), rgb(160, 62, 44), rgb(222, 186, 100)},
    {"girl", "pigtails", "skirt", rgb(236, 180, 140), rgb(54, 42, 56), rgb(72, 150, 168), rgb(0, 0, 0),
     rgb(150, 60, 80), rgb(236, 104, 156), rgb(0, 0, 0)},
    {"guard", "helmet", "legs", rgb(222, 160, 118), rgb(80, 60, 40), rgb(164, 42, 44), rgb(92, 92, 104),
     rgb(56, 50, 54), rgb(220, 176, 60), rgb(156, 162, 176)},
    {"shade", "hood", "hem", rgb(150, 164, 142), rgb(0, 0, 0), rgb(70, 44, 104), rgb(0, 0, 0),
     rgb(0, 0, 0), rgb(120, 60, 150), rgb(84, 54, 120)},
};

// Returns the table's own entry, so the address identifies the character and drawrow can compare
// pointers. Null is an ordinary answer: it means the key has to be tried as an object.
const character* findcharacter(const std::string& key) {
    for (const character& c : characters)
        if (key == c.key) return &c;
    return nullptr;
}

// Grids use the same letters for every character; only the colours behind them change.
palette paletteof(const character& c) {
    palette p;
    // Takes exactly three letters, in the order light, middle, dark. For the hero's skin, "Ssm"
    // makes 's' the plain rgb(232, 172, 128), 'S' the lighter tone and 'm' the darker.
    auto add3 = [&](const char* letters, colour base) {
        tone t = tonefrom(base);
        p.add(letters[0], t.light);
        p.add(letters[1], t.mid);
        p.add(letters[2], t.dark);
    };
    add3("Ssm", c.skin);
    add3("Hhj", c.hair);
    add3("Ttu", c.top);
    add3("Ppq", c.bottom);
    add3("Bbn", c.shoes);
    add3("Aa_", c.accent);
    add3("Xxy", c.extra);
    // Must stay outlinecolour itself: pale() and recoil() recognise outline pixels by comparing
    // with it.
    p.add('o', outlinecolour);
    p.add('e', rgb(34, 26, 44));
    p.add('g', rgb(255, 150, 70));
    return p;
}

// Wraps the grids with a memory for failed lookups, so that figure() can return a picture and
// leave the error to be picked up later by makepeoplesheet.
class figurebook {
public:
    gridbook book;
    std::string error;

    const gridbook::grid* need(const std::string& name) {
        const gridbook::grid* g = book.find(name);
        // Only the first missing name is kept; later failures don't replace it.
        if (!g && error.empty()) error = "missing grid " + name;
        return g;
    }
};

// Measures the longest row, 0 if there are none. A grid is rectangular exactly when each row has
// this length, which is how makepeoplesheet checks it.
int gridwidth(const gridbook::grid& g) {
    size_t w = 0;
    for (const std::string& r : g.rows) w = std::max(w, r.size());
    return int(w);
}

// view: 0 front (facing down), 1 back (facing up), 2 side (facing left).
// pose: 0 to 2 walking, 3 to 5 the swing's three frames.
picture figure(figurebook& fb, const character& c, int view, int pose) {
    picture cell(CW, CH);
    palette pal = paletteof(c);
    // Seen from behind, a figure uses the front grids for legs and torso; only the head has a back
    // version.
    std::string viewname = view == 2 ? "side" : "front";
    bool swing = pose >= 3;
    // A swing has no leg grids of its own: its first frame borrows step 0 and the other two step
    // 1.
    int step = swing ? (pose == 3 ? 0 : 1) : pose;
    // For example, the guard in side view at pose 4 needs "legs-side-1", "torso-side-swing1" and
    // "head-helmet-side".
    std::string lower = std::string(c.lower) + "-" + viewname + "-" + std::to_string(step);
    std::string torso = "torso-" + viewname + "-" + (swing ? "swing" + std::to_string(pose - 3) : std::to_string(pose));
    std::string head = std::string("head-") + c.head + "-" + (view == 0 ? "front" : view == 1 ? "back" : "side");
    const gridbook::grid* gl = fb.need(lower);
    const gridbook::grid* gt = fb.need(torso);
    const gridbook::grid* gh = fb.need(head);
    // The blank cell still has its full size, so drawrow doesn't take it for an unknown key; the
    // failure travels in fb.error instead.
    if (!gl || !gt || !gh) return cell;
    // Walking steps bob the body down by a pixel.
    int bob = (!swing && pose != 0) ? 1 : 0;
    // The legs don't get the bob, so the feet stay at the same height while the body moves.
    paintgrid(cell, *gl, pal, gridx, legsy);
    // Torsos are aligned by their bottom row, so a taller grid grows upwards. One of 20 rows
    // starts at 32 and ends at 51; with the bob it covers 33 to 52, overlapping the first leg row,
    // which is why it is painted after the legs.
    paintgrid(cell, *gt, pal, gridx, torsobottom + 1 - int(gt->rows.size()) + bob);
    paintgrid(cell, *gh, pal, headx, heady + bob);
    // Outlining waits until all three parts are in place, so the line follows the whole figure and
    // not each part.
    cell.outline();
    return cell;
}

// The hurt blink: the same picture washed out towards white.
picture pale(const picture& p) {
    picture q = p;
    // Works on a finished, outlined figure: transparent pixels stay transparent, and outline
    // pixels get one fixed tone so the shape remains readable.
    for (colour& c : q.px)
        if (c != maskcolour) c = c == outlinecolour ? rgb(120, 60, 70) : mix(c, rgb(255, 250, 246), 0.6);
    return q;
}

// The shade recoils: lifted, flashing red-white.
picture recoil(const picture& p) {
    picture q(CW, CH);
    q.draw(p, 0, -2);
    // Unlike pale(), this leaves the dark outline as it is.
    for (colour& c : q.px)
        if (c != maskcolour && c != outlinecolour) c = mix(c, rgb(255, 200, 210), 0.55);
    return q;
}

// The shade dissolves into smoke: part of its pixels go, the rest fade, and
// puffs rise from where it stood.
picture dissolve(const picture& p, int stage) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    picture q(CW, CH);
    // The matrix holds 0 to 15 once each, so this is the number of pixels out of every 16 that may
    // stay: 9 at stage 1, 3 at stage 2.
    int keep = stage == 1 ? 9 : 3;
    for (int y = 0; y < CH; y++)
        for (int x = 0; x < CW; x++) {
            // Reading from a higher row shifts the figure down: source row 30 lands on 32 at stage
            // 1 and on 34 at stage 2. The first rows ask for negative coordinates, so get must
            // accept those. The dither is tested at the target position, so its holes stay put
            // while the figure moves.
            colour c = p.get(x, y - stage * 2);
            if (c == maskcolour || bayer[y & 3][x & 3] >= keep) continue;
            q.set(x, y, mix(c, rgb(190, 170, 220), stage == 1 ? 0.35 : 0.6));
        }
    const ramp smoke = {{{90, 84, 110}, {130, 124, 150}, {170, 166, 188}, {214, 210, 226}}};
    // Each puff is centre x, centre y and radius. Stage 1 uses the first two, stage 2 all four,
    // larger and higher: the first goes from (12, 50) with radius 4 to (12, 44) with radius 5.5.
    const double puffs[4][3] = {{12, 50, 4}, {20, 46, 5}, {15, 38, 3.5}, {23, 56, 3}};
    for (int i = 0; i < (stage == 1 ? 2 : 4); i++) {
        double r = puffs[i][2] + (stage == 2 ? 1.5 : 0);
        blob(q, puffs[i][0], puffs[i][1] - (stage == 2 ? 6 : 0), r, r * 0.85, smoke);
    }
    return q;
}

// ---- objects ----

picture rocksprite() {
    picture c(CW, CH);
    boulder(c, 16, 46, 14, 14.5);
    c.outline();
    return c;
}

picture icesprite() {
    picture c(CW, CH);
    const ramp& r = mat::ice;
    for (int y = 30; y <= 62; y++)
        for (int x = 2; x <= 29; x++) {
            colour k;
            if (y < 38) k = (x + y) % 9 == 0 ? r[3] : r[2];  // the top face
            else k = x < 6 ? r[2] : x > 25 ? r[0] : r[1];
            // Row 38 is the edge between top and front face, so its bright shade replaces whatever
            // the branch above chose.
            if (y == 38) k = r[3];
            c.set(x, y, k);
        }
    // Shine across the front face.
    for (int k = 0; k < 14; k++) {
        c.set(8 + k, 58 - k, r[3]);
        c.set(9 + k, 58 - k, r[2]);
        if (k < 8) c.set(14 + k, 60 - k, r[3]);
    }
    c.hline(2, 29, 30, r[3]);
    c.outline(rgb(30, 50, 90));
    return c;
}

picture signsprite() {
    picture c(CW, CH);
    const ramp& w = mat::wood;
    // The post comes first because the board overlaps its top, rows 44 to 46.
    post(c, 14, 44, 62, 4, w);
    signboard(c, 3, 30, 28, 46, 3);
    c.outline();
    return c;
}

picture chestsprite(bool open) {
    picture c(CW, CH);
    const ramp& w = mat::wood;
    const ramp& g = mat::gold;
    // The box.
    for (int y = 44; y <= 61; y++)
        for (int x = 4; x <= 27; x++) c.set(x, y, x < 7 ? w[3] : x > 25 ? w[1] : w[2]);
    c.hline(4, 27, 52, w[0]);
    for (int x : {4, 15, 27}) c.vline(x, 44, 61, g[1]);
    if (open) {
        // The lid stands up behind; gold glitters inside.
        c.rectfill(4, 30, 27, 41, w[1]);
        c.hline(4, 27, 30, w[3]);
        // Painted over the top two rows of the box, so the opening appears to sink into it.
        c.rectfill(5, 42, 26, 45, rgb(40, 26, 20));
        // The gold zigzags between two rows: x = 6 gives row 44, x = 8 gives row 43.
        for (int x = 6; x <= 25; x += 2) c.set(x, 43 + (x / 2) % 2, g[3]);
        c.set(12, 42, g[3]);
        c.set(20, 43, rgb(255, 255, 240));
    } else {
        // The closed lid reaches down to row 44 and so hides the top ends of the gold bands drawn
        // before it.
        for (int y = 36; y <= 44; y++)
            for (int x = 4; x <= 27; x++) c.set(x, y, y < 39 ? w[3] : w[2]);
        c.hline(4, 27, 44, w[0]);
        c.rectfill(14, 42, 17, 47, g[2]);
        c.set(15, 45, w[0]);
        c.set(14, 42, g[3]);
    }
    c.outline();
    return c;
}

picture doorsprite(bool open) {
    picture c(CW, CH);
    const ramp& s = mat::stone;
    const ramp& w = mat::wood;
    // A stone frame around the doorway.
    for (int y = 14; y <= 63; y++)
        for (int x = 0; x <= 31; x++) {
            bool frame = x < 4 || x > 27 || y < 18;
            if (!frame) continue;
            // Each six-row course shifts the upright joints by three pixels, so they don't line up
            // from one course to the next. Rows where y % 6 is 5, such as 17 and 23, are the level
            // joints.
            int k = (x + (y / 6) * 3) % 8;
            c.set(x, y, y % 6 == 5 || k == 7 ? s[0] : x < 2 || y == 14 ? s[3] : s[2]);
        }
    for (int y = 18; y <= 63; y++)
        for (int x = 4; x <= 27; x++) {
            colour k;
            // The last five rows are a lighter strip of floor at the threshold; the rest of the
            // doorway is nearly black.
            if (open) k = y > 58 ? rgb(60, 42, 32) : rgb(18, 12, 16);
            else continue;
            c.set(x, y, k);
        }
    if (!open) {
        planks(c, 4, 18, 27, 63, 6, w);
        c.hline(4, 27, 24, mat::iron[1]);
        c.hline(4, 27, 54, mat::iron[1]);
    }
    if (!open) {
        c.set(23, 40, mat::gold[3]);
        c.set(23, 41, mat::gold[1]);
        c.set(22, 41, mat::gold[2]);
    }
    c.outline();
    return c;
}

// A chicken seen from its three sides; pose 1 and 2 peck and step.
picture chickensprite(int view, int pose) {
    picture c(CW, CH);
    const ramp feather = {{{176, 168, 160}, {214, 208, 198}, {238, 234, 226}, {252, 250, 246}}};
    // Lowers body and head together in pose 1. The legs leave it out, so the feet stay on rows 59
    // to 61.
    int dy = pose == 1 ? 1 : 0;
    if (view == 2) {
        blob(c, 17, 53 + dy, 8, 6, feather);
        // In side view, pose 2 dips the head by two pixels. Eye, beak and comb repeat the same
        // term and must change with it, or they come away from the head.
        blob(c, 11, 46 + dy + (pose == 2 ? 2 : 0), 4, 4, feather);
        c.rectfill(22, 48 + dy, 25, 52 + dy, feather[1]);  // tail
        c.set(23, 47 + dy, feather[3]);
        c.set(10, 45 + dy + (pose == 2 ? 2 : 0), rgb(30, 24, 30));
        c.rectfill(6, 46 + dy + (pose == 2 ? 2 : 0), 7, 47 + dy + (pose == 2 ? 2 : 0), rgb(236, 170, 40));
        c.rectfill(10, 41 + dy + (pose == 2 ? 2 : 0), 12, 42 + dy + (pose == 2 ? 2 : 0), rgb(210, 40, 40));
        c.vline(15, 59, 61, rgb(220, 150, 40));
        c.vline(19 + (pose == 2 ? 1 : 0), 59, 61, rgb(220, 150, 40));
    } else {
        blob(c, 16, 53 + dy, 8, 6.5, feather);
        blob(c, 16, 45 + dy, 4.5, 4, feather);
        c.rectfill(15, 40 + dy, 17, 41 + dy, rgb(210, 40, 40));
        if (view == 0) {
            c.set(14, 45 + dy, rgb(30, 24, 30));
            c.set(18, 45 + dy, rgb(30, 24, 30));
            c.rectfill(15, 46 + dy, 16, 47 + dy, rgb(236, 170, 40));
        } else {
            c.rectfill(14, 50 + dy, 18, 52 + dy, feather[1]);
        }
        c.vline(13 + (pose == 1 ? -1 : 0), 59, 61, rgb(220, 150, 40));
        c.vline(19 + (pose == 2 ? 1 : 0), 59, 61, rgb(220, 150, 40));
    }
    c.outline();
    return c;
}

// The Stormstone: a standing stone of dark blue slate with a bolt of
// lightning glowing on its face and sparks about its crown.
picture stormstonesprite() {
    picture c(CW, CH);
    const ramp slate = {{{28, 32, 62}, {46, 56, 98}, {70, 86, 140}, {112, 130, 186}}};
    const double cx = 16, top = 25, bottom = 57, halfw = 8.5;
    for (int y = int(top); y <= int(bottom); y++)
        for (int x = 4; x < 28; x++) {
            // Rounded crown, a slight taper upwards, a broader foot.
            double f = (y - top) / (bottom - top);
            // Half the stone's width in this row: about 6.6 at the top, widening to 8.5 at the
            // bottom, plus 1.5 in the last three rows for the foot.
            double w = halfw * (0.78 + 0.22 * f) + (y > bottom - 3 ? 1.5 : 0);
            // Narrows the first six rows along an ellipse: 0 at row 25, about 0.87 at row 28, and
            // 1 from row 31 on.
            double crown = y < top + 6 ? std::sqrt(std::max(0.0, 1 - std::pow((top + 6 - y) / 6.0, 2))) : 1;
            // The small addend prevents a division by zero in row 25, where crown is 0; that row
            // then fails the test below and stays empty.
            double nx = (x + 0.5 - cx) / (w * crown + 0.01);
            if (std::fabs(nx) > 1) continue;
            double ny = y < top + 6 ? -(top + 6 - y) / 6.0 : 0.1;
            c.set(x, y, shadepick(slate, 0.12 + lightat(nx * 0.85, ny * 0.7), x, y));
        }
    const colour glow = rgb(120, 226, 255), core = rgb(226, 250, 255);
    const int bolt[][2] = {{18, 31}, {17, 32}, {17, 33}, {16, 34}, {15, 35}, {15, 36}, {14, 37}, {15, 38}, {16, 38},
                           {17, 38}, {17, 39}, {16, 40}, {16, 41}, {15, 42}, {15, 43}, {14, 44}, {14, 45}};
    // Points are drawn in order, so a later one's glow can cover an earlier core. In row 38, the
    // points at 15, 16 and 17 leave only 17 in the core colour.
    for (auto& b : bolt) {
        c.set(b[0] - 1, b[1], glow);
        c.set(b[0], b[1], core);
        c.set(b[0] + 1, b[1], glow);
    }
    c.outline(rgb(16, 18, 40));
    // Added after the outline so that the sparks stay free glints with no dark rim.
    const int sparks[][2] = {{8, 22}, {24, 20}, {12, 16}, {21, 27}, {26, 31}, {5, 29}};
    for (auto& k : sparks) {
        c.set(k[0], k[1], core);
        c.set(k[0] + 1, k[1], glow);
        c.set(k[0], k[1] + 1, glow);
    }
    return c;
}

// Facing and pose matter only where an object uses them: chest and door are open at facing 1 and
// closed at the other three, and a rock is the same in all twelve cells.
picture objectcell(const std::string& key, int facing, int pose) {
    if (key == "rock") return rocksprite();
    if (key == "iceblock") return icesprite();
    if (key == "signpost") return signsprite();
    if (key == "chest") return chestsprite(facing == 1);
    if (key == "door") return doorsprite(facing == 1);
    if (key == "chicken") {
        picture p = chickensprite(facing >= 2 ? 2 : facing, pose);
        return facing == 3 ? p.mirrored() : p;
    }
    if (key == "stormstone") return stormstonesprite();
    // An empty picture is the sign for an unknown key; drawrow tests its width.
    return picture();
}

bool drawrow(figurebook& fb, picture& sheet, int row, const std::string& key) {
    std::string base = key;
    bool hurt = false, swing = false;
    // The length test keeps at least one character in front of the suffix, so base is never empty.
    if (base.size() > 5 && base.compare(base.size() - 5, 5, "-hurt") == 0) {
        hurt = true;
        base = base.substr(0, base.size() - 5);
    }
    // Checked after "-hurt", so the suffixes combine in one order only: "hero-swing-hurt" works,
    // while "hero-hurt-swing" leaves "hero-hurt", which is no character.
    if (base.size() > 6 && base.compare(base.size() - 6, 6, "-swing") == 0) {
        swing = true;
        base = base.substr(0, base.size() - 6);
    }
    const character* c = findcharacter(base);
    for (int facing = 0; facing < 4; facing++)
        for (int pose = 0; pose < 3; pose++) {
            picture cell;
            if (c) {
                // Facing 3 has no art of its own: it is the side view, mirrored further down.
                int view = facing == 3 ? 2 : facing;
                if (c == findcharacter("shade") && hurt) {
                    // For the shade, the three hurt poses are a sequence and not a walk: recoil,
                    // then two stages of dissolving, all made from the standing figure.
                    picture stand = figure(fb, *c, view, 0);
                    cell = pose == 0 ? recoil(stand) : dissolve(stand, pose);
                } else {
                    cell = figure(fb, *c, view, swing ? pose + 3 : pose);
                    if (hurt) cell = pale(cell);
                }
                if (facing == 3) cell = cell.mirrored();
            } else {
                // Gets the full key and not base, so suffixes aren't accepted on objects:
                // "rock-hurt" is an unknown key.
                cell = objectcell(key, facing, pose);
                if (cell.w == 0) return false;
            }
            // The column is three poses per facing: facing 2 with pose 1 is column 7, at x = 224.
            sheet.draw(cell, (facing * 3 + pose) * CW, row * CH, false);
        }
    return true;
}

}  // namespace

// Returns false at the first problem. The sheet is left alone until both files have been read; a
// failure after that leaves it partly painted, so callers should use it only on true.
bool makepeoplesheet(const std::string& datadir, picture& sheet) {
    figurebook fb;
    std::string artpath = datadir + "/art/people.txt", tablepath = datadir + "/people.txt";
    if (!fb.book.load(artpath)) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", artpath.c_str());
        return false;
    }
    for (const gridbook::grid& g : fb.book.grids)
        for (const std::string& r : g.rows)
            if (int(r.size()) != gridwidth(g)) {
                std::fprintf(stderr, "%s: grid %s has rows of different widths\n", artpath.c_str(), g.name.c_str());
                return false;
            }
    std::vector<tableentry> table;
    if (!readtable(tablepath, table)) return false;
    // Rows that the table doesn't mention stay blank, and a row number listed twice is drawn twice
    // in the same place.
    sheet = picture(12 * CW, 18 * CH);
    for (const tableentry& e : table) {
        // The layer column must hold the row's first cell number, twelve cells to a row. It is
        // compared as text, so row 3 needs exactly "36"; "036" is refused.
        if (e.number < 0 || e.number >= 18 || e.layer != std::to_string(e.number * 12)) {
            std::fprintf(stderr, "%s:%d: row %d must be in 0..17 with base %d\n", tablepath.c_str(), e.line,
                         e.number, e.number * 12);
            return false;
        }
        if (!drawrow(fb, sheet, e.number, e.key)) {
            std::fprintf(stderr, "%s:%d: unknown row key %s\n", tablepath.c_str(), e.line, e.key.c_str());
            return false;
        }
        // Needed although drawrow succeeded: a missing grid gives blank cells and a true result,
        // and shows only here.
        if (!fb.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", artpath.c_str(), fb.error.c_str());
            return false;
        }
    }
    return true;
}
