// Pictures with transparency through the real decoder, and the Import dialog
// in the window: its result follows the method, OK gives the frames, and
// tilmora-export gives the same bytes for the same settings.
#include <wx/choice.h>
#include <wx/progdlg.h>
#include <wx/radiobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "files/ImageImport.h"
#include "files/NativeFormat.h"
#include "files/ProcessImageCodec.h"
#include "files/Progress.h"
#include "files/ui/ImportDialog.h"
#include "files/ui/WxImageCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using namespace uitest;

// A sheet of three 16x16 cells in a row: in cell k a soft diagonal blend of
// red and blue (so that the methods differ), its top-left 4x4 corner
// transparent; saved as a PNG with an alpha channel.
bool saveSheet(const std::string& path) {
    wxImage image(48, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) {
            const int cx = x % 16, k = x / 16;
            const auto v = static_cast<unsigned char>((cx + y) * 255 / 30);
            image.SetRGB(x, y, v, static_cast<unsigned char>(40 * k), 255 - v);
            image.SetAlpha(x, y, cx < 4 && y < 4 ? 0 : 255);
        }
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

TEST(PictureDecoding, PngAlphaAndGifTransparencyBecomeTheMask) {
    ScratchDir folder;
    ProcessImageCodec helper(imageHelperPath());
    const std::string png = folder.path("sheet.png");
    ASSERT_TRUE(saveSheet(png));
    ImportSettings cells;
    cells.sheet.kind = SheetCut::Kind::Cell;
    LoadResult sheet = importImageFile(png, &helper, cells);
    ASSERT_TRUE(sheet.document) << sheet.error;
    ASSERT_EQ(sheet.document->frameCount, 3);
    ASSERT_EQ(sheet.document->layerCount, 2);
    for (int k = 1; k <= 3; ++k) {
        const Layer& frame = *sheet.document->frame(k);
        EXPECT_EQ(countSet(*frame.mask, 0, 0, 16, 16), 16) << k;
        EXPECT_EQ(countSet(*frame.mask, 0, 0, 4, 4), 16) << k;
        EXPECT_EQ(countSet(frame, 0, 0, 4, 4), 0) << k;
    }

    // A large picture with alpha is scaled in the helper as here, and as
    // scaling the whole picture apart scales it.
    for (const int width : {600, 512}) {
        SCOPED_TRACE(width);
        wxImage large(width, 300);
        large.InitAlpha();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < width; ++x) {
                large.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                             static_cast<unsigned char>(x ^ y));
                large.SetAlpha(x, y, static_cast<unsigned char>((x / 7 + y / 5) % 2 ? 255 : 0));
            }
        ASSERT_TRUE(large.SaveFile(wxString::FromUTF8(folder.path("large.png")), wxBITMAP_TYPE_PNG));
        const WxImageCodec inProcess;
        std::vector<RgbaImage> apart, here;
        ASSERT_TRUE(helper.loadPicturesForImport(folder.path("large.png"), apart));
        ASSERT_TRUE(inProcess.loadPicturesForImport(folder.path("large.png"), here));
        ASSERT_EQ(apart.size(), 1u);
        ASSERT_EQ(here.size(), 1u);
        EXPECT_EQ(apart[0].width, 256);
        EXPECT_EQ(apart[0].height, width == 512 ? 150 : 128);
        EXPECT_EQ(apart[0].rgba, here[0].rgba);
        EXPECT_FALSE(isOpaque(apart[0]));
        std::vector<RgbaImage> whole;
        ASSERT_TRUE(inProcess.loadPictures(folder.path("large.png"), whole));
        EXPECT_EQ(scalePicture(inProcess, whole[0], apart[0].width, apart[0].height).rgba,
                  apart[0].rgba);
    }

    // Three frames on a magenta background that is the GIF's transparent
    // colour; each adds a red pixel at (k, k). Nothing clears a frame, so a
    // viewer shows the pixels of the frames before too.
    const WxImageCodec here;
    std::vector<RgbImage> frames;
    for (int k = 0; k < 3; ++k)
        frames.push_back(rgbImage(8, 8, [k](int x, int y) {
            return x == k && y == k ? Rgb{200, 0, 0} : Rgb{255, 0, 255};
        }));
    std::vector<uint8_t> gif;
    ASSERT_TRUE(here.encodeAnimation(frames, 100, Rgb{255, 0, 255}, gif));
    const std::string gifPath = folder.path("blink.gif");
    std::ofstream(gifPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
    LoadResult animation = importImageFile(gifPath, &helper);
    ASSERT_TRUE(animation.document) << animation.error;
    ASSERT_EQ(animation.document->frameCount, 3);
    ASSERT_EQ(animation.document->layerCount, 2);
    for (int k = 1; k <= 3; ++k) {
        const Layer& frame = *animation.document->frame(k);
        EXPECT_EQ(frame.cellAttribute(0, 0), 2 + 8 * 7) << k;  // red ink on white paper
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(frame.pixel(j, j), j < k ? 1 : 0) << k << " " << j;
            EXPECT_EQ(frame.mask->pixel(j, j), j < k ? 0 : 1) << k << " " << j;
        }
        EXPECT_EQ(countSet(*frame.mask, 0, 0, 8, 8), 64 - k) << k;
    }
}

std::vector<uint8_t> resultPixels(wxDialog* d) {
    auto* result = dynamic_cast<wxStaticBitmap*>(d->FindWindow(importid::Result));
    if (!result) return {};
    const wxImage image = result->GetBitmap().ConvertToImage();
    const unsigned char* data = image.GetData();
    return std::vector<uint8_t>(data, data + image.GetWidth() * image.GetHeight() * 3);
}

void choose(wxDialog* d, int id, int selection, wxEventType type) {
    wxWindow* control = d->FindWindow(id);
    if (auto* choice = dynamic_cast<wxChoice*>(control)) choice->SetSelection(selection);
    if (auto* radio = dynamic_cast<wxRadioBox*>(control)) radio->SetSelection(selection);
    wxCommandEvent event(type, id);
    event.SetInt(selection);
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

TEST(ImportDialog, ShowsTheResultOfEachChangeAndOkGivesTheFrames) {
    TestFrame frame;
    const std::string png = frame.dir() + "/walk.png";
    ASSERT_TRUE(saveSheet(png));

    DialogScript dialogs;
    dialogs.file(png);
    dialogs.expect(
        "Import", [](wxDialog* d) { return d->GetTitle() == "Import"; },
        [&](wxDialog* d) {
            EXPECT_EQ(d->GetParent(), &*frame);
            // One picture at first: one frame of the whole sheet.
            auto* note = dynamic_cast<wxStaticText*>(d->FindWindow(importid::Note));
            if (!note) {
                ADD_FAILURE() << "no note";
                return static_cast<int>(wxID_CANCEL);
            }
            EXPECT_EQ(note->GetLabel(), "1 frame");
            choose(d, importid::Sheet, 1, wxEVT_RADIOBOX);  // cells of 16x16
            EXPECT_EQ(note->GetLabel(), "3 frames");
            const std::vector<uint8_t> spectrum = resultPixels(d);
            // The frame fills its room at the largest whole zoom that fits.
            const wxSize resultRoom = d->FindWindow(importid::Result)->GetParent()->GetClientSize();
            const int z = std::min(resultRoom.GetWidth() - 4, resultRoom.GetHeight() - 4) / 16;
            EXPECT_GE(z, 2);
            EXPECT_EQ(spectrum.size(), 16u * 16 * z * z * 3);
            // The picture is the whole sheet, zoomed to fill its room, a cut
            // line where the second frame begins.
            auto* source = dynamic_cast<wxStaticBitmap*>(d->FindWindow(importid::Source));
            const wxSize sourceRoom = source->GetParent()->GetClientSize();
            const int zs = std::min((sourceRoom.GetWidth() - 4) / 48, (sourceRoom.GetHeight() - 4) / 16);
            const wxImage sheet = source->GetBitmap().ConvertToImage();
            EXPECT_EQ(sheet.GetWidth(), 48 * zs);
            EXPECT_EQ(sheet.GetHeight(), 16 * zs);
            EXPECT_EQ(sheet.GetRed(16 * zs, 2), 255);
            EXPECT_EQ(sheet.GetGreen(16 * zs, 2), 32);
            EXPECT_EQ(sheet.GetBlue(16 * zs, 2), 32);
            choose(d, importid::Method, static_cast<int>(FitMethod::FloydSteinberg), wxEVT_CHOICE);
            const std::vector<uint8_t> diffused = resultPixels(d);
            EXPECT_EQ(diffused.size(), spectrum.size());
            EXPECT_NE(diffused, spectrum);
            return static_cast<int>(wxID_OK);
        });
    command(*frame, cmd::Import);
    EXPECT_TRUE(dialogs.done());

    const EditorState& st = frame->editor().state();
    ASSERT_TRUE(st.currentDocument);
    const Document& imported = *st.currentDocument;
    EXPECT_EQ(imported.name, "walk");
    ASSERT_EQ(imported.frameCount, 3);
    EXPECT_EQ(imported.layerCount, 2);
    // The last used settings are kept for the next import.
    EXPECT_EQ(st.settings.import.Import_method, "floyd-steinberg");
    EXPECT_EQ(st.settings.import.Import_sheet, 1);

    // Cancel leaves everything as it was, whatever was changed in the dialog.
    {
        DialogScript cancelled;
        cancelled.file(png);
        cancelled.expect(
            "Import, cancelled", [](wxDialog* d) { return d->GetTitle() == "Import"; },
            [](wxDialog* d) {
                choose(d, importid::Method, static_cast<int>(FitMethod::Atkinson), wxEVT_CHOICE);
                choose(d, importid::Sheet, 0, wxEVT_RADIOBOX);
                return static_cast<int>(wxID_CANCEL);
            });
        command(*frame, cmd::Import);
    }
    EXPECT_EQ(st.documentCount, 1);
    EXPECT_EQ(st.settings.import.Import_method, "floyd-steinberg");
    EXPECT_EQ(st.settings.import.Import_sheet, 1);

    // The command line, given the same settings, writes the same graphic.
    const std::string out = frame.dir() + "/walk.tlm";
    const std::string command = std::string(buildDir()) + "/tilmora-export --method floyd-steinberg " +
                                "--sheet-cell 16x16 '" + png + "' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, writeNative(imported));
}

// The window's progress box: nothing for work that ends in a moment; once
// it lasts, a box with the step, the main window disabled behind it; gone,
// and the window usable again, when the work ends.
TEST(ImportProgressBox, ShowsWorkThatLastsAndGoesAtItsEnd) {
    TestFrame frame;
    ProgressDisplay* display = frame->progressDisplay();
    ASSERT_TRUE(display);
    auto progressBoxes = [] {
        std::vector<wxProgressDialog*> boxes;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* box = dynamic_cast<wxProgressDialog*>(w); box && box->IsShown())
                boxes.push_back(box);
        return boxes;
    };
    std::chrono::steady_clock::time_point now{};
    const auto clock = [&now] { return now; };
    {
        DelayedProgress quick(display, clock);
        quick.report(ProgressStep::Decode, 0.0);
        now += std::chrono::milliseconds(100);
        quick.report(ProgressStep::Decode, 1.0);
        pump();
        EXPECT_TRUE(progressBoxes().empty());
    }
    {
        DelayedProgress slow(display, clock);
        slow.report(ProgressStep::Decode, 0.0);
        now += std::chrono::milliseconds(400);
        EXPECT_TRUE(slow.report(ProgressStep::Decode, -1.0));
        pump();
        const std::vector<wxProgressDialog*> boxes = progressBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->GetMessage(), wxString::FromUTF8("Decoding the picture\u2026"));
        EXPECT_FALSE(frame->IsEnabled());
        EXPECT_TRUE(slow.report(ProgressStep::Fit, 0.5));
        pump();
        EXPECT_EQ(boxes[0]->GetMessage(), wxString::FromUTF8("Fitting the colours to cells\u2026"));
        EXPECT_EQ(boxes[0]->GetValue(), 500);
    }
    pump();
    EXPECT_TRUE(progressBoxes().empty());
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
