// What the canvas shows over a frame (the flash phase, a shape being dragged,
// the paste ghost, the byte map's mark, the zone) is an input of the paint:
// no step of showing it changes a byte of the graphic, not even for the time
// of a paint, and no such step counts as an edit.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "export/ExportPlan.h"
#include "support/EditorFixture.h"

namespace {

// Composes the paint like the test window, and at every call it gets
// compares the frame's planes with the bytes they held before the paint.
class WatchingSurface : public ScreenSurface {
public:
    const Layer* frame = nullptr;
    std::vector<uint8_t> graphic, mask;
    int calls = 0;
    int callsWithTheFrameChanged = 0;

    void watch(const Layer& watched) {
        frame = &watched;
        graphic = watched.cells;
        mask = watched.mask ? watched.mask->cells : std::vector<uint8_t>{};
        calls = callsWithTheFrameChanged = 0;
    }
    void blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy) override {
        check();
        ScreenSurface::blit(src, sx, sy, w, h, dx, dy);
    }
    void fillRows(const uint32_t* row, int width, int dstX, int dstY, int count) override {
        check();
        ScreenSurface::fillRows(row, width, dstX, dstY, count);
    }

private:
    void check() {
        ++calls;
        const std::vector<uint8_t> noMask;
        if (frame->cells != graphic || (frame->mask ? frame->mask->cells : noMask) != mask)
            ++callsWithTheFrameChanged;
    }
};

bool samePicture(const Pixmap& a, const Pixmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 3) == 0;
}

struct ViewCase {
    const char* what;
    // Puts the view input on show through the editor's own commands and
    // pointer, on a 24 x 16 graphic whose pixels and attributes are set.
    std::function<void()> show;
    bool shownInMaskView = true;  // the mask view shows no flash
};

class PaintLeavesGraphic : public EditorFixture {
protected:
    // A pattern of ink, a flashing cell (1, 0) and a bright one (2, 1), so
    // that every input changes colours wherever it falls.
    void graphic(int zoom, bool withMask) {
        settings = Settings{};
        settings.view.Zoom = zoom;
        start();
        newGraphic(24, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) plane().setPixel(x, y, (x + 2 * y) % 5 == 0);
        plane().cellAttribute(1, 0) = 0x80 | (6 << 3) | 1;
        plane().cellAttribute(2, 1) = 0x40 | (1 << 3) | 7;
        if (withMask) {
            e().command(cmd::UseMask);
            for (int x = 0; x < 24; ++x) plane().mask->setPixel(x, x % 16, 1);
            e().command(cmd::ViewMask);
        }
        refreshPreviews();
    }
    // The whole canvas painted onto surface.
    void paintAll(ScreenSurface& surface) {
        surface.screen = Pixmap(st().canvasWidth, st().canvasHeight);
        e().paint(surface, CanvasView{0, 0, st().canvasWidth, st().canvasHeight,
                                      Rect{0, 0, st().canvasWidth, st().canvasHeight}});
    }
    long graphicByte(int column, int row) {
        const ExportPlan* plan = e().byteMapPlan();
        for (size_t i = 0; plan && i < plan->bytes.size(); ++i) {
            const PlannedByte& b = plan->bytes[i];
            if (b.kind == ByteKind::Graphic && b.frame == 0 && b.column == column && b.row == row)
                return static_cast<long>(i);
        }
        return -1;
    }
};

TEST_F(PaintLeavesGraphic, ShowingAndPaintingTheViewChangesNoByteOfTheGraphic) {
    const std::vector<ViewCase> cases = {
        {"flash on, second phase",
         [this] {
             e().command(cmd::ShowFlash);
             e().flashTick();
         },
         false},
        {"rectangle being dragged",
         [this] {
             e().command(cmd::RectangleTool);
             leftDown(2, 1);
             leftDrag(12, 9);
             leftDrag(13, 10);
         }},
        {"filled ellipse dragged with the right button",
         [this] {
             e().command(cmd::FilledEllipseTool);
             rightDown(3, 3);
             rightDrag(20, 12);
         }},
        {"paste ghost",
         [this] {
             cursorMode(1);
             rightDown(0, 0);
             rightDown(9, 4);
             e().command(cmd::Copy);
             rightDown(0, 0);  // the zone goes
             e().command(cmd::Paste);
             release(8, 8);
             release(9, 6);
         }},
        {"byte map mark", [this] { e().byteMapHover(graphicByte(1, 3)); }},
        {"closed zone",
         [this] {
             cursorMode(1);
             rightDown(4, 2);
             rightDown(17, 11);
         }},
        {"first corner of a zone",
         [this] {
             cursorMode(1);
             rightDown(5, 5);
         }},
        {"all at once",
         [this] {
             e().command(cmd::ShowFlash);
             e().flashTick();
             cursorMode(1);
             rightDown(4, 2);
             rightDown(17, 11);
             e().byteMapHover(graphicByte(1, 3));
             e().command(cmd::LineTool);
             leftDown(0, 0);
             leftDrag(23, 15);
         }},
    };
    // x1-x3 copy the previews and paint the view over them; x8 paints blocks
    // with their grids.
    for (const int zoom : {0, 1, 2, 5})
        for (const bool withMask : {false, true})
            for (const ViewCase& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " at zoom " + std::to_string(zoom) +
                             (withMask ? ", mask viewed" : ""));
                graphic(zoom, withMask);
                ScreenSurface plain;
                paintAll(plain);
                const Document& doc = document();
                const uint64_t revision = doc.revision;
                const bool modified = doc.modified;
                const int undoSteps = doc.history.undoCount();
                const std::vector<uint8_t> bytes = plane().cells;
                const std::vector<uint8_t> maskBytes =
                    plane().mask ? plane().mask->cells : std::vector<uint8_t>{};

                c.show();
                WatchingSurface watching;
                watching.watch(plane());
                paintAll(watching);

                EXPECT_GT(watching.calls, 0);
                EXPECT_EQ(watching.callsWithTheFrameChanged, 0);
                EXPECT_TRUE(plane().cells == bytes);
                EXPECT_TRUE((plane().mask ? plane().mask->cells : std::vector<uint8_t>{}) ==
                            maskBytes);
                EXPECT_EQ(doc.revision, revision);
                EXPECT_EQ(doc.modified, modified);
                EXPECT_EQ(doc.history.undoCount(), undoSteps);
                // And the input is on show: the canvas is not the frame alone.
                if (!withMask || c.shownInMaskView) {
                    EXPECT_FALSE(samePicture(watching.screen, plain.screen));
                }
            }
}

}  // namespace
