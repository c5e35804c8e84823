// Packing in the real window: the Output options' Packing choice packs Export
// Data (the byte map and the status bar say what it saved), and a screen
// saved as "Screen packed with ZX0" opens again.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>

#include <fstream>
#include <iterator>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "export/ExportData.h"
#include "export/ui/ByteMapWindow.h"
#include "files/ByteOrder.h"
#include "files/GraphicFiles.h"
#include "pack/Zx0.h"
#include "support/Documents.h"

using namespace uitest;

namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so callers check the size before they index.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PackedFilesWindow, ExportsPackedAsTheOutputOptionsSay) {
    ScratchDir files;
    const std::string source = files.path("hero.tlm");
    auto hero = makeBlankDocument(16, 16, 2, false);
    // Each of the two frames gets a different pixel, so frames that were swapped or packed twice
    // would not match below.
    hero->firstFrame->setPixel(2, 2, 1);
    hero->firstFrame->next->setPixel(9, 9, 1);
    // saveGraphic answers with an empty string on success. Any other text is printed by the failed
    // check.
    ASSERT_EQ(saveGraphic(*hero, source), "");
    TestFrame frame({}, {source});
    // The file given to the frame may not be open yet, so events are pumped until the document is
    // there.
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));

    DialogScript dialogs;
    dialogs.expect(
        "Set Output Options", [](wxDialog* d) { return d->GetTitle() == "Set Output Options"; },
        [](wxDialog* d) {
            auto* packing = dynamic_cast<wxChoice*>(d->FindWindow(2110));
            auto* apart = dynamic_cast<wxCheckBox*>(d->FindWindow(2111));
            if (!packing || !apart) {
                ADD_FAILURE() << "packing controls 2110/2111 missing";
                return static_cast<int>(wxID_CANCEL);
            }
            EXPECT_EQ(packing->GetCount(), 3u);
            EXPECT_EQ(packing->GetString(0), "None");
            EXPECT_EQ(packing->GetString(1), "ZX0");
            EXPECT_EQ(packing->GetString(2), "ZX0 backwards");
            EXPECT_EQ(packing->GetSelection(), 0);
            EXPECT_EQ(apart->GetLabel(), "Each frame apart");
            EXPECT_FALSE(apart->IsEnabled());  // nothing to pack apart yet
            // Selecting from code sends no event. The dialog enables "Each frame apart" in answer
            // to the event, so it is sent by hand and checked before the box is ticked.
            packing->SetSelection(1);
            wxCommandEvent chosen(wxEVT_CHOICE, packing->GetId());
            chosen.SetEventObject(packing);
            packing->ProcessWindowEvent(chosen);
            EXPECT_TRUE(apart->IsEnabled());
            apart->SetValue(true);
            return static_cast<int>(wxID_OK);
        });
    command(*frame, cmd::OutputOptions);
    EXPECT_TRUE(dialogs.done());
    const ExportSettings& settings = frame->editor().state().settings.output;
    // The index in the choice is the stored value: "ZX0" is entry 1.
    EXPECT_EQ(settings.Export_pack, 1);
    EXPECT_EQ(settings.Export_pack_frames, 1);

    // A copy, because settings refers to the editor's own settings. Clearing Export_pack there
    // would turn packing off for the export below.
    ExportSettings plain = settings;
    plain.Export_pack = 0;
    // The same export without packing gives the bytes that the packed file must unpack to.
    const Bytes values = renderPlan(planExport(*frame->editor().state().currentDocument, plain));
    const std::string unpacked = std::to_string(values.size());
    // Both frames have the same size, so the first half of the plain bytes belongs to frame 1 and
    // the second half to frame 2.
    const size_t half = values.size() / 2;

    // The byte map shows the packed size on top.
    command(*frame, cmd::ByteMap);
    ByteMapWindow* map = frame->byteMap();
    ASSERT_NE(map, nullptr);
    const std::string top = map->packedText().utf8_string();
    // rfind with position 0 can match only at the start, so this tests how the text begins. The
    // packed size that follows is not fixed here.
    EXPECT_EQ(top.rfind(unpacked + " \xE2\x86\x92 ", 0), 0u) << top;
    EXPECT_NE(top.find(" %, delta "), std::string::npos) << top;

    const std::string out = files.path("hero.bin");
    dialogs.file(out);
    command(*frame, cmd::ExportData);
    EXPECT_TRUE(dialogs.done());
    const Bytes packed = fileBytes(out);
    // The two offsets take 4 bytes. More than that must be there before the table is read and the
    // data after it is cut out.
    ASSERT_GT(packed.size(), 4u);
    // The table of two offsets, then each frame packed on its own.
    EXPECT_EQ(readLe16(&packed[0]), 4u);
    // Offsets count from the start of the file. The first is 4, just behind the table, and the
    // second is also where the data of frame 1 ends.
    const unsigned second = readLe16(&packed[2]);
    // Keeps the iterator ranges below inside the file.
    ASSERT_LT(second, packed.size());
    EXPECT_EQ(zx0Unpack(Bytes(packed.begin() + 4, packed.begin() + second), false).bytes,
              Bytes(values.begin(), values.begin() + static_cast<long>(half)));
    EXPECT_EQ(zx0Unpack(Bytes(packed.begin() + second, packed.end()), false).bytes,
              Bytes(values.begin() + static_cast<long>(half), values.end()));
    const std::string status = frame->GetStatusBar()->GetStatusText(0).utf8_string();
    // The packed size in the status bar must be the real size of the file written. The text after
    // the bracket is left open.
    EXPECT_EQ(status.rfind("hero.bin: " + unpacked + " \xE2\x86\x92 " +
                               std::to_string(packed.size()) + " bytes (",
                           0),
              0u)
        << status;
}

TEST(PackedFilesWindow, ASavedPackedScreenOpensAgain) {
    ScratchDir files;
    const std::string source = files.path("title.scr");
    auto title = makeBlankDocument(256, 192, 1, false);
    // Sets 52 scattered pixels, for example (0, 0), (5, 35) and (30, 18), since 210 % 192 is 18.
    // The screen is not blank, yet empty enough to pack well.
    for (int x = 0; x < 256; x += 5) title->firstFrame->setPixel(x, (x * 7) % 192, 1);
    // Gives one cell an attribute of its own, so the comparisons of whole screens cover attributes
    // as well as pixels.
    title->firstFrame->cellAttribute(3, 4) = 0x56;
    ASSERT_EQ(saveGraphic(*title, source), "");
    const Bytes screen = fileBytes(source);
    TestFrame frame({}, {source});
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));

    const std::string packedPath = files.path("title.scr.zx0");
    DialogScript dialogs;
    // Any file dialog matches: the cast gives null, which counts as false, for other kinds.
    dialogs.expect(
        "the Save dialog", [](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d); },
        [&](wxDialog* d) {
            auto* dialog = static_cast<wxFileDialog*>(d);
            EXPECT_NE(dialog->GetWildcard().Find("Screen packed with ZX0 (*.scr.zx0)"), wxNOT_FOUND)
                << dialog->GetWildcard();
            dialog->SetPath(wxString::FromUTF8(packedPath));
            // The path set above may not show in the dialog at once. Answering OK before it does
            // could save under another name, so the script waits and cancels if it never appears.
            const bool chosen =
                pumpUntil([&] { return dialog->GetPath().utf8_string() == packedPath; });
            EXPECT_TRUE(chosen);
            return static_cast<int>(chosen ? wxID_OK : wxID_CANCEL);
        });
    command(*frame, cmd::Save);
    EXPECT_TRUE(dialogs.done());
    const Bytes packed = fileBytes(packedPath);
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), screen.size());
    // Unpacked, the file must equal the plain .scr byte for byte, not just show the same picture.
    EXPECT_EQ(zx0Unpack(packed, false).bytes, screen);

    dialogs.file(packedPath);
    command(*frame, cmd::Load);
    EXPECT_TRUE(dialogs.done());
    // The loaded screen is added beside the first document and becomes the current one.
    ASSERT_EQ(frame->editor().state().documentCount, 2);
    const Document& opened = *frame->editor().state().currentDocument;
    // Both endings of "title.scr.zx0" are dropped from the name.
    EXPECT_EQ(opened.name, "title");
    // Writing the opened document as a plain screen again closes the circle: pixels and attributes
    // came through packing, saving and loading.
    EXPECT_EQ(writeScreen(opened), screen);
}

}  // namespace
