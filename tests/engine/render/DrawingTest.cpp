/*
 * Draws small scenes and reads back the captured pixels, the draw lists and the state of the
 * textures. One group of tests covers how pictures are placed, sliced, clipped and fitted to the
 * window; the other follows an image from its file through decoding and upload to its release.
 * Those that wait for uploads alternate director().step() and draw(), under a limit of ten
 * seconds. The base fixture's folder holds the sheet and the index that the constructor writes,
 * and some tests replace them.
 */
#include "engine/render/Effects.h"
#include "engine/render/Texture.h"
#include "tests/engine/EngineTest.h"

#include <atomic>
#include <chrono>
#include <span>
#include <thread>

namespace velmora::test {
namespace {

using testing::HasSubstr;

constexpr Color Blue{0, 0, 255};

class DrawingTest : public EngineTest {
protected:
    /// A sheet of density 2 with "framed.png", green in a red border of 4 pixels, and "half.png", blue and trimmed to
    /// the right half of its full size.
    DrawingTest() {
        Bitmap sheet(64, 32);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // The smallest distance to an edge decides: below 4 pixels it is border. At
                // density 2 that border is 2 units wide.
                sheet.at(x, y) = std::min({x, y, 19 - x, 19 - y}) < 4 ? color::Red : color::Green;
                sheet.at(30 + x, y) = Blue;
            }
        }
        writeImage("art/sheet.png", sheet);
        // The slice of 6 pixels cuts inside the green, so the corners keep the whole red border
        // and the stretched middle is plain green. For "half.png" the 20 blue pixels sit at offset
        // 20 of a picture 40 wide.
        writeFile("art/sheet.plist", R"(<Sheet density="2">
            <Frame name="framed.png" rect="0,0,20,20" slice="6,6,6,6"/>
            <Frame name="half.png" rect="30,0,20,20" source="40,20" offset="20,0"/></Sheet>)");
        writeFile("frames.index", "framed.png\tart/sheet.plist\nhalf.png\tart/sheet.plist\n");
    }

    // Stretches the picture's full, untrimmed size to 100x100, so "half.png" fills just the right
    // 50 units of its square.
    static Sprite& square(Node& parent, std::string_view image, Vec2 corner) {
        auto& sprite = parent.add<Sprite>(image);
        sprite.setAnchor(anchor::BottomLeft);
        sprite.setPosition(corner);
        sprite.stretch({100, 100});
        return sprite;
    }
};

TEST_F(DrawingTest, DrawsSlicesTrimsEffectsAndClips) {
    square(scene(), "#framed.png", {0, 0});
    square(scene(), "half.png", {100, 0}).setFlipped(true);
    square(scene(), "framed.png", {200, 0}).setGray(true);
    square(scene(), "framed.png", {300, 0}).setMask("half.png");
    square(square(scene(), "framed.png", {400, 0}), "half.png", {}).setBlend(Blend::Add);
    auto& round = scene().add<Panel>(Size{100, 100});
    round.setPosition({500, 0});
    round.setClipping(Node::Clipping::Circle);
    round.setOpacity(128);
    round.add<Panel>(Size{200, 200}, color::White);

    const Bitmap frame = director().capture();
    // Each square is tested on both sides of what its effect changes. Flipped, "half.png" is blue
    // at 125 and empty at 175; as a mask it hides 325 and lets 375 show; added to green it gives
    // cyan at 475. In the circle around (550, 50), (505, 5) is outside and (550, 5) inside, where
    // white at opacity 128 over black is 128 grey. The white child is 200 wide, but at 650 it is
    // clipped away.
    const std::pair<Vec2, Color> expected[] = {
        {{1, 50}, color::Red},     {{5, 50}, color::Green},     {{125, 50}, Blue},         {{175, 50}, color::Black},
        {{250, 50}, {80, 80, 80}}, {{325, 50}, color::Black},   {{375, 50}, color::Green}, {{475, 50}, {0, 255, 255}},
        {{505, 5}, color::Black},  {{550, 5}, {128, 128, 128}}, {{650, 50}, color::Black}};
    for (const auto& [point, color] : expected) {
        // Bitmap rows run downwards while the scene's y runs upwards, hence the flip.
        const Color seen = frame.at(int(point.x), frame.height - 1 - int(point.y));
        // The three channel differences together may come to 6, which allows for rounding in
        // blends.
        EXPECT_LE(std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b), 6)
            << "at " << point.x << ',' << point.y;
    }
}

TEST_F(DrawingTest, LargePicturesMirroredOrTiltedDrawWholeOnTheSoftwareRenderer) {
    // Left half red, right half blue, and larger than the window.
    Bitmap picture(1440, 1080, color::Red);
    for (int y = 0; y < picture.height; ++y)
        for (int x = picture.width / 2; x < picture.width; ++x)
            picture.at(x, y) = Blue;
    writeImage("art/wide.png", picture);
    // The software renderer is the one that cannot fill such triangles whole; the others draw the same.
    const char* const before = getenv("SDL_RENDER_DRIVER");
    // A copy, since the pointer from getenv may not outlive the setenv that follows.
    const std::string kept = before ? before : "";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto& mirrored = square(scene(), "art/wide.png", {-200, -100});
    mirrored.stretch({960, 720});
    mirrored.setFlipped(true);
    // Turned a twelfth round about its bottom left corner, on top of the mirrored one.
    auto& tilted = square(scene(), "art/wide.png", {100, 300});
    tilted.stretch({500, 300});
    tilted.setRotation(30);
    const Bitmap frame = director().capture();
    before ? setenv("SDL_RENDER_DRIVER", kept.c_str(), 1) : unsetenv("SDL_RENDER_DRIVER");

    const auto at = [&](int x, int y) { return frame.at(x, frame.height - 1 - y); };
    // The mirrored one spans -200 to 760: blue on its left half, red on its right.
    EXPECT_EQ(at(100, 100), Blue);
    EXPECT_EQ(at(700, 20), color::Red);
    // The tilted one: red a hundred along its bottom and a hundred up, blue four hundred along.
    EXPECT_EQ(at(237, 337), color::Red);
    EXPECT_EQ(at(496, 187), Blue);
}

TEST_F(DrawingTest, NineSlicesAtAScaleBetweenWholePixelsMeetWithoutSeamsOnTheSoftwareRenderer) {
    // A white nine-slice between red neighbours in a sheet whose width is not a power of two, so that the neighbours'
    // edges fall between texels. Stretched to sizes that end between pixels, at window sizes whose scale is not whole,
    // it must stay white inside: a darker or lighter row or column is a seam.
    Bitmap sheet(77, 40, color::Red);
    // The white covers exactly the frame's rect, so a sample that strays one texel outside brings
    // in red.
    for (int y = 3; y < 33; ++y)
        for (int x = 13; x < 43; ++x)
            sheet.at(x, y) = color::White;
    writeImage("art/plain.png", sheet);
    writeFile("art/plain.plist", R"(<Sheet density="1">
        <Frame name="plain.png" rect="13,3,30,30" slice="7,7,7,7"/></Sheet>)");
    writeFile("frames.index", "plain.png\tart/plain.plist\n");
    const char* const before = getenv("SDL_RENDER_DRIVER");
    const std::string kept = before ? before : "";
    // The software renderer is the one that cut the slices' edges apart; the others draw them as they meet.
    for (const char* driver : {"software"}) {
        setenv("SDL_RENDER_DRIVER", driver, 1);
        for (const PixelSize pixels : {PixelSize{1280, 720}, PixelSize{1024, 768}, PixelSize{1366, 768}}) {
            director().setFrameSize(pixels);
            // Clears the panels of the last window size, which would otherwise stay beneath the
            // new ones.
            scene().removeChildren();
            std::vector<Rect> panels;
            for (int i = 0; i < 6; ++i) {
                // Panels step by 151.37 and the widest is 140.2, so none overlap; the last ends at
                // 907.35, within the 960 units that the narrowest of these views shows.
                const Rect area{{10.3f + 151.37f * float(i), 20.6f + 13.1f * float(i)},
                                {93.7f + 9.3f * float(i), 57.45f + 21.7f * float(i)}};
                auto& sprite = scene().add<Sprite>("plain.png");
                sprite.setAnchor(anchor::BottomLeft);
                sprite.setPosition(area.origin);
                sprite.stretch(area.size);
                panels.push_back(area);
            }
            const Bitmap frame = director().capture();
            const float scale = float(pixels.height) / director().visibleSize().height;
            // The window area's origin is zero or negative, so this is the width of the bars in
            // pixels, from the window's corner to the field's.
            const Vec2 offset = director().windowArea().origin * -scale;
            for (const Rect& area : panels) {
                // Two pixels in from each side, all of it must be white.
                const int left = int(std::ceil(offset.x + area.left() * scale)) + 2;
                const int right = int(std::floor(offset.x + area.right() * scale)) - 2;
                // Rows count from the top, so the panel's top edge gives the smaller row. At
                // 1280x720 the scale is 1.333, and the first panel, from 10.3 to 104 across and
                // 20.6 to 78.05 up, is read in columns 16 to 136 and rows 618 to 690.
                const int top = frame.height - int(std::floor(offset.y + area.top() * scale)) + 2;
                const int bottom = frame.height - int(std::ceil(offset.y + area.bottom() * scale)) - 2;
                // Counts the pixels that are not white, and describes only the first of a panel,
                // so that a whole seam does not flood the output.
                int seams = 0;
                for (int y = top; y <= bottom; ++y)
                    for (int x = left; x <= right; ++x)
                        if (frame.at(x, y) != color::White && ++seams == 1)
                            ADD_FAILURE() << driver << " at " << pixels.width << "x" << pixels.height << ": "
                                          << int(frame.at(x, y).r) << "," << int(frame.at(x, y).g) << ","
                                          << int(frame.at(x, y).b) << " at " << x << "," << y;
                EXPECT_EQ(seams, 0) << driver << " at " << pixels.width << "x" << pixels.height << " in " << area.left()
                                    << "," << area.bottom();
            }
        }
    }
    before ? setenv("SDL_RENDER_DRIVER", kept.c_str(), 1) : unsetenv("SDL_RENDER_DRIVER");
}

TEST_F(DrawingTest, BatchesNeighboursAndCullsWhatIsOffScreen) {
    // The squares at 2000 and -500 lie wholly outside the view. The two that remain share a
    // texture and give one batch of two quads, 8 vertices.
    for (const int x : {0, 100, 2000, -500})
        square(scene(), "half.png", {x, 0});
    const DrawList& list = director().collect();
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.vertices().size(), 8u);
}

TEST_F(DrawingTest, PreloadsCompleteOnAFrameAndPurgingSparesPinnedAndShownImages) {
    int completed = 0;
    for (const char* file : {"art/pinned.png", "art/shown.png", "art/idle.png"}) {
        writeImage(file, {4, 4, Blue});
        images().preload(file, scene(), [&] { ++completed; });
    }
    // A preload does not call back from within preload() itself, but on a later frame.
    EXPECT_EQ(completed, 0);
    while (images().busy())
        director().step();
    EXPECT_EQ(completed, 3);

    images().pin("art/pinned.png");
    // This one is in the scene but has not been drawn, so being held by a sprite there is enough
    // to spare it.
    square(scene(), "art/shown.png", {});
    images().purge();
    director().step();
    EXPECT_TRUE(images().frame("art/pinned.png").texture->loaded());
    EXPECT_TRUE(images().frame("art/shown.png").texture->loaded());
    EXPECT_FALSE(images().frame("art/idle.png").texture->loaded());
}

TEST_F(DrawingTest, PurgingKeepsTheImagesShownLastWithinItsAllowance) {
    const std::string files[] = {"art/first.png", "art/second.png", "art/third.png", "art/never.png"};
    for (const auto& file : files)
        writeImage(file, {4, 4, Blue});
    // Room for two of the four pictures, which are all of the same size.
    images().setKeptBytes(2 * images().frame(files[0]).texture->bytes());
    for (const auto& file : std::span(files).first(3)) {
        Sprite& shown = square(scene(), file, {});
        // The draw is what makes the picture count as shown; the sprite is then removed, so that
        // afterwards it is just the order of showing that speaks for keeping it.
        director().draw();
        shown.remove();
    }
    images().preload(files[3], scene(), {});
    while (images().busy())
        director().step();

    images().purge();
    director().step();
    std::vector<bool> kept;
    for (const auto& file : files)
        kept.push_back(images().frame(file).texture->loaded());
    // The allowance goes to the two shown last. "never" was loaded after them all but not shown,
    // so it goes, and so does "first".
    EXPECT_THAT(kept, testing::ElementsAre(false, true, true, false));

    // The Texture object outlives its pixels, so this reference still answers after forget().
    const Texture& third = *images().frame(files[2]).texture;
    images().forget();
    director().step();
    EXPECT_FALSE(third.loaded()) << "files that may have changed are read anew";
}

TEST_F(DrawingTest, APreparationPutsItsPicturesUpOverSeveralFramesBeforeItCompletes) {
    // More than a frame's share, which goes up in parts; a frame of a sheet in grey; a picture that a node shows.
    writeImage("art/large.png", {1500, 1000, Blue});
    writeImage("art/small.png", {4, 4, Blue});
    const auto screen = make<Node>();
    square(*screen, "art/small.png", {});
    const std::vector<std::string> named{"art/large.png", Images::grayOf("#framed.png")};
    Texture& large = *images().frame("art/large.png").texture;
    const Texture* pictures[] = {&large, images().gray(images().frame("framed.png")).texture,
                                 images().frame("art/small.png").texture};

    int completed = 0;
    bool partly = false;
    // A frame is drawn first because prepare() waits only where frames are being drawn, as the end
    // of this test shows.
    director().draw();
    director().step();
    ASSERT_TRUE(director().prepare(*screen, named, scene(), [&] { ++completed; }));
    // Nothing waited for is freed meanwhile, not even when it is released by name.
    images().release("art/large.png");
    // Neither the release nor the purge may take a picture that the preparation waits for, or it
    // would never complete.
    images().purge();
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (; completed == 0 && std::chrono::steady_clock::now() < patience;) {
        director().step();
        director().draw();
        // Catches the state between frames in which the upload exists but does not yet hold the
        // whole picture.
        partly |= large.upload && !large.uploaded();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(partly) << "a large picture goes up in parts";
    for (const Texture* picture : pictures)
        EXPECT_TRUE(picture->uploaded());
    // False means that there was nothing to wait for, and the callback is then not called: the
    // count is still 1 at the end.
    EXPECT_FALSE(director().prepare(*screen, named, scene(), [&] { ++completed; })) << "all there already";

    // Nothing is waited for where no frames are drawn, or where nothing decodes ahead.
    writeImage("art/other.png", {4, 4, Blue});
    const std::vector<std::string> other{"art/other.png"};
    // Two ticks without a draw are enough for the director to take it that no frames are drawn.
    director().advance(2 * Director::TickSeconds);
    EXPECT_FALSE(director().prepare(*screen, other, scene(), [&] { ++completed; }));
    director().draw();
    director().step();
    images().setDecodesAhead(false);
    EXPECT_FALSE(director().prepare(*screen, other, scene(), [&] { ++completed; }));
    director().step();
    EXPECT_EQ(completed, 1);
}

TEST_F(DrawingTest, MakingALargePictureOnTheGraphicsSideTakesAFrameOfItsOwn) {
    // Pictures larger than a frame's share, one also in grey: making each there costs as much as its rows.
    writeImage("art/first.png", {1500, 1000, Blue});
    writeImage("art/second.png", {1500, 1000, Blue});
    const std::vector<std::string> named{"art/first.png", Images::grayOf("art/second.png")};
    const Texture* large[] = {images().frame("art/first.png").texture, images().frame("art/second.png").texture,
                              images().gray(images().frame("art/second.png")).texture};
    const auto count = [&](auto holds) { return std::ranges::count_if(large, holds); };
    // A texture counts as made once it has an upload, and as done once uploaded() holds; the loop
    // below compares both counts across a frame.
    const auto made = [](const Texture* texture) { return texture->upload != nullptr; };

    int completed = 0;
    director().draw();
    director().step();
    // The empty node shows nothing, so the names alone say what to prepare.
    ASSERT_TRUE(director().prepare(*make<Node>(), named, scene(), [&] { ++completed; }));
    // Both files must be decoded before the first frame. Otherwise the pace of the threads could
    // spread the pictures over several frames, and the test would prove nothing.
    while (large[0]->decoding() || large[1]->decoding())
        std::this_thread::yield();
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 1; completed == 0 && std::chrono::steady_clock::now() < patience; ++frame) {
        const auto madeBefore = count(made), doneBefore = count(&Texture::uploaded);
        director().step();
        director().draw();
        // Frames that only carry rows are passed over. One that makes a picture must make just
        // that one, and must not also finish the upload of another.
        if (count(made) == madeBefore) continue;
        EXPECT_EQ(count(made), madeBefore + 1) << "frame " << frame << " made two";
        EXPECT_EQ(count(&Texture::uploaded), doneBefore) << "frame " << frame << " made one after the rows of another";
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(DrawingTest, PicturesJustOutsideTheViewGoUpAheadAndFarOnesDoNot) {
    // More than a frame's share of a large picture beside the window; a picture far off; one inside, under a clip.
    writeImage("art/beside.png", {1500, 1000, Blue});
    writeImage("art/far.png", {4, 4, Blue});
    writeImage("art/clipped.png", {4, 4, Blue});
    const Rect view = scene().localBounds();
    square(scene(), "art/beside.png", {view.right() + 50, 0});
    square(scene(), "art/far.png", {view.right() * 3, 0});
    auto& clip = scene().add<Panel>(Size{100, 100});
    clip.setClipping(Node::Clipping::Rectangle);
    // It starts at 150, past the clip's width of 100 but inside the window: hidden by a clip, it
    // still counts as near.
    square(clip, "art/clipped.png", {150, 0});
    const Texture& beside = *images().frame("art/beside.png").texture;

    // The list holds what lies close to the view without being seen; the picture at three times
    // the view's right edge is too far.
    EXPECT_THAT(director().collect().nearTextures(),
                testing::UnorderedElementsAre(&beside, images().frame("art/clipped.png").texture));
    bool partly = false;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!beside.uploaded() && std::chrono::steady_clock::now() < patience) {
        director().step();
        director().draw();
        partly |= beside.upload && !beside.uploaded();
    }
    EXPECT_TRUE(beside.uploaded());
    EXPECT_TRUE(partly) << "a frame carries only a share of it";
    // Frame 0 means not shown yet: going up ahead must not count as showing, which would sway what
    // purge() keeps.
    EXPECT_EQ(beside.shownOnFrame, 0u) << "it was never on the screen";
    EXPECT_TRUE(images().frame("art/clipped.png").texture->uploaded());
    EXPECT_FALSE(images().frame("art/far.png").texture->loaded());

    // Where nothing decodes ahead, nothing goes up ahead.
    images().setDecodesAhead(false);
    writeImage("art/later.png", {4, 4, Blue});
    // 100 wide from -160, so it ends at -60, beside the window as the first picture was.
    square(scene(), "art/later.png", {-160, 0});
    for (int frame = 0; frame < 3; ++frame) {
        director().step();
        director().draw();
    }
    EXPECT_FALSE(images().frame("art/later.png").texture->loaded());
}

TEST_F(DrawingTest, PixelsDecodedAheadAreWaitedForAndNotDecodedAgain) {
    // Atomic, since the decoder may run on another thread.
    std::atomic<int> decodes = 0;
    Texture texture(2, 2, [&] {
        ++decodes;
        return Bitmap(2, 2, Blue);
    });
    texture.decodeAhead();
    // The second request joins the decode under way; takePixels() then waits for it, and the count
    // stays at 1.
    texture.decodeAhead();
    EXPECT_EQ(texture.takePixels().at(1, 1), Blue);
    EXPECT_EQ(decodes, 1);

    // The pixels were handed over, so this request decodes afresh. Once settle() has taken them
    // in, the next request finds them there, and the count stops at 2.
    texture.decodeAhead();
    while (texture.decoding())
        std::this_thread::yield();
    texture.settle();
    EXPECT_TRUE(texture.loaded());
    texture.decodeAhead();
    EXPECT_EQ(texture.takePixels().at(0, 0), Blue);
    EXPECT_EQ(decodes, 2);
}

TEST_F(DrawingTest, ATwinIsMadeFromItsOriginsPixelsWhicheverIsDrawnFirst) {
    Bitmap file(2, 1, Blue);
    file.at(1, 0) = {200, 100, 50, 128};
    const Bitmap expected = grayed(file);
    for (const bool twinFirst : {false, true}) {
        // A count for each order: whichever of the two is taken first, one decode must serve both.
        std::atomic<int> decodes = 0;
        Texture origin(2, 1, [&] {
            ++decodes;
            return file;
        });
        Texture twin(origin, grayed);
        origin.decodeAhead();
        twin.decodeAhead();
        Bitmap originPixels, twinPixels;
        if (!twinFirst) originPixels = origin.takePixels();
        twinPixels = twin.takePixels();
        twin.upload = std::make_unique<Texture::Upload>(); // as the window does
        if (twinFirst) originPixels = origin.takePixels();
        EXPECT_EQ(originPixels.pixels, file.pixels) << twinFirst;
        EXPECT_EQ(twinPixels.pixels, expected.pixels) << twinFirst;
        EXPECT_EQ(decodes, 1) << twinFirst;

        // With the origin's pixels gone to the screen, the twin decodes the file again.
        twin.release();
        // Nothing is left to copy from, so the count goes from 1 to 2.
        EXPECT_EQ(twin.takePixels().pixels, expected.pixels) << twinFirst;
        EXPECT_EQ(decodes, 2) << twinFirst;
    }
}

TEST_F(DrawingTest, ATwinKnownBeforeItsOriginDecodesIsMadeOnTheOriginsThreadWithItsFault) {
    const Bitmap file(2, 1, {200, 100, 50, 128});
    std::atomic<int> decodes = 0;
    Texture origin(2, 1, [&] {
        ++decodes;
        return file;
    });
    // Both twins are tied to their origins before the decoding starts, so the thread that decodes
    // an origin can make its twin as well.
    Texture twin(origin, grayed);
    // The error is thrown while decoding ahead; it must be kept and come out of the twin's
    // settle() on the calling thread, with the broken file's name.
    Texture broken(1, 1, []() -> Bitmap { throw Error("art/broken.png is broken"); });
    Texture brokenTwin(broken, grayed);
    origin.decodeAhead();
    broken.decodeAhead();
    // The twins are polled too: no frame runs here that could finish them.
    while (origin.decoding() || twin.decoding() || brokenTwin.decoding())
        std::this_thread::yield();
    twin.settle();
    EXPECT_TRUE(twin.loaded()) << "no frame took the origin's pixels to copy them";
    EXPECT_EQ(twin.takePixels().pixels, grayed(file).pixels);
    EXPECT_EQ(origin.takePixels().pixels, file.pixels);
    EXPECT_EQ(decodes, 1);
    EXPECT_THAT([&] { brokenTwin.settle(); }, testing::ThrowsMessage<Error>(HasSubstr("art/broken.png is broken")));
}

TEST_F(DrawingTest, AnEditionsTwinSheetTakesTheNamesOfItsFramesAndALetteredPictureIsNotedWhenShown) {
    writeImage("art/sheet_tw.png", {20, 20, Blue});
    writeFile("art/sheet_tw.plist", R"(<Sheet density="2"><Frame name="framed.png" rect="0,0,20,20"/></Sheet>)");
    writeFile("twins.index", "framed.png\tart/sheet_tw.plist\n");
    writeImage("art/words.png", {4, 4, Blue});
    writeImage("art/plain.png", {4, 4, Blue});
    writeFile("lettered.index", "art/words.png\n");
    // Shows the frame alone as a 100x100 square and reads the point (50, 50), which is row height
    // - 51 from the top. The holder is removed again, so that the next picture does not draw over
    // this one.
    const auto colourOf = [](std::string_view frame) {
        Node& holder = scene().add<Node>();
        square(holder, frame, {0, 0});
        const Bitmap shown = director().capture();
        holder.remove();
        return shown.at(50, shown.height - 51);
    };
    EXPECT_EQ(colourOf("#framed.png"), color::Green);
    // Shown before useTwins() has named the lettered pictures, so this showing must not be noted.
    colourOf("art/words.png");
    images().useTwins("twins.index", "lettered.index");
    for (const bool twinFirst : {false, true}) {
        SCOPED_TRACE(twinFirst ? "the twin's sheet loaded first" : "the shared sheet loaded first");
        // Drops the loaded sheets, so that each round begins with its own order of loading.
        images().forget();
        if (twinFirst) images().loadSheet("art/sheet_tw.plist");
        // A frame that only the shared sheet holds brings that sheet in.
        colourOf("#half.png");
        // Both sheets are loaded by now and both hold a "framed.png": the twin's blue must win in
        // either order, with the # and without.
        EXPECT_EQ(colourOf("#framed.png"), Blue);
        EXPECT_EQ(colourOf("framed.png"), Blue);
    }
    // Before the index, the picture was no lettered one.
    EXPECT_THAT(images().takeUntwinned(), testing::IsEmpty());
    colourOf("art/plain.png");
    colourOf("art/words.png");
    colourOf("art/words.png");
    // The plain picture is not in the lettered index, and the lettered one is noted once for two
    // showings. Taking the list empties it.
    EXPECT_THAT(images().takeUntwinned(), testing::ElementsAre("art/words.png"));
    EXPECT_THAT(images().takeUntwinned(), testing::IsEmpty());
}

TEST_F(DrawingTest, BrokenImagesAndSheetsAreNamed) {
    writeFile("art/text.png", "not a picture");
    EXPECT_THAT([] { images().frame("art/text.png"); }, testing::ThrowsMessage<Error>(HasSubstr("text.png")));

    // The sheet is 64 pixels wide and this rect reaches 80; the error is to name the sheet's
    // second line, where the frame stands.
    writeFile("art/sheet.plist", "<Sheet>\n<Frame name='half.png' rect='60,0,20,20'/></Sheet>");
    EXPECT_THAT([] { images().frame("half.png"); }, testing::ThrowsMessage<Error>(HasSubstr("art/sheet.plist:2")));

    // The first 50 bytes hold the whole PNG header, so the size can be read and the sprite made.
    // The fault comes out only when the pixels are decoded.
    writeFile("art/cut.png", files().read("art/sheet.png").substr(0, 50));
    square(scene(), "art/cut.png", {});
    director().draw();
    // Drawn again to show that the broken picture is reported once and not on each frame.
    director().draw();
    EXPECT_THAT(takeFailures(), testing::ElementsAre(HasSubstr("cut.png")));
}

TEST_F(DrawingTest, TheFieldFollowsTheWindowWithinItsBounds) {
    // A window narrower than the design grows the field's height, a wider one its width, and beyond the bounds black
    // bars take the rest.
    const std::pair<PixelSize, Size> cases[] = {
        {{1280, 720}, {960, 540}},  {{1280, 800}, {960, 600}},   {{800, 800}, {960, 720}},   {{1560, 720}, {1170, 540}},
        {{1500, 640}, {1266, 540}}, {{2560, 1080}, {1280, 540}}, {{3000, 1000}, {1280, 540}}};
    auto& field = scene().add<Panel>(Size{}, color::White);
    // 1280x800 keeps the width of 960 and shows 600 units of height; 800x800 would need 960 and
    // stops at 720. 1560x720 keeps 540 and widens to 1170, while 3000x1000 would need 1620 and
    // stops at 1280.
    for (const auto& [pixels, visible] : cases) {
        director().setFrameSize(pixels);
        EXPECT_EQ(director().visibleSize(), visible) << pixels.width << "x" << pixels.height;
        field.setSize(director().visibleSize());
        const Bitmap frame = director().capture();
        EXPECT_EQ(frame.height, pixels.height);
        // The field reaches both sides of the window unless the window is wider than the widest field.
        const bool filled = visible.width * float(pixels.height) / visible.height >= float(pixels.width) - 1;
        // At 3000x1000 the field takes about 2370 of the 3000 pixels, so both edge columns are
        // black. At 800x800 the bars are above and below, so the sides are still white.
        for (const int x : {0, frame.width - 1})
            EXPECT_EQ(frame.at(x, frame.height / 2) == color::White, filled) << pixels.width << "x" << pixels.height;
    }
}

TEST_F(DrawingTest, ANodeThatReachesTheWindowsEdgesDrawsIntoTheBarsAndOthersStayInTheField) {
    // Beside a field at its widest, and above and below one at its tallest, the bars show only what reaches the
    // window's edges, past the clip of a node above it and its own; a picture that merely overhangs the field stays cut
    // to it.
    const std::pair<PixelSize, Rect> cases[] = {{{1800, 720}, {{-35, 0}, {1350, 540}}},
                                                {{1920, 720}, {{-80, 0}, {1440, 540}}},
                                                {{800, 1000}, {{0, -240}, {960, 1200}}},
                                                {{1280, 720}, {{0, 0}, {960, 540}}}};
    // Reaches 10 units beyond the window on every side but is not let out of the field, so its red
    // must stop where the bars begin.
    auto& overhang = scene().add<Panel>(Size{}, color::Red);
    auto& clipper = scene().add<Node>();
    clipper.setClipping(Node::Clipping::Rectangle);
    auto& view = clipper.add<Node>();
    view.setClipping(Node::Clipping::Rectangle);
    view.setReachesWindowEdges(true);
    auto& field = view.add<Panel>(Size{}, color::White);
    // The window area is the window in field units. 1920x720 is 1440 units wide, 80 beyond the
    // field on each side; 800x1000 is 1200 high against a field of 720, which leaves 240 below and
    // above.
    for (const auto& [pixels, window] : cases) {
        const std::string named = std::to_string(pixels.width) + "x" + std::to_string(pixels.height);
        int resized = 0;
        // Ends with the round, so the connection cannot count the next window's change.
        Scope alive;
        director().resized.connect(alive, [&resized] { ++resized; });
        director().setFrameSize(pixels);
        const Rect area = director().windowArea();
        EXPECT_NEAR(area.left(), window.left(), 0.5) << named;
        EXPECT_NEAR(area.bottom(), window.bottom(), 0.5) << named;
        EXPECT_NEAR(area.size.width, window.size.width, 0.5) << named;
        EXPECT_NEAR(area.size.height, window.size.height, 0.5) << named;
        // Both clips are as large as the field alone, so white in the bars proves that the view
        // gets past its own clip and its parent's.
        clipper.setSize(director().visibleSize());
        view.setSize(director().visibleSize());
        overhang.setPosition(area.origin - Vec2{10, 10});
        overhang.setSize({area.size.width + 20, area.size.height + 20});
        field.setPosition(area.origin);
        field.setSize(area.size);
        Bitmap frame = director().capture();
        for (const auto& [x, y] : {std::pair{0, 0}, {frame.width - 1, frame.height - 1}, {0, frame.height / 2}})
            EXPECT_EQ(frame.at(x, y), color::White) << named << " at " << x << "," << y;
        // Without the white panel the bars must fall back to black and the field to the red
        // beneath it.
        field.setVisible(false);
        frame = director().capture();
        field.setVisible(true);
        const bool barred = area != Rect{{}, director().visibleSize()};
        EXPECT_EQ(frame.at(0, 0) == color::Black, barred) << named;
        EXPECT_EQ(frame.at(frame.width / 2, frame.height / 2), color::Red) << named;
        EXPECT_EQ(resized, 1) << named;
    }
    // The visible area stays at its widest between these two, but the bars grow: what fills them is told.
    int resized = 0;
    Scope alive;
    director().resized.connect(alive, [&resized] { ++resized; });
    director().setFrameSize({1800, 720});
    director().setFrameSize({1920, 720});
    // The same size again is no change and gives no signal, hence two and not three.
    director().setFrameSize({1920, 720});
    EXPECT_EQ(resized, 2);
}

TEST_F(DrawingTest, ALiveResizeBetweenWideWindowsRefitsTheField) {
    int resized = 0;
    Scope alive;
    director().resized.connect(alive, [&resized] { ++resized; });
    director().setFrameSize({1560, 720});
    director().setFrameSize({1500, 640});
    // 540 * 1500 / 640 is 1265.6, rounded to 1266, still below the widest field of 1280. The
    // window shrinks here while the field grows from 1170.
    EXPECT_EQ(director().visibleSize(), Size(1266, 540));
    EXPECT_EQ(resized, 2);
}

} // namespace
} // namespace velmora::test
