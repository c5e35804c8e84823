// The byte map's pointer over a byte marks that byte's pixels on the canvas:
// the eight of a pixel byte's row, the cell of an attribute; nothing for a
// pad, a header or a byte of a frame not on show. Leaving the byte takes the
// mark away, and only the marked areas are painted again.
#include <functional>
#include <string>
#include <vector>

#include "export/ExportPlan.h"
#include "support/EditorFixture.h"

namespace {

class ByteMapHover : public EditorFixture {
protected:
    void show(const std::string& preset, int frames, int zoom = 5) {
        settings.output.Export_preset = preset;
        settings.view.Zoom = zoom;
        start();
        newGraphic(16, 16);
        // A pattern of ink and two attributes, so that every colour differs.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) plane().setPixel(x, y, (x + y) % 3 == 0);
        plane().cellAttribute(1, 1) = 0x4A;
        for (int i = 1; i < frames; ++i) e().command(cmd::InsertNextFrame);
        refreshPreviews();
        ui.invalidateCanvas({0, 0, st().canvasWidth, st().canvasHeight});
        ui.invalidated.clear();
    }
    // The first byte of the plan that pick chooses.
    long find(const std::function<bool(const PlannedByte&)>& pick) {
        const ExportPlan* plan = e().byteMapPlan();
        for (size_t i = 0; plan && i < plan->bytes.size(); ++i)
            if (pick(plan->bytes[i])) return static_cast<long>(i);
        return -1;
    }
    // Every graphic pixel whose canvas colour is not the one it has with
    // marked highlighted, as "x,y" strings.
    std::vector<std::string> wrongPixels(const Rect& marked) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        std::vector<std::string> wrong;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb want = pixelColour(plane(), false, ZoneHighlight{true, marked}, x, y);
                if (ui.surface.screen.get(x * f + f / 2, y * f + f / 2) != want)
                    wrong.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        return wrong;
    }
};

struct HoverCase {
    const char* what;
    const char* preset;
    int frames;
    std::function<bool(const PlannedByte&)> pick;
    Rect marked;  // graphic pixels
};

TEST_F(ByteMapHover, ABytesPixelsAreMarkedWhileThePointerIsOverIt) {
    const auto pixels = [](ByteKind kind, int frame, int column, int row) {
        return [=](const PlannedByte& b) {
            return b.kind == kind && b.frame == frame && b.column == column && b.row == row;
        };
    };
    const std::vector<HoverCase> cases = {
        {"graphic byte", "custom", 1, pixels(ByteKind::Graphic, 0, 1, 3), Rect{8, 3, 16, 4}},
        {"attribute byte", "custom", 1, pixels(ByteKind::Attribute, 0, 1, 1), Rect{8, 8, 16, 16}},
        {"graphic byte, second frame on show", "custom", 2, pixels(ByteKind::Graphic, 1, 0, 9),
         Rect{0, 9, 8, 10}},
        {"byte of a frame not on show", "custom", 2, pixels(ByteKind::Graphic, 0, 0, 9), Rect{}},
        {"pad byte", "sp1", 1, [](const PlannedByte& b) { return b.kind == ByteKind::Pad; },
         Rect{}},
        {"graphic byte of a preset", "sp1", 1, pixels(ByteKind::Graphic, 0, 1, 15),
         Rect{8, 15, 16, 16}},
    };
    // At x2 the canvas is copied from the previews, at x8 painted as blocks.
    for (int zoom : {1, 5})
        for (const HoverCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at zoom " + std::to_string(zoom));
            show(c.preset, c.frames, zoom);
            const long byte = find(c.pick);
            ASSERT_GE(byte, 0);
            e().byteMapHover(byte);
            EXPECT_EQ(e().byteMapMark(), c.marked);
            EXPECT_EQ(wrongPixels(c.marked), std::vector<std::string>{});
            const Rect area = c.marked.scaled(kZoomFactors[st().settings.view.Zoom]);
            for (const Rect& r : ui.invalidated) EXPECT_EQ(r, area) << "only the mark is painted";
            EXPECT_EQ(ui.invalidated.size(), c.marked.empty() ? 0u : 1u);

            ui.invalidated.clear();
            e().byteMapHover(-1);
            EXPECT_EQ(wrongPixels(Rect{}), std::vector<std::string>{}) << "the mark goes";
            for (const Rect& r : ui.invalidated) EXPECT_EQ(r, area);
        }
}

TEST_F(ByteMapHover, TheMarkShowsInsideAClosedZoneAndMovesFromByteToByte) {
    show("custom", 1);
    e().command(cmd::SelectAll);
    const long first = find([](const PlannedByte& b) {
        return b.kind == ByteKind::Graphic && b.column == 0 && b.row == 2;
    });
    const long second = find([](const PlannedByte& b) {
        return b.kind == ByteKind::Graphic && b.column == 1 && b.row == 5;
    });
    e().byteMapHover(first);
    ui.invalidated.clear();
    e().byteMapHover(second);
    // Inside the zone the marked pixels show plain, the rest of it highlighted.
    const int f = kZoomFactors[st().settings.view.Zoom];
    for (int x = 0; x < 16; ++x)
        for (int y : {2, 5}) {
            const bool marked = y == 5 && x >= 8;
            EXPECT_EQ(ui.surface.screen.get(x * f + f / 2, y * f + f / 2),
                      pixelColour(plane(), false, ZoneHighlight{!marked, Rect{0, 0, 16, 16}}, x, y))
                << x << "," << y;
        }
    EXPECT_EQ(ui.invalidated,
              (std::vector<Rect>{Rect{0, 2, 8, 3}.scaled(f), Rect{8, 5, 16, 6}.scaled(f)}));
}

TEST_F(ByteMapHover, AnotherFrameOnShowTakesTheMarkAway) {
    show("custom", 2);
    e().byteMapHover(find([](const PlannedByte& b) {
        return b.kind == ByteKind::Graphic && b.frame == 1 && b.row == 0;
    }));
    EXPECT_FALSE(e().byteMapMark().empty());
    e().command(cmd::PreviousFrame);
    EXPECT_TRUE(e().byteMapMark().empty());
}

}  // namespace
