/*
 * Sets up the engine for a test around a temporary folder: the constructor makes it the search
 * path, so a file written by the helpers is found by its bare name. Tests then drive frames and
 * touches through director() and input().
 */
#pragma once

#include "engine/Engine.h"
#include "engine/backend/ImageCodec.h"
#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::test {

using namespace engine;

/// An engine with one font and an empty folder for its files.
class EngineTest : public FreshRun {
protected:
    EngineTest() {
        files().setSearchPaths({_folder.path()});
        fonts().define("regular", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf");
    }

    static Node& scene() { return director().scene(); }

    void writeFile(std::string_view name, std::string_view content) {
        writeFileAtomically(_folder.path() / name, content);
    }
    void writeImage(std::string_view name, const Bitmap& bitmap) { writePng(bitmap, _folder.path() / name); }

    /// A drag in ten steps of one frame each.
    static void drag(Vec2 from, Vec2 to, double holdSeconds = 0) {
        input().touchDown(from);
        // The tenth step lands on `to` itself: from x 50 to 150 the touch moves 10 units a frame.
        // The hold follows with the finger still down.
        for (int step = 1; step <= 10; ++step) {
            input().touchMove(from + (to - from) * float(step) / 10);
            director().step();
        }
        director().advance(holdSeconds);
        input().touchUp(to);
    }

private:
    TempFolder _folder;
};

} // namespace velmora::test
