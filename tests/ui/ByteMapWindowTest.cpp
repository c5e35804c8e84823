// The real "Byte map" window, opened from the File menu on the example
// sprite with the sp1-masked preset: it lists the bytes Export Data writes,
// names a byte's source under the pointer and marks its pixels on the canvas,
// marks the byte of the canvas pixel under the pointer and follows edits.
#include <wx/statusbr.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/Palette.h"
#include "export/EngineExample.h"
#include "export/ui/ByteMapWindow.h"
#include "files/GraphicFiles.h"

using namespace uitest;

namespace {

TEST(ByteMapWindow, ShowsTheExportAndFollowsThePointerAndEdits) {
    ScratchDir files;
    const std::string path = files.path("sprite.tlm");
    ASSERT_EQ(saveGraphic(*enginetest::exampleSprite(), path), "");
    TestFrame frame({"Export_preset=sp1-masked;", "Zoom=5;"}, {path});
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));

    command(*frame, cmd::ByteMap);
    ByteMapWindow* map = frame->byteMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->values(), enginetest::hexBytes(enginetest::kGolden[0].bytes));
    EXPECT_EQ(map->summaryText(),
              "sp1-masked: 208 bytes, FRAMES 2, FIRST_COLUMN 16, COLUMN_STEP 48, FRAME_STEP 96, "
              "HEIGHT_CHARS 3, COLUMNS 3");
    map->hoverByte(19);
    EXPECT_EQ(map->hoverText(), "byte 19 = 40: graphic, frame 1, row 1, pixels 0-7");
    // The byte under the window's pointer marks its pixels on the canvas
    // until the pointer leaves it.
    EXPECT_EQ(frame->editor().byteMapMark(), (Rect{0, 1, 8, 2}));
    map->hoverByte(-1);
    EXPECT_TRUE(frame->editor().byteMapMark().empty());

    // The pointer over pixel (1, 1) marks its byte, and the status bar names it.
    const int f = kZoomFactors[frame->editor().state().settings.view.Zoom];
    mouse(*frame, wxEVT_MOTION, 1 * f + f / 2, 1 * f + f / 2);
    EXPECT_EQ(map->marked(), 19);
    EXPECT_EQ(map->redByte(), 19);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), wxString::FromUTF8("byte 19 bit 6"));
    // The pointer in the map itself: the red mark is the byte under it, not
    // the last one the canvas pointer was over; back to that when it leaves.
    map->hoverByte(5);
    EXPECT_EQ(map->redByte(), 5);
    map->hoverByte(-1);
    EXPECT_EQ(map->redByte(), 19);

    // Setting pixel (0, 1) shows in the map: 40 becomes C0.
    leftClick(*frame, f / 2, 1 * f + f / 2);
    EXPECT_TRUE(pumpUntil([&] { return map->values().at(19) == 0xC0; }));

    // It does no work while nothing changes, and reads the plan once for an
    // undo, which the editor announces.
    pump();
    const long reads = map->readCount();
    pump(60);
    EXPECT_EQ(map->readCount(), reads);
    command(*frame, cmd::Undo);
    EXPECT_TRUE(pumpUntil([&] { return map->values().at(19) == 0x40; }));
    EXPECT_EQ(map->readCount(), reads + 1);

    if (saveWindowScreenshot(*map, buildDir() + "/byte-map.png"))
        std::printf("byte map screenshot: %s/byte-map.png\n", buildDir().c_str());
}

}  // namespace
