/*
 * Checks the picture list, the sound table and the composed frame. The list tests work on
 * imageclass alone, and the sound test loads small generated WAV files from a temporary folder.
 * The Frame tests set global switches such as raining or fadeon, call composeframe and read single
 * pixels from the back buffer, where the colour tells which layer ended up on top.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "graphicsfixture.h"
#include "map/mapclass.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace {

struct placed
{
    int x, y, picture;
};

void expectlist(const imageclass& images, std::initializer_list<placed> expected)
{
    // The count is checked first because the loop indexes by the expected entries; on a mismatch
    // this returns from the helper only, and the calling test goes on.
    ASSERT_EQ(images.imagecount, (int)expected.size());
    int i = 0;
    for (const placed& p : expected) {
        EXPECT_EQ(images.images[i].x, p.x) << i;
        EXPECT_EQ(images.images[i].y, p.y) << i;
        EXPECT_EQ(images.images[i].picture, p.picture) << i;
        EXPECT_TRUE(images.images[i].active) << i;
        i++;
    }
}

TEST(Pictures, StartEmptyAndFillInOrder)
{
    imageclass images;
    EXPECT_EQ(images.imagecount, 0);
    for (const imclass& image : images.images) {
        EXPECT_EQ(image.x, 0);
        EXPECT_EQ(image.picture, 0);
        EXPECT_FALSE(image.active);
    }
    images.create(10, 20, 3);
    images.create(-5, 7, 3);   // the same picture again: both stay
    expectlist(images, {{10, 20, 3}, {-5, 7, 3}});
}

TEST(Pictures, DestroyRemovesAllAndTheNextCreateFillsEntryZero)
{
    imageclass images;
    // Destroying an empty list is allowed and leaves the count at zero.
    images.destroy();
    EXPECT_EQ(images.imagecount, 0);
    images.create(1, 2, 0);
    images.create(3, 4, 1);
    images.destroy();
    EXPECT_EQ(images.imagecount, 0);
    images.create(5, 6, 2);
    expectlist(images, {{5, 6, 2}});
}

TEST(Pictures, AnEleventhPictureIsNotShown)
{
    imageclass images;
    for (int i = 0; i < 10; i++)
        images.create(i, i, i % 4);
    // The list holds ten entries; a further create is ignored and neither grows the count nor
    // overwrites entry 9.
    images.create(99, 99, 1);
    ASSERT_EQ(images.imagecount, 10);
    EXPECT_EQ(images.images[9].x, 9);
}

// A tiny WAV file: 8-bit mono PCM with the given number of samples.
void writewav(const std::string& path, int length)
{
    // Gives the lowest byte first, as WAV needs: 22050 is hex 5622 and becomes the bytes 22 56 00
    // 00.
    auto le = [](unsigned v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; i++)
            s += (char)((v >> (8 * i)) & 0xff);
        return s;
    };
    // The first size counts all bytes after itself: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. One byte per sample makes the byte rate equal to
    // the sample rate, and hex 80 is silence in unsigned 8-bit sound.
    std::string wav = "RIFF" + le(36 + length, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
                      le(22050, 4) + le(1, 2) + le(8, 2) + "data" + le(length, 4) + std::string(length, '\x80');
    writefile(path, wav);
}

TEST(Sounds, SixSamplesInTheirOrderAndAMissingOneStaysEmpty)
{
    // The order must match the sample table of soundclass, since the checks below go by index.
    const char* const files[6] = {"rain", "open", "lit", "hit", "kill", "sword"};
    std::string dir = tempdir();
    std::filesystem::create_directory(dir + "/sound");
    for (int i = 0; i < 6; i++)
        if (i != 4)
            writewav(dir + "/sound/" + files[i] + ".wav", 100 + i);
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The constructor loads from the sound folder under the working directory, hence the change of
    // directory around it. Once it returns, the samples are in memory and the folder can go.
    std::unique_ptr<soundclass> sounds(new soundclass());
    ASSERT_EQ(chdir(here), 0);
    std::filesystem::remove_all(dir);

    for (int i = 0; i < 6; i++) {
        if (i == 4) {
            EXPECT_EQ(sounds->samples[i], nullptr);
            continue;
        }
        ASSERT_NE(sounds->samples[i], nullptr) << files[i];
        EXPECT_EQ(sounds->samples[i]->len, 100u + i) << files[i];
    }
    // No sound driver here: plays go nowhere; an index outside the table or an empty slot does nothing.
    for (int i : {-1, 0, 4, 5, 6, 1000})
        sounds->play(i);
    // The test frees the samples itself, so the destructor of soundclass must not free them again.
    for (SAMPLE* s : sounds->samples)
        if (s)
            destroy_sample(s);
}

// The frame on the back buffer, in its order: map, rain, flash, pictures, ..., fade.
class Frame : public ::testing::Test
{
protected:
    graphicsclass& g = testgraphics();
    std::unique_ptr<mapclass> map;
    std::unique_ptr<textboxclass> textboxes;
    imageclass images;

    // The globals are reset before the map and text boxes are built. At 32 pixels a tile, 25 by 25
    // tiles cover 800 by 800 pixels, more than the 640 by 480 screen, so map shows wherever
    // nothing lies over it.
    void SetUp() override
    {
        resetgame();
        map.reset(new mapclass());
        textboxes.reset(new textboxclass());
        map->mapwidth = 25;
        map->mapheight = 25;
        for (int x = 0; x < 25; x++)
            for (int y = 0; y < 25; y++) {
                map->setnormal(x, y, 2);
                map->settop(x, y, -1);
            }
        images.create(300, 200, 1);
        images.create(310, 200, 0);
    }
    // The tests switch on globals such as raining and gametype, which would otherwise carry over
    // into the next test.
    void TearDown() override { resetgame(); }

    int at(int x, int y) { return getpixel(g.buffer, x, y); }
    void compose() { composeframe(g, images, *textboxes, *map); }
};

TEST_F(Frame, PicturesOverTheMapLaterOverEarlier)
{
    compose();
    EXPECT_EQ(at(400, 300), cellcolour(tilesheet, 2));
    // x 305 lies left of picture 0, which starts at 310, so picture 1 shows; at 315 the later
    // picture 0 shows.
    EXPECT_EQ(at(305, 205), cellcolour(cutsheet, 1));
    EXPECT_EQ(at(315, 205), cellcolour(cutsheet, 0));
}

TEST_F(Frame, RainAndFlashLieUnderThePictures)
{
    raining = true;
    compose();
    int rain = at(400, 300);
    // Only a difference from the plain tile is asked for, not an exact rain colour.
    EXPECT_NE(rain, cellcolour(tilesheet, 2));
    EXPECT_EQ(at(305, 205), cellcolour(cutsheet, 1));

    // Rain stays on, so the white pixel also shows that the flash is drawn over the rain.
    lightning = true;
    compose();
    EXPECT_EQ(at(400, 300), makecol(255, 255, 255));
    EXPECT_EQ(at(305, 205), cellcolour(cutsheet, 1));
}

TEST_F(Frame, FadeCoversEverything)
{
    fadeon = true;
    fadelevel = 255;
    compose();
    EXPECT_EQ(at(400, 300), 0);
    EXPECT_EQ(at(305, 205), 0);
}

// A script may place a picture at any int: one that lies off the screen
// draws nothing, however far; one over an edge draws what lies on the screen.
TEST_F(Frame, PicturesOffTheScreenDrawNothingAndOverAnEdgeTheirVisiblePart)
{
    compose();
    std::vector<int> before;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            before.push_back(at(x, y));
    // The same two pictures are placed again, and the eight far ones bring the list to exactly
    // ten. One more would be dropped by create and go untested.
    images.destroy();
    images.create(300, 200, 1);
    images.create(310, 200, 0);
    // These positions sit where int arithmetic would overflow: INT_MAX plus any picture width
    // wraps, and -2147483009 is INT_MIN + 639, so taking 640 from it wraps as well. (640, 0) is
    // the first column right of the screen.
    const int far[][2] = {{-2147483600, 10}, {10, -2147483300}, {INT_MIN, 0},      {INT_MIN, INT_MIN},
                          {INT_MAX, INT_MAX}, {0, INT_MAX},     {-2147483009, -2147483169}, {640, 0}};
    for (const auto& p : far)
        images.create(p[0], p[1], 3);
    compose();
    int changed = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            changed += at(x, y) != before[y * 640 + x];
    // The earlier frame was stored row by row, so pixel (x, y) is entry y * 640 + x; not one may
    // differ.
    EXPECT_EQ(changed, 0);

    images.destroy();
    images.create(-10, -5, 3);
    images.create(630, 475, 2);
    compose();
    EXPECT_EQ(at(0, 0), cellcolour(cutsheet, 3));
    // Placed at (-10, -5), screen pixel (12, 4) is column 22, row 9 of the picture, its last one.
    // The next column and the next row show the map again.
    EXPECT_EQ(at(12, 4), cellcolour(cutsheet, 3));
    EXPECT_EQ(at(13, 4), cellcolour(tilesheet, 2));
    EXPECT_EQ(at(0, 5), cellcolour(tilesheet, 2));
    // Of the picture at (630, 475) only 10 columns and 5 rows fit on the screen.
    EXPECT_EQ(at(639, 479), cellcolour(cutsheet, 2));
    EXPECT_EQ(at(629, 479), cellcolour(tilesheet, 2));
}

TEST_F(Frame, MenuModeDrawsNoMapWeatherOrPictures)
{
    gametype = menumode;
    raining = true;
    lightning = true;
    compose();
    EXPECT_EQ(at(400, 300), 0);
    EXPECT_EQ(at(305, 205), 0);
    // Menu mode skips drawing the pictures but leaves them in the list.
    EXPECT_EQ(images.imagecount, 2);
}

}
