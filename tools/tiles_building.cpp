// Tiles of things people built: stairs, fences, walls, doors, windows,
// roofs, signs, furniture, lamps and arches.
#include <cmath>

#include "tilepaint.h"

namespace {

// Stone steps seen from the front: lit treads over shaded risers. Walls on
// the sides that are closed.
void stairs(picture& t, bool wallwest, bool walleast, const ramp& s) {
    // The pattern repeats every 8 rows, so a 32-pixel tile holds four whole steps and stacked
    // stair tiles join without a break.
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            // k is the row within a step: 0 is the bright edge, 1 and 2 the tread, 3 the dark line
            // under it, and 4 to 7 the riser, which darkens in its last two rows.
            int k = y % 8;
            colour c = k == 0 ? s[3] : k < 3 ? s[2] : k == 3 ? outlinecolour : k < 6 ? s[1] : mix(s[1], s[0], 0.6);
            // Joints in the riser stand 16 pixels apart and move 5 pixels left with each step: x =
            // 0 and 16 in the first, 11 and 27 in the second. This keeps them from lining up into
            // one long crack.
            if (k >= 4 && (x + (y / 8) * 5) % 16 == 0) c = s[0];
            if (k == 0 && (x + (y / 8) * 5) % 16 == 1) c = s[2];
            t.set(x, y, c);
        }
    // Paints a strip 5 pixels wide over the finished steps, so it must run after the loop above.
    // Light comes from the west: the lit wall has its bright column on the outer left, the other
    // its dark column on the outer right.
    auto sidewall = [&](int x0, bool lit) {
        for (int y = 0; y < T; y++)
            for (int x = x0; x < x0 + 5; x++) {
                colour c = lit ? mat::stone[2] : mat::stone[1];
                if (y % 8 == 7) c = mat::stone[0];
                // This test comes after the course line on row 7 of each 8, so the edge column
                // runs unbroken from top to bottom.
                if (x == x0 + (lit ? 0 : 4)) c = lit ? mat::stone[3] : mat::stone[0];
                t.set(x, y, c);
            }
    };
    if (wallwest) sidewall(0, true);
    if (walleast) sidewall(T - 5, false);
}

// Replaces t with grass, darkens the shadow straight on that grass, then lays the fence, drawn
// apart in o, on top. kind names the piece; a kind that matches none of the branches leaves o
// empty, so the result is bare grass.
void fence(picture& t, const std::string& kind) {
    t = plaingrass();
    const ramp& w = mat::wood;
    picture o(T, T);
    auto fencepost = [&](int x, int y1, int y2) {
        post(o, x, y1, y2, 4, w);
        o.hline(x, x + 3, y1, w[3]);
    };
    // A rail is three rows thick, y to y + 2, with the light on top and the shade at the bottom.
    auto rail = [&](int x1, int x2, int y) {
        o.hline(x1, x2, y, w[3]);
        o.hline(x1, x2, y + 1, w[2]);
        o.hline(x1, x2, y + 2, w[0]);
    };
    if (kind == "we" || kind == "w" || kind == "e") {
        // The end pieces stop at their post instead of at the tile's edge: "w" runs from 12 to the
        // right edge and "e" from the left edge to 18. "we" spans the whole tile, so its rails
        // meet those of both neighbours.
        int x1 = kind == "e" ? 0 : kind == "w" ? 12 : 0;
        int x2 = kind == "w" ? T - 1 : kind == "e" ? 18 : T - 1;
        rail(x1, x2, 12);
        rail(x1, x2, 19);
        if (kind == "we") {
            fencepost(4, 9, 26);
            fencepost(20, 9, 26);
        } else {
            // Posts are 4 pixels wide, so 12 to 15 and 15 to 18 put the post flush with the end of
            // the rails.
            fencepost(kind == "w" ? 12 : 15, 8, 26);
        }
        // The shadow is the rails' span moved 2 pixels right, on the row just below the posts. For
        // "we" and "w" x2 + 2 is 33, hence the test against T. It reads and writes t, so it has to
        // be done while t still shows plain grass there.
        for (int x = x1 + 2; x <= x2 + 2 && x < T; x++) t.set(x, 27, shade(t.get(x, 27), 0.65));
    } else if (kind == "ns") {
        // Seen end on: a single rail with posts at the cell's top and middle.
        o.rectfill(14, 0, 17, T - 1, w[1]);
        o.vline(14, 0, T - 1, w[3]);
        o.vline(17, 0, T - 1, w[0]);
        fencepost(13, 2, 12);
        fencepost(13, 18, 28);
        for (int y = 0; y < T; y++) t.set(19, y, shade(t.get(19, y), 0.65));
    } else if (kind == "post") {
        // The corner piece: rails leave to the east edge, and a run seen end on goes down to the
        // south edge. That run is painted last and covers the start of the rails.
        fencepost(14, 8, 26);
        rail(14, T - 1, 12);
        rail(14, T - 1, 19);
        o.rectfill(15, 12, 17, T - 1, w[1]);
        o.vline(15, 12, T - 1, w[3]);
    } else if (kind == "gate") {
        fencepost(1, 6, 27);
        fencepost(27, 6, 27);
        // The gate's 20 columns make four boards of 5 pixels, each light on its left column and
        // dark on its right. Column 5 and column 26 stay empty, a gap between the gate and its
        // posts.
        for (int x = 6; x <= 25; x++)
            for (int y = 10; y <= 25; y++) {
                colour c = (x - 6) % 5 == 4 ? w[0] : (x - 6) % 5 == 0 ? w[3] : w[2];
                o.set(x, y, c);
            }
        // The brace goes over the boards but under the two rails painted after it, so its ends
        // disappear behind them.
        o.line(7, 24, 24, 11, w[1]);
        o.line(7, 23, 24, 10, w[3]);
        rail(6, 25, 10);
        rail(6, 25, 22);
    }
    place(t, o);
}

// Timber-framed plaster wall, one cell high: a beam on top, a stone footing.
// upper: the upper row of a wall two cells high, with no footing.
void plasterwall(picture& t, bool postwest, bool posteast, bool upper = false) {
    const ramp& p = mat::plaster;
    const ramp& w = mat::wood;
    // The generator starts from the same number in each call and is asked once per pixel, even
    // where a beam or footing will cover the plaster. Thus all variants of this wall carry the
    // same speckle; an extra or skipped draw would shift the rest of it.
    rng g(100);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            colour c = g.chance(0.1) ? p[1] : p[2];
            if (y == 3) c = p[1];
            t.set(x, y, c);
        }
    t.hline(0, T - 1, 0, w[2]);
    t.hline(0, T - 1, 1, w[1]);
    t.hline(0, T - 1, 2, w[0]);
    if (!upper) {
        // Two courses of stones, 3 rows each with the last row as mortar. Stones are 8 pixels long
        // and the second course is shifted by 4. Since 8 divides 32, the footing runs on from tile
        // to tile without a seam.
        for (int y = 26; y < T; y++)
            for (int x = 0; x < T; x++) {
                int row = (y - 26) / 3, k = (x + row * 4) % 8;
                colour c = (y - 26) % 3 == 2 || k == 7 ? mat::stone[0] : k == 0 ? mat::stone[3] : mat::stone[2];
                t.set(x, y, c);
            }
        t.hline(0, T - 1, 25, mix(p[1], mat::stone[0], 0.5));
    }
    auto cornerpost = [&](int x0, bool lit) {
        // With a footing the post ends at row 25 and stands on the stones. In the upper row it
        // goes to the tile's bottom to meet the post of the wall below.
        for (int y = 0; y < (upper ? T : 26); y++) {
            t.set(x0, y, lit ? w[3] : w[1]);
            t.set(x0 + 1, y, w[1]);
            t.set(x0 + 2, y, w[0]);
        }
    };
    if (postwest) cornerpost(0, true);
    if (posteast) cornerpost(T - 3, false);
}

// Paints a window whose inner frame has the corners (x1, y1) and (x2, y2), on top of whatever wall
// is there. It takes more room than that: 2 pixels on either side and 3 rows below for the sill.
// With 9, 6, 22, 19 it touches columns 7 to 24 and rows 5 to 22, clear of the plaster wall's
// footing at 26.
void window(picture& t, int x1, int y1, int x2, int y2) {
    const ramp& w = mat::wood;
    t.rectfill(x1 - 1, y1 - 1, x2 + 1, y2 + 1, w[0]);
    t.rectfill(x1, y1, x2, y2, w[1]);
    for (int y = y1 + 1; y < y2; y++)
        for (int x = x1 + 1; x < x2; x++) {
            // Dark glass with a lit streak from the top left.
            int d = (x - x1) + (y - y1);
            colour c = d < 4 ? rgb(120, 170, 210) : d < 7 ? rgb(66, 100, 150) : rgb(38, 56, 92);
            if (d == 9 || d == 10) c = rgb(84, 120, 170);
            t.set(x, y, c);
        }
    // Integer division puts the bars on the left or upper of two middle pixels when the size is
    // even: 9 and 22 give 15. They go on after the glass, which would cover them otherwise.
    int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    t.vline(mx, y1, y2, w[1]);
    t.hline(x1, x2, my, w[1]);
    t.hline(x1 - 2, x2 + 2, y2 + 2, w[3]);
    t.hline(x1 - 2, x2 + 2, y2 + 3, w[0]);
}

// A door from y1 to the tile's bottom; a tall door goes on over two cells:
// its upper part ends at the bottom without a step (upperhalf), its lower
// part starts at y1 = 0 without the rounded top.
void door(picture& t, int x1, int y1, int x2, bool open, const ramp& w, bool upperhalf = false) {
    int y2 = T - 1;
    // The frame reaches 2 pixels past the door on both sides and above it. For y1 = 0 that means
    // rows -2 and -1, outside the tile, so the lower half of a tall door shows just the frame's
    // sides and counts on rectfill to drop the rest.
    t.rectfill(x1 - 2, y1 - 2, x2 + 2, y2, mat::wood[0]);
    t.rectfill(x1 - 1, y1 - 1, x2 + 1, y2, mat::wood[1]);
    if (open) {
        // An open door is a dark hole with four rows of lighter floor at its foot, rows 28 to 31.
        t.rectfill(x1, y1, x2, y2 - 4, rgb(20, 14, 18));
        t.rectfill(x1, y2 - 3, x2, y2, rgb(60, 40, 30));
    } else {
        planks(t, x1, y1, x2, y2, 4, w);
        t.hline(x1, x2, y1 + 3, w[1]);
        t.hline(x1, x2, y2 - 6, w[1]);
    }
    if (y1 > 0) {
        // Round the top corners.
        t.set(x1, y1, mat::wood[1]);
        t.set(x2, y1, mat::wood[1]);
    }
    // The handle and the step belong to the ground-level part, so an upper half must leave before
    // them; otherwise a tall door would have two handles and a step halfway up.
    if (upperhalf) return;
    if (!open) {
        // The handle sits just below the middle of the part being painted: y1 = 5 puts it on rows
        // 20 and 21, y1 = 0 on 17 and 18.
        t.set(x2 - 3, (y1 + y2) / 2 + 2, mat::gold[3]);
        t.set(x2 - 3, (y1 + y2) / 2 + 3, mat::gold[1]);
    }
    t.hline(x1 - 3, x2 + 3, y2, mat::stone[2]);
}

// Courses of stone blocks, 12 by 8 pixels, each course shifted by half a block.
colour wallstone(int x, int y) {
    const ramp& s = mat::stone;
    // k is the place within a block and ky the row within a course. In odd courses k is 6 ahead,
    // so the joint k == 11 falls at x = 5, 17 and 29 instead of 11 and 23.
    int row = y / 8, k = (x + (row % 2) * 6) % 12, ky = y % 8;
    // The joint is tested before the lit edge, so mortar wins where the two meet and the blocks
    // stay apart.
    if (ky == 7 || k == 11) return s[0];
    if (ky == 0 || k == 0) return s[3];
    if (ky == 6) return s[1];
    return (row + x / 12) % 2 ? s[2] : mix(s[1], s[2], 0.5);
}

void stonewall(picture& t) {
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) t.set(x, y, wallstone(x, y));
}

// The planks fill the tile first, then the top line and the rails go over them. Each rail is a
// light row with a dark one below, which makes it stand proud of the planks.
void plankwall(picture& t) {
    const ramp& w = mat::wood;
    planks(t, 0, 0, T - 1, T - 1, 6, w);
    t.hline(0, T - 1, 0, w[0]);
    // Two rails across the planks.
    for (int y : {4, 26}) {
        t.hline(0, T - 1, y, w[3]);
        t.hline(0, T - 1, y + 1, w[0]);
    }
}

// Roof of overlapping shingles; row 0 ridge, 1 slope, 2 eave; col 0 west
// verge, 1 middle, 2 east verge.
void roof(picture& t, int row, int col, const ramp& r) {
    // Rounded shingles in courses of 8 rows, each course shifted by half a
    // shingle; the lower corners of a shingle show the dark gap below it.
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            // Shingles are 8 wide and courses 8 high, so both fit the 32-pixel tile evenly. Four
            // courses, an even number, also keep the half-shingle shift alternating from one tile
            // to the one below.
            int course = y / 8, k = (x + (course % 2) * 4) % 8, ky = y % 8;
            // The gap has three parts: the thin line between neighbours (k = 0, rows 0 to 5), one
            // pixel cut from each side in row 6, and two from each side in row 7. The last two
            // make the rounded lower end.
            bool gap = (ky == 7 && (k < 2 || k > 5)) || (ky == 6 && (k == 0 || k == 7)) || (k == 0 && ky < 6);
            colour c = gap ? r[0] : ky < 2 ? r[2] : k == 1 && ky < 5 ? r[3] : ky > 4 ? mix(r[1], r[0], 0.3) : r[1];
            // Brightens the left part of the course's top row, k = 1 to 3, as k = 0 is gap there.
            // It comes after the general choice, which would give r[2].
            if (!gap && ky == 0 && k < 4) c = r[3];
            t.set(x, y, c);
        }
    // The ridge cap replaces the top seven rows of shingles, fading from light to dark. A notch
    // each 8 pixels, at x = 3, 11, 19 and 27, divides it into separate cap tiles.
    if (row == 0) {
        for (int x = 0; x < T; x++) {
            t.set(x, 0, outlinecolour);
            t.set(x, 1, r[3]);
            t.set(x, 2, r[3]);
            t.set(x, 3, r[2]);
            t.set(x, 4, r[2]);
            t.set(x, 5, r[1]);
            t.set(x, 6, r[0]);
            if (x % 8 == 3) t.set(x, 3, r[0]);
        }
    }
    // The eave ends the roof at row 27. Below it lie one outline row and three dark rows, the
    // shade under the overhang.
    if (row == 2) {
        for (int x = 0; x < T; x++) {
            t.set(x, 24, r[3]);
            t.set(x, 25, r[2]);
            t.set(x, 26, r[1]);
            t.set(x, 27, r[0]);
            for (int y = 28; y < T; y++) t.set(x, y, y == 28 ? outlinecolour : rgb(44, 32, 32));
        }
    }
    // The verges stop with the eave at row 27, so that they do not run down through the shade
    // beneath it. They are painted after ridge and eave and thus close off the ends of both.
    int bottom = row == 2 ? 27 : T - 1;
    if (col == 0)
        for (int y = 0; y <= bottom; y++) {
            t.set(0, y, outlinecolour);
            t.set(1, y, r[3]);
            t.set(2, y, r[2]);
            t.set(3, y, r[0]);
        }
    if (col == 2)
        for (int y = 0; y <= bottom; y++) {
            // The mirror of the west verge in place but not in colour: its outer face is turned
            // away from the light, so it gets the dark shades.
            t.set(T - 1, y, outlinecolour);
            t.set(T - 2, y, r[0]);
            t.set(T - 3, y, r[1]);
            t.set(T - 4, y, r[0]);
        }
}

// Paints a plain slope tile, then lays the chimney on it, so the shingles around it match the
// neighbouring roof tiles.
void chimney(picture& t, const ramp& r) {
    roof(t, 1, 1, r);
    picture o(T, T);
    const colour brick = rgb(150, 70, 52), brickdark = rgb(104, 46, 38), brickl = rgb(184, 100, 76);
    for (int y = 4; y <= 26; y++)
        for (int x = 10; x <= 21; x++) {
            // Bricks are 6 long and 4 high with every other course shifted by 3. The mortar is the
            // fourth row of a course and the column k == 5.
            int k = (x + ((y / 4) % 2) * 3) % 6;
            colour c = y % 4 == 3 || k == 5 ? brickdark : x < 13 ? brickl : brick;
            // The three right columns, 19 to 21, lie in shade. This overrides the upright joints
            // there and keeps just the course lines.
            if (x >= 19) c = y % 4 == 3 ? brickdark : mix(brick, brickdark, 0.5);
            o.set(x, y, c);
        }
    // The cap is painted after the shaft because both cover row 4; it overhangs the shaft by 2
    // pixels on each side, and the dark flue is set into it afterwards.
    o.rectfill(8, 1, 23, 4, mat::stone[2]);
    o.hline(8, 23, 1, mat::stone[3]);
    o.hline(8, 23, 4, mat::stone[0]);
    o.rectfill(11, 2, 20, 3, rgb(30, 22, 24));
    place(t, o);
    // The shadow falls on the slope below the shaft's last row, starting 2 pixels in and reaching
    // 4 past its right side. It darkens the shingles already in t, so the slope must be there
    // first.
    for (int x = 12; x < 26; x++) t.set(x, 27, shade(t.get(x, 27), 0.6));
}

void dormer(picture& t, const ramp& r) {
    roof(t, 1, 1, r);
    picture o(T, T);
    o.rectfill(8, 10, 23, 27, mat::plaster[2]);
    window(o, 11, 14, 20, 23);
    for (int y = 2; y <= 11; y++) {
        // The gable widens by about one pixel a row on each side, in whole numbers: half is 4 at y
        // = 2, 8 at y = 6 and 14 at y = 11, where the roof spans columns 2 to 29.
        int half = 4 + (y - 2) * 10 / 9;
        // The span from 16 - half to 15 + half is even, so the lit and the shaded side are equally
        // wide and meet between columns 15 and 16. It is painted over the top of the plaster
        // front.
        for (int x = 16 - half; x < 16 + half; x++) o.set(x, y, x < 16 ? r[2] : r[1]);
    }
    o.line(16, 2, 5, 12, r[3]);
    place(t, o);
}

// A sign board on a post, over grass.
void signpost(picture& t, const std::string& kind) {
    shadowongrass(t, 19, 27, 9, 3, 0.6);
    picture o(T, T);
    const ramp& w = mat::wood;
    post(o, 14, 14, 27, 4, w);
    if (kind == "arrow") {
        for (int y = 6; y <= 15; y++) {
            // The tip widens by one pixel a row down to the middle and narrows again: with the 4
            // added below, the board ends at column 25 on row 6, at 29 on rows 10 and 11, and at
            // 25 on row 15.
            int x2 = y < 11 ? 21 + (y - 6) : 21 + (15 - y);
            for (int x = 5; x <= x2 + 4 && x < 30; x++)
                o.set(x, y, y == 6 ? w[3] : y == 15 ? w[0] : w[2]);
        }
        // A small arrow cut into the board: one long shaft row, and a short row above and below it
        // near the tip as the head.
        o.hline(8, 22, 10, w[0]);
        o.hline(19, 22, 9, w[0]);
        o.hline(19, 22, 11, w[0]);
    } else {
        signboard(o, 5, 5, 26, 16, 2);
    }
    place(t, o);
}

void noticeboard(picture& t) {
    shadowongrass(t, 19, 27, 13, 3, 0.6);
    picture o(T, T);
    const ramp& w = mat::wood;
    for (int x : {4, 25}) {
        o.rectfill(x, 4, x + 2, 27, w[1]);
        o.vline(x, 4, 27, w[3]);
    }
    o.rectfill(3, 5, 28, 21, w[1]);
    o.rectfill(5, 7, 26, 19, rgb(120, 84, 52));
    // Each entry is left, top, right, bottom. The second and third sheets share columns 19 and 20,
    // so the order of the list decides that the third lies on top.
    const int papers[3][4] = {{7, 8, 13, 16}, {15, 9, 20, 14}, {19, 12, 24, 18}};
    for (auto& p : papers) {
        o.rectfill(p[0], p[1], p[2], p[3], rgb(232, 224, 196));
        o.hline(p[0], p[2], p[1], rgb(252, 248, 232));
        // Lines of writing on alternate rows, inset by one pixel at the sides: the first sheet,
        // from row 8 to 16, gets rows 10, 12 and 14.
        for (int y = p[1] + 2; y < p[3]; y += 2) o.hline(p[0] + 1, p[2] - 1, y, rgb(150, 140, 120));
        o.set((p[0] + p[2]) / 2, p[1], mat::cloth[2]);
    }
    place(t, o);
}

void gravestone(picture& t) {
    shadowongrass(t, 20, 26, 10, 3, 0.6);
    picture o(T, T);
    const ramp& s = mat::stone;
    for (int y = 6; y <= 25; y++)
        for (int x = 9; x <= 22; x++) {
            // Offsets from the centre of the rounded top, measured at pixel centres and scaled so
            // that 1 is its radius of 7 pixels.
            double dx = (x + 0.5 - 16) / 7.0, dy = (y + 0.5 - 13) / 7.0;
            // Above row 13 what lies outside the circle is left unpainted; below it the stone
            // keeps its full width. Row 6 keeps just columns 13 to 18, while row 12 keeps all of 9
            // to 22.
            if (y < 13 && dx * dx + dy * dy > 1) continue;
            colour c = x < 11 ? s[3] : x > 20 ? s[1] : s[2];
            o.set(x, y, c);
        }
    o.vline(16, 10, 18, s[0]);
    o.hline(13, 19, 13, s[0]);
    // The plinth covers the stone's foot and sticks out one pixel on each side.
    o.rectfill(8, 24, 23, 26, s[1]);
    o.hline(8, 23, 24, s[3]);
    place(t, o);
}

// ---- indoors ----

// The back wall of a room, two cells high: light plaster under a dark beam
// (the upper row), over a dark wooden wainscot (the lower row), so that it
// stands out from the floor.
void panelwall(picture& t, bool withwindow, bool upper) {
    const ramp& p = mat::plaster;
    const ramp& w = mat::wood;
    // The two rows start from different numbers, so the speckle of the lower tile does not repeat
    // that of the upper one standing on it.
    rng g(upper ? 150 : 151);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            colour c = g.chance(0.1) ? p[1] : p[2];
            if (upper && y < 5) c = y == 4 ? outlinecolour : y == 0 ? w[2] : w[1];
            // The wainscot is boards of 8 pixels with a dark seam. The row tests come after the
            // board colours, so the rail on rows 14 and 15 and the dark skirting on the last two
            // rows cross the seams unbroken.
            if (!upper && y >= 14) {
                int k = x % 8;
                c = k == 7 ? outlinecolour : k == 0 ? w[2] : w[1];
                if (y == 14) c = w[3];
                if (y == 15) c = w[0];
                if (y >= T - 2) c = outlinecolour;
            }
            t.set(x, y, c);
        }
    // The window's sill needs 3 rows below y2. In the lower tile y2 = 10 puts it on rows 12 and
    // 13, right on top of the wainscot; in the upper tile y2 = 27 ends it at row 30.
    if (withwindow) window(t, 9, upper ? 10 : 2, 22, upper ? 27 : 10);
}

// The top of a room's wall, seen from above: a light band, outlined on the
// sides that do not join more wall. joins lists those that do (n s w e).
void walltop(picture& t, const std::string& joins) {
    const ramp& p = mat::plaster;
    // The letters may come in any order. With none of them the wall top stands alone and is
    // outlined on all four sides.
    bool n = joins.find('n') != std::string::npos, s = joins.find('s') != std::string::npos;
    bool w = joins.find('w') != std::string::npos, e = joins.find('e') != std::string::npos;
    rng g(160);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) t.set(x, y, g.chance(0.12) ? p[2] : p[1]);
    // Lit towards the top left, shaded towards the bottom right.
    if (!n) {
        t.hline(0, T - 1, 0, outlinecolour);
        t.hline(0, T - 1, 1, p[3]);
    }
    if (!w) {
        t.vline(0, 0, T - 1, outlinecolour);
        // Where the north side is closed, row 0 already holds its outline, so the light column
        // starts one row lower; where it joins more wall, the column goes right up to the edge to
        // meet the next tile.
        t.vline(1, n ? 0 : 1, T - 1, p[3]);
    }
    if (!s) {
        t.hline(0, T - 1, T - 2, p[0]);
        t.hline(0, T - 1, T - 1, outlinecolour);
    }
    if (!e) {
        t.vline(T - 2, 0, T - 1, p[0]);
        t.vline(T - 1, 0, T - 1, outlinecolour);
    }
}

// Furniture stands on the wooden floor and casts a shadow to the lower right.
picture furniturebase(double sx, double sy, double rx, double ry) {
    picture t(T, T);
    woodfloortexture(t, false);
    castshadow(t, sx, sy, rx, ry, 0.6);
    return t;
}

void table(picture& t) {
    t = furniturebase(19, 24, 14, 6);
    picture o(T, T);
    const ramp& w = mat::wood;
    // The legs start at row 18, behind the table top. The top is painted after them and hides
    // their upper end.
    for (int x : {5, 24}) o.rectfill(x, 18, x + 2, 28, w[0]);
    o.rectfill(3, 7, 28, 19, w[2]);
    o.hline(3, 28, 7, w[3]);
    o.hline(3, 28, 19, w[0]);
    o.hline(3, 28, 18, w[1]);
    for (int x = 6; x < 28; x += 7) o.vline(x, 8, 17, mix(w[2], w[1], 0.6));
    // A jug and a plate on top.
    o.ellipsefill(11, 12, 3, 1.8, rgb(224, 224, 220));
    o.set(10, 11, rgb(252, 252, 250));
    o.rectfill(19, 9, 22, 14, rgb(120, 120, 170));
    o.vline(19, 9, 14, rgb(170, 170, 210));
    place(t, o);
}

void bed(picture& t, bool head) {
    // The shadow lies under the foot end of the bed. For the head tile the ellipse is centred on
    // row 40, which with its radius of 8 starts at row 32, just past this tile.
    t = furniturebase(18, head ? 40 : 26, 14, 8);
    picture o(T, T);
    const ramp& w = mat::wood;
    const ramp& c = mat::cloth;
    if (head) {
        o.rectfill(4, 2, 27, 8, w[1]);
        o.hline(4, 27, 2, w[3]);
        o.rectfill(4, 9, 27, T - 1, rgb(236, 232, 220));
        o.rectfill(7, 10, 24, 16, rgb(250, 248, 240));
        o.hline(7, 24, 16, rgb(200, 196, 188));
        // The blanket begins under the pillow with a light fold on row 19 and runs to the last
        // row. The foot tile takes it up at row 0 with the same columns and side shades, so the
        // two must be changed together.
        for (int y = 19; y < T; y++)
            for (int x = 4; x <= 27; x++) o.set(x, y, y == 19 ? c[3] : x < 7 ? c[3] : x > 25 ? c[1] : c[2]);
    } else {
        for (int y = 0; y < 24; y++)
            for (int x = 4; x <= 27; x++) {
                colour k = x < 7 ? c[3] : x > 25 ? c[1] : c[2];
                if ((x + y) % 8 == 0) k = c[1];
                o.set(x, y, k);
            }
        o.rectfill(4, 24, 27, 29, w[1]);
        o.hline(4, 27, 24, w[3]);
        o.hline(4, 27, 29, w[0]);
    }
    place(t, o);
}

void bookshelf(picture& t) {
    panelwall(t, false, false);
    picture o(T, T);
    const ramp& w = mat::wood;
    o.rectfill(2, 1, 29, 30, w[0]);
    o.rectfill(3, 2, 28, 29, w[1]);
    const colour books[] = {rgb(150, 40, 40), rgb(50, 80, 140), rgb(60, 120, 60), rgb(180, 140, 50), rgb(110, 60, 120)};
    for (int shelf = 0; shelf < 3; shelf++) {
        // Each shelf is 9 rows: the books stand on row 10, 19 or 28 and reach up to 7 rows higher,
        // with the board right below them.
        int y2 = 10 + shelf * 9, y1 = y2 - 7;
        // Starting n at the shelf's number makes each shelf begin with another book, so that the
        // three do not look alike.
        int x = 4, n = shelf;
        while (x < 27) {
            // Widths and heights come from n alone, so the shelf is the same each time. n = 0, 1,
            // 2 gives widths 2, 3, 4 and tops 0, 2, 1 rows below y1. The width is at least 2,
            // which also makes sure the loop ends.
            int bw = 2 + (n * 7) % 3, top = y1 + (n * 5) % 3;
            colour b = books[n % 5];
            // The last book may be too wide for the space left; the test against 28 cuts it off so
            // that it does not cover the frame.
            for (int bx = x; bx < x + bw && bx < 28; bx++)
                for (int y = top; y <= y2; y++) o.set(bx, y, bx == x ? shade(b, 1.3) : b);
            // A gap of one pixel follows each book with n % 4 == 3. On the top shelf books start
            // at 4, 6, 9 and 13, and the next at 16 instead of 15.
            x += bw + ((n % 4) == 3 ? 1 : 0);
            n++;
        }
        o.hline(3, 28, y2 + 1, w[3]);
    }
    place(t, o);
}

void fireplace(picture& t) {
    panelwall(t, false, false);
    picture o(T, T);
    // The stone pattern fills all of o, and mask then marks the part to keep. Pixels outside it go
    // back to maskcolour, so that the panelled wall shows there once o is placed.
    stonewall(o);
    picture mask(T, T);
    mask.rectfill(2, 4, 29, T - 1, rgb(0, 0, 0));
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++)
            if (!mask.opaque(x, y)) o.set(x, y, maskcolour);
    o.rectfill(8, 12, 23, T - 1, rgb(24, 16, 16));
    // The fire: red at the edges, yellow in the heart.
    for (int y = 18; y < T - 2; y++)
        for (int x = 10; x <= 21; x++) {
            // dx is 0 in the middle and grows to the sides; dy is near 0 at the hearth and 1 at
            // row 18.
            double dx = std::fabs(x + 0.5 - 16) / 6.0, dy = (T - 2 - y) / 12.0;
            // Heat falls off to the sides and, by the square, with height; the last term breaks up
            // the edges by up to 0.2 in a fixed pattern. At (16, 28) v is 1 - 0.083 - 0.022 - 0.05
            // = 0.84, yellow; at (10, 28) it is below 0, and the dark opening stays.
            double v = 1.0 - dx - dy * dy * 0.8 - ((x * 7 + y * 3) % 5) * 0.05;
            if (v > 0.55) o.set(x, y, rgb(252, 230, 120));
            else if (v > 0.3) o.set(x, y, rgb(240, 150, 40));
            else if (v > 0.1) o.set(x, y, rgb(190, 60, 30));
        }
    // The log goes over the lowest row of flames, so the fire seems to rise from behind it.
    o.rectfill(9, T - 3, 22, T - 2, mat::bark[1]);
    o.hline(1, 30, 4, mat::stone[3]);
    place(t, o);
}

void jars(picture& t) {
    t = furniturebase(19, 24, 13, 5);
    picture o(T, T);
    // Like the shared ramps as they are used here, this one goes from the darkest shade at 0 to
    // the lightest at 3.
    const ramp clay = {{{110, 56, 36}, {156, 86, 52}, {194, 124, 76}, {224, 168, 116}}};
    blob(o, 10, 18, 6, 7, clay);
    o.rectfill(8, 9, 12, 11, clay[1]);
    o.hline(7, 13, 9, clay[3]);
    blob(o, 22, 20, 5, 5.5, mat::iron);
    o.rectfill(20, 13, 24, 15, mat::iron[1]);
    o.hline(19, 25, 13, mat::iron[3]);
    place(t, o);
}

void rug(picture& t) {
    woodfloortexture(t, false);
    const ramp& c = mat::cloth;
    for (int y = 3; y <= 28; y++)
        for (int x = 3; x <= 28; x++) {
            // The border is 3 pixels wide inside the rug's 3 to 28.
            bool border = x < 6 || x > 25 || y < 6 || y > 25;
            colour k = border ? mat::gold[2] : c[1];
            // The sum of both distances is constant along a diamond, so each multiple of 6 draws
            // one diamond around (16, 16).
            if (!border && (std::abs(x - 16) + std::abs(y - 16)) % 6 == 0) k = c[3];
            // The gold centre is measured from 15.5, the exact middle of 3 to 28, so it is
            // symmetrical. It comes last and covers the innermost diamond.
            if (!border && std::abs(x - 15.5) + std::abs(y - 15.5) < 4) k = mat::gold[2];
            t.set(x, y, k);
        }
    for (int x = 3; x <= 28; x += 2) {
        t.set(x, 2, rgb(236, 220, 170));
        t.set(x, 29, rgb(236, 220, 170));
    }
}

void stool(picture& t) {
    t = furniturebase(19, 24, 8, 4);
    picture o(T, T);
    const ramp& w = mat::wood;
    // Legs first: the seat painted next covers their tops. The smaller, lighter ellipse is set one
    // pixel up and left, towards the light.
    o.rectfill(11, 16, 12, 25, w[0]);
    o.rectfill(19, 16, 20, 25, w[0]);
    o.ellipsefill(16, 14, 8, 4, w[2]);
    o.ellipsefill(15, 13, 5, 2, w[3]);
    o.hline(9, 23, 17, w[1]);
    place(t, o);
}

// A street lamp: the post's foot stands in the base layer, the lantern hangs
// in the top layer of the cell above.
void lamp(picture& t, bool head) {
    const ramp& i = mat::iron;
    picture o(T, T);
    if (head) {
        o.rectfill(10, 8, 21, 21, i[0]);
        o.rectfill(11, 9, 20, 20, rgb(252, 222, 110));
        o.rectfill(13, 11, 18, 18, rgb(255, 250, 210));
        o.vline(15, 9, 20, i[1]);
        o.rectfill(9, 5, 22, 7, i[1]);
        o.hline(9, 22, 5, i[3]);
        o.rectfill(13, 2, 18, 4, i[1]);
        o.rectfill(11, 22, 20, 23, i[1]);
        o.rectfill(14, 24, 17, T - 1, i[1]);
        o.vline(14, 24, T - 1, i[3]);
        o.outline();
        // Assigned rather than placed: nothing is painted behind the lantern, so the rest of this
        // top-layer tile stays empty and the map shows through.
        t = o;
    } else {
        shadowongrass(t, 20, 27, 8, 3, 0.6);
        // The post uses columns 14 to 17 from row 0, the same columns in which the lantern's tile
        // carries it to its last row. Move both or the lamp breaks at the cell border.
        o.rectfill(14, 0, 17, 24, i[1]);
        o.vline(14, 0, 24, i[3]);
        o.vline(17, 0, 24, i[0]);
        o.rectfill(11, 23, 20, 27, i[1]);
        o.hline(11, 20, 23, i[3]);
        place(t, o);
    }
}

// A stone arch over a passage: the top layer of the cell above the way
// through, so that walkers pass under it.
void arch(picture& t) {
    picture o(T, T);
    const ramp& s = mat::stone;
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            // The opening is the upper half of an ellipse centred on the middle of the tile's
            // bottom edge, 13 pixels to each side and 22 high. Its top is at row 10, and at the
            // bottom 3 columns of stone are left on either side.
            double dx = (x + 0.5 - 16) / 13.0, dy = (y + 0.5 - T) / 22.0;
            if (y < 9 || dx * dx + dy * dy > 1.0) {
                int k = (x + (y / 6) * 5) % 10;
                colour c = y % 6 == 5 || k == 9 ? s[0] : y % 6 == 0 || k == 0 ? s[3] : s[2];
                if (x > 26) c = y % 6 == 5 ? s[0] : s[1];
                o.set(x, y, c);
            }
        }
    // The keystone.
    o.rectfill(13, 4, 18, 12, s[2]);
    o.vline(13, 4, 12, s[3]);
    o.vline(18, 4, 12, s[0]);
    o.hline(13, 18, 12, s[0]);
    o.outline();
    // t is replaced as a whole, so the opening stays unpainted instead of keeping what t held
    // before.
    t = o;
}

// A stone arch three cells wide and two high over a way out, in the top
// layer: the lower row over the way's own cells, so that walkers pass under
// it. Parts 0 1 2 over 3 4 5.
void archway(picture& t, int part) {
    const int w = 3 * T, h = 2 * T;
    const ramp& s = mat::stone;
    picture a(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The same half ellipse as in arch, over the full 96 by 64 picture: centred at (48,
            // 64), 38 to each side and 44 high. It leaves legs 10 pixels wide and starts at row
            // 20.
            double dx = (x + 0.5 - w / 2.0) / 38.0, dy = (y + 0.5 - h) / 44.0;
            if (y >= 12 && dx * dx + dy * dy <= 1.0) continue;
            // Courses of dressed stone; the east leg lies in shade.
            int k = (x + (y / 6) * 7) % 14;
            colour c = y % 6 == 5 || k == 13 ? s[0] : y % 6 == 0 || k == 0 ? s[3] : s[2];
            if (x > w - 10) c = y % 6 == 5 ? s[0] : s[1];
            a.set(x, y, c);
        }
    // The keystone.
    a.rectfill(w / 2 - 6, 4, w / 2 + 5, 21, s[2]);
    a.vline(w / 2 - 6, 4, 21, s[3]);
    a.vline(w / 2 + 5, 4, 21, s[0]);
    a.hline(w / 2 - 6, w / 2 + 5, 21, s[0]);
    // The outline is made on the whole arch before it is cut. Done on single tiles, it could draw
    // lines along the cuts between them.
    a.outline();
    // Parts count row by row: part 4 is column 1, row 1, cut from (32, 32). The whole arch is
    // painted anew for each part, so the pieces match.
    t = a.crop((part % 3) * T, (part / 3) * T, T, T);
}

// The shrine's gate, three cells wide and two high, under a stone lintel
// between two jambs in the style of the wall. Closed: one picture of 96 by
// 64 cut into six base tiles. Open: the paving between the jambs, and the
// lintel alone in the top layer of the upper row, so that walkers pass under
// it.
const int gatew = 3 * T, gateh = 2 * T, jamb = 8, lintel = 12;

// The frame is dressed stone, paler and smoother than the wall's courses.
void lintelstones(picture& p) {
    // The joints at 26 and 69 and the keystone from 41 to 54 mirror each other about the middle of
    // the 96 columns. The keystone hangs 4 rows below the lintel, to row 15, so in the closed gate
    // this must be painted after the planks.
    const ramp& s = mat::stone;
    p.rectfill(0, 0, gatew - 1, lintel - 1, s[2]);
    p.hline(0, gatew - 1, 0, s[3]);
    p.hline(0, gatew - 1, lintel - 2, s[1]);
    p.hline(0, gatew - 1, lintel - 1, s[0]);
    for (int x : {jamb + 18, gatew - jamb - 19}) p.vline(x, 1, lintel - 2, s[1]);
    // The keystone.
    p.rectfill(41, 0, 54, lintel + 3, s[3]);
    p.vline(41, 0, lintel + 3, mix(s[3], rgb(255, 255, 255), 0.4));
    p.vline(54, 0, lintel + 3, s[1]);
    p.hline(41, 54, lintel + 3, s[0]);
}

void jambstones(picture& p, int x0) {
    const ramp& s = mat::stone;
    p.rectfill(x0, 0, x0 + jamb - 1, gateh - 1, s[2]);
    p.vline(x0, 0, gateh - 1, s[3]);
    p.vline(x0 + jamb - 1, 0, gateh - 1, s[0]);
    // A joint each 16 rows, at 15, 31, 47 and 63, leaving out the lit and the dark edge column.
    for (int y = 15; y < gateh; y += 16) p.hline(x0 + 1, x0 + jamb - 2, y, s[1]);
}

// Paints from back to front: planks, seam, iron bands, lock, then the stone frame over the wood's
// edges. The jambs come after the lintel and so cover its two ends.
picture closedgate() {
    picture g(gatew, gateh);
    const ramp& w = mat::bark;
    const ramp& i = mat::iron;
    planks(g, jamb, lintel, gatew - jamb - 1, gateh - 1, 5, w);
    // The two leaves meet in the middle; iron bands with studs hold them.
    g.vline(gatew / 2 - 1, lintel, gateh - 1, outlinecolour);
    // The seam is a dark column at 47 and a light one at 48, the two middle columns of 96.
    g.vline(gatew / 2, lintel, gateh - 1, w[3]);
    for (int y : {lintel + 7, gateh - 10}) {
        g.hline(jamb, gatew - jamb - 1, y, i[2]);
        g.hline(jamb, gatew - jamb - 1, y + 1, i[1]);
        g.hline(jamb, gatew - jamb - 1, y + 2, i[0]);
        // Studs sit on the middle row of each band, from x = 12 to 84 in steps of 9.
        for (int x = jamb + 4; x < gatew - jamb; x += 9) g.set(x, y + 1, i[3]);
    }
    // The lock: a bolt of lightning in gold across the seam.
    const ramp& au = mat::gold;
    g.rectfill(40, 30, 55, 47, i[0]);
    g.rectfill(41, 31, 54, 46, i[1]);
    const int bolt[][2] = {{50, 32}, {49, 33}, {48, 34}, {47, 35}, {46, 36}, {45, 37}, {46, 38}, {47, 38},
                           {48, 38}, {49, 38}, {48, 39}, {47, 40}, {46, 41}, {45, 42}, {44, 43}, {43, 44}};
    // Each point gets a gold pixel and a darker one to its right. On row 38, where four points lie
    // side by side, the next point's gold covers the shade of the one before, which works because
    // the list goes from left to right there.
    for (auto& b : bolt) {
        g.set(b[0], b[1], au[3]);
        g.set(b[0] + 1, b[1], au[1]);
    }
    lintelstones(g);
    jambstones(g, 0);
    jambstones(g, gatew - jamb);
    g.hline(jamb, gatew - jamb - 1, gateh - 1, mat::stone[1]);
    return g;
}

// Gives a tile of the open gate's lower row: paving first, then its shade, then the jambs. Column
// 1 holds no jamb and stays plain paving.
void gateway(picture& t, int col) {
    pavingtexture(t);
    picture g(gatew, gateh);
    jambstones(g, 0);
    jambstones(g, gatew - jamb);
    // A little shade on the paving beside each jamb.
    for (int y = 0; y < T; y++) {
        // The jamb covers columns 0 to 7 of the west tile and 24 to 31 of the east one, so the
        // shade falls on columns 8 and 23, the first ones of open paving.
        if (col == 0) t.set(jamb, y, shade(t.get(jamb, y), 0.7));
        if (col == 2) t.set(T - jamb - 1, y, shade(t.get(T - jamb - 1, y), 0.8));
    }
    t.draw(g.crop(col * T, T, T, T), 0, 0);
}

// The lintel and its keystone end at row 15, so they fit in the upper row of tiles and the crop
// starts at 0. The unpainted rest lets walkers show beneath it.
void lintelover(picture& t, int col) {
    picture g(gatew, gateh);
    lintelstones(g);
    t = g.crop(col * T, 0, T, T);
}

// Turns the end of the key into a column from 0 to 2, or -1 for anything else. The caller must
// have checked that key begins with prefix: substr throws if key is shorter.
int gatepart(const std::string& key, const std::string& prefix) {
    std::string part = key.substr(prefix.size());
    return part == "w" ? 0 : part == "mid" ? 1 : part == "e" ? 2 : -1;
}

}  // namespace

// Chooses the painter by key and returns whether the key was known. On false t has not been
// touched, so a caller can go on to try something else. Some painters replace t, while others draw
// into it, so it should come in as a T by T picture.
bool paintbuildingtile(picture& t, const std::string& key) {
    // Keys with a part after the colon are matched by rfind(prefix, 0) == 0, which tests whether
    // the key starts with the prefix. The rest must match exactly.
    if (key == "stairs") stairs(t, true, true, mat::stone);
    else if (key == "stairs-w") stairs(t, true, false, mat::stone);
    else if (key == "stairs-mid") stairs(t, false, false, mat::stone);
    else if (key == "stairs-e") stairs(t, false, true, mat::stone);
    else if (key == "stairs-wood") stairs(t, false, false, mat::wood);
    else if (key.rfind("fence:", 0) == 0) fence(t, key.substr(6));
    else if (key == "wall") plasterwall(t, false, false);
    else if (key == "wall-w") plasterwall(t, true, false);
    else if (key == "wall-upper") plasterwall(t, false, false, true);
    else if (key == "wall-upper-w") plasterwall(t, true, false, true);
    else if (key == "wall-upper-e") plasterwall(t, false, true, true);
    else if (key == "wall-upper-window") {
        plasterwall(t, false, false, true);
        window(t, 9, 8, 22, 22);
    } else if (key == "wall-door-top") {
        plasterwall(t, false, false, true);
        // The two halves of a tall door share columns 9 to 22, so frame and planks line up where
        // this tile meets "wall-door-bottom" below.
        door(t, 9, 12, 22, false, mat::wood, true);
    } else if (key == "wall-door-bottom") {
        plasterwall(t, false, false);
        door(t, 9, 0, 22, false, mat::wood);
    } else if (key == "wall-doorway-top") {
        plasterwall(t, false, false, true);
        door(t, 9, 12, 22, true, mat::wood, true);
    } else if (key == "wall-doorway-bottom") {
        plasterwall(t, false, false);
        door(t, 9, 0, 22, true, mat::wood);
    }
    else if (key == "wall-e") plasterwall(t, false, true);
    else if (key == "wall-window") {
        plasterwall(t, false, false);
        window(t, 9, 6, 22, 19);
    } else if (key == "wall-shutters") {
        plasterwall(t, false, false);
        // A narrower window than in "wall-window", to leave room for the shutters. They are
        // painted after it and cover the ends of the sill's upper row.
        window(t, 11, 6, 20, 19);
        for (int side = 0; side < 2; side++) {
            int x0 = side ? 22 : 4;
            // Dark slats on each third row, with a lit column on the left of either shutter.
            for (int y = 5; y <= 21; y++)
                for (int x = x0; x < x0 + 6; x++)
                    t.set(x, y, y % 3 == 0 ? rgb(40, 80, 52) : x == x0 ? rgb(100, 160, 100) : rgb(64, 120, 76));
        }
    } else if (key == "wall-flowerbox") {
        plasterwall(t, false, false);
        window(t, 9, 5, 22, 16);
        // The box starts right under the window's sill, which takes rows 18 and 19 from column 7
        // to 24. The flowers are painted over the sill, so the window has to come first.
        t.rectfill(7, 20, 24, 24, mat::wood[1]);
        t.hline(7, 24, 20, mat::wood[3]);
        t.hline(7, 24, 24, mat::wood[0]);
        for (int x = 8; x <= 23; x += 3) {
            t.set(x, 19, mat::grass[2]);
            t.set(x + 1, 18, rgb(220, 50, 60));
            t.set(x, 18, rgb(250, 120, 120));
            t.set(x + 1, 19, mat::grass[0]);
        }
    } else if (key == "wall-door") {
        plasterwall(t, false, false);
        door(t, 9, 5, 22, false, mat::wood);
    } else if (key == "wall-doorway") {
        plasterwall(t, false, false);
        door(t, 9, 5, 22, true, mat::wood);
    } else if (key == "wall-shopsign") {
        plasterwall(t, false, false);
        const ramp& i = mat::iron;
        t.hline(4, 24, 5, i[1]);
        t.hline(4, 24, 4, i[3]);
        // Two hangers fill rows 6 to 9 between the iron bar and the top of the board at row 10.
        t.vline(8, 6, 9, i[1]);
        t.vline(20, 6, 9, i[1]);
        t.rectfill(5, 10, 23, 22, mat::wood[0]);
        t.rectfill(6, 11, 22, 21, mat::wood[2]);
        t.hline(6, 22, 11, mat::wood[3]);
        // A mug: the inn's sign.
        t.rectfill(11, 13, 16, 19, mat::gold[2]);
        t.vline(11, 13, 19, mat::gold[3]);
        t.rectfill(17, 14, 18, 17, mat::gold[1]);
        t.hline(11, 16, 13, rgb(250, 248, 236));
    } else if (key == "stonewall") stonewall(t);
    else if (key == "stonewall-window") {
        stonewall(t);
        t.rectfill(11, 6, 20, 20, rgb(20, 16, 22));
        for (int x = 12; x <= 19; x += 3) t.vline(x, 6, 20, mat::iron[2]);
        t.hline(10, 21, 5, mat::stone[3]);
        t.hline(10, 21, 21, mat::stone[3]);
    } else if (key == "stonewall-door") {
        stonewall(t);
        door(t, 9, 6, 22, false, mat::bark);
    } else if (key == "plankwall") plankwall(t);
    else if (key == "plankwall-door") {
        plankwall(t);
        door(t, 8, 4, 23, false, mat::bark);
        // The brace runs from lower left to upper right and must follow the door, whose planks
        // would cover it.
        t.line(9, 28, 22, 7, mat::bark[0]);
    } else if (key == "signpost") signpost(t, "board");
    else if (key == "signpost-arrow") signpost(t, "arrow");
    else if (key == "noticeboard") noticeboard(t);
    else if (key == "gravestone") gravestone(t);
    else if (key.rfind("roof-red:", 0) == 0 || key.rfind("roof-slate:", 0) == 0) {
        // Character 5 is the first letter after "roof-", enough to tell the two apart here, as one
        // of the prefixes has already matched. The prefixes are 9 and 11 characters long.
        bool red = key[5] == 'r';
        // The number must be there: std::stoi throws when the text after the colon does not start
        // with one.
        int part = std::stoi(key.substr(red ? 9 : 11));
        // Parts 0 to 8 go row by row: 5 is row 1, column 2, the slope's east verge.
        roof(t, part / 3, part % 3, red ? mat::roofred : mat::roofslate);
    } else if (key == "roof-red-chimney") chimney(t, mat::roofred);
    else if (key == "roof-slate-chimney") chimney(t, mat::roofslate);
    else if (key == "roof-red-dormer") dormer(t, mat::roofred);
    else if (key == "roof-slate-dormer") dormer(t, mat::roofslate);
    else if (key == "panelwall") panelwall(t, false, false);
    else if (key == "panelwall-window") panelwall(t, true, false);
    else if (key == "panelwall-upper") panelwall(t, false, true);
    else if (key == "panelwall-upper-window") panelwall(t, true, true);
    else if (key == "table") table(t);
    else if (key == "bed-head") bed(t, true);
    else if (key == "bed-foot") bed(t, false);
    else if (key == "bookshelf") bookshelf(t);
    else if (key == "fireplace") fireplace(t);
    else if (key == "jars") jars(t);
    else if (key == "rug") rug(t);
    else if (key == "stool") stool(t);
    else if (key == "lamp-head") lamp(t, true);
    else if (key == "lamp-foot") lamp(t, false);
    else if (key == "arch") arch(t);
    else if (key.rfind("archway:", 0) == 0) {
        // For a key that ends at the colon, key[8] is the string's closing null character, which
        // gives a negative part and is turned down below. The length test refuses longer suffixes
        // such as "12".
        int part = key[8] - '0';
        if (key.size() != 9 || part < 0 || part > 5) return false;
        archway(t, part);
    }
    else if (key.rfind("walltop:", 0) == 0) walltop(t, key.substr(8));
    else if (key == "dark") t.fill(rgb(6, 4, 8));
    else if (key.rfind("shrinegate:", 0) == 0) {
        int part = key[11] - '0';
        if (key.size() != 12 || part < 0 || part > 5) return false;
        // The gate is painted whole and cut as in archway: part 2 is the upper right tile, from
        // (64, 0).
        t = closedgate().crop((part % 3) * T, (part / 3) * T, T, T);
    } else if (key.rfind("gateway:", 0) == 0 && gatepart(key, "gateway:") >= 0) gateway(t, gatepart(key, "gateway:"));
    else if (key.rfind("lintel:", 0) == 0 && gatepart(key, "lintel:") >= 0) lintelover(t, gatepart(key, "lintel:"));
    else return false;
    return true;
}
