// The file types: one table decides, for the editor's dialogs, Save, Export
// Data, Export Image and Export Animation, and for tilmora-export alike; a
// new type is one row.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/ExportCommand.h"
#include "export/ExportData.h"
#include "files/FileTypes.h"
#include "files/GraphicFiles.h"
#include "map/TiledRead.h"
#include "support/EditorFixture.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a picture the codec was given.
std::vector<uint8_t> pictureBytes(const Pixmap& p) {
    return std::vector<uint8_t>(p.data(),
                                p.data() + static_cast<size_t>(p.width()) * p.height() * 3);
}

class FileTypeDecisions : public EditorFixture {
protected:
    MemoryCodec memory;
    ScratchDir dir;
    std::string source;

    void SetUp() override {
        codec = &memory;
        start();
        // A screen-sized graphic with something on it, saved where the
        // command line reads it.
        newGraphic(256, 192);
        plane().setPixel(3, 4, 1);
        plane().setPixel(200, 100, 1);
        plane().cellAttribute(1, 1) = 0x45;
        source = dir.path("source.tlm");
        ui.pathAnswers.push_back(source);
        e().command(cmd::Save);
        ASSERT_FALSE(readText(source).empty());
    }

    // tilmora-export SOURCE path, with the graphic's name.
    int commandLine(const std::string& path) {
        std::ostringstream out, err;
        const int status =
            runExportCommand({"--name", document().name, source, path}, out, err, &memory);
        EXPECT_EQ(err.str(), "") << path;
        return status;
    }

    // Writes path through the editor's command for type, as a user would.
    void editorWrites(const FileType& type, const std::string& path) {
        ui.pathAnswers.push_back(path);
        switch (type.writer) {
            case FileWriter::Save: e().command(cmd::Save); break;
            case FileWriter::Picture: e().command(cmd::ExportImage); break;
            case FileWriter::Animation: e().command(cmd::ExportAnimation); break;
            case FileWriter::Data:
            case FileWriter::None: e().command(cmd::ExportData); break;
        }
        EXPECT_TRUE(ui.messages.empty()) << path << ": " << ui.messages[0].text;
    }

    // The editor and the command line write files of the type's ending, in
    // lower and upper case, and agree on what the file holds.
    void expectSameDecision(const FileType& type) {
        for (const bool upper : {false, true}) {
            std::string ending = type.ending;
            if (upper)
                for (char& c : ending) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            SCOPED_TRACE("." + ending);
            const std::string byEditor = dir.path("editor." + ending);
            const std::string byCommand = dir.path("command." + ending);
            // Save names the graphic after its file: the command line is given
            // the name the graphic has when the editor writes.
            editorWrites(type, byEditor);
            ASSERT_EQ(commandLine(byCommand), kExitDone);
            switch (type.writer) {
                case FileWriter::Picture:
                    ASSERT_EQ(memory.saved.count(byEditor), 1u);
                    ASSERT_EQ(memory.saved.count(byCommand), 1u);
                    EXPECT_EQ(pictureBytes(memory.saved.at(byEditor)),
                              pictureBytes(memory.saved.at(byCommand)));
                    break;
                case FileWriter::Animation:
                    EXPECT_EQ(memory.animations.count(byEditor), 1u);
                    EXPECT_EQ(memory.animations.count(byCommand), 1u);
                    break;
                case FileWriter::Save:
                case FileWriter::Data:
                case FileWriter::None:
                    EXPECT_FALSE(readText(byEditor).empty());
                    EXPECT_EQ(readText(byEditor), readText(byCommand));
                    break;
            }
            // Reading: a picture type is imported, the others opened as they are.
            EXPECT_EQ(isPicturePath(byEditor), type.read && type.kind == FileKind::Picture);
        }
    }
};

TEST_F(FileTypeDecisions, EveryTypeGoesTheSameWayInTheEditorAndOnTheCommandLine) {
    for (const FileType& type : fileTypes()) expectSameDecision(type);
}

TEST_F(FileTypeDecisions, DialogsListTheTable) {
    EXPECT_EQ(dialogFilter(kOpenDialog).rfind("Any Tilmora file (*.tlm; *.scr; ", 0), 0u);
    EXPECT_EQ(
        dialogFilter(kImportDialog),
        "Any image|*.bmp;*.gif;*.jpg;*.png;*.pcx;*.tif;*.iff;*.xpm|BMP - Windows Bitmap|*.bmp|"
        "GIF - Compuserve Graphic Interchange Format|*.gif|JPG - Joint Picture Experts "
        "Group|*.jpg|PNG - Portable Network Graphic|*.png|PCX - Zsoft Paintbrush|*.pcx|"
        "TIF - Tagged Image File Format|*.tif|IFF - Amiga Interchange File Format|*.iff|"
        "XPM - X-Bitmap|*.xpm");
    EXPECT_EQ(dialogFilter(kExportImageDialog, "png"),
              "PNG - Portable Network Graphic|*.png|BMP - Windows Bitmap|*.bmp|"
              "JPG - Joint Picture Experts Group|*.jpg|PCX - Zsoft Paintbrush|*.pcx|"
              "TIF - Tagged Image File Format|*.tif|XPM - X-Bitmap|*.xpm");
    EXPECT_EQ(saveFilter(false, false), "Tilmora graphic format (*.tlm)|*.tlm");
    EXPECT_EQ(saveFilter(true, true),
              "SCReen memory snapshot (*.scr)|*.scr|Screen packed with ZX0 (*.scr.zx0)|*.scr.zx0|"
              "Tilmora graphic format (*.tlm)|*.tlm");
    EXPECT_EQ(saveFilter(true, false),
              "Tilmora graphic format (*.tlm)|*.tlm|SCReen memory snapshot (*.scr)|*.scr|"
              "Screen packed with ZX0 (*.scr.zx0)|*.scr.zx0");
}

// Load lists every type it opens as it is (pictures go through Import):
// graphics and maps alike. Open map lists the maps alone, New map's tile set
// the graphics alone, and the map loader knows a map by the same rows.
TEST_F(FileTypeDecisions, LoadListsTheMapsItOpensAndOpenMapListsOnlyMaps) {
    e().command(cmd::Load);  // cancelled: only the dialog's filter is looked at
    ASSERT_FALSE(ui.pathRequests.empty());
    const std::string load = ui.pathRequests.back().filter;
    e().command(cmd::OpenMap);
    const std::string maps = ui.pathRequests.back().filter;
    EXPECT_EQ(load, dialogFilter(kOpenDialog));
    EXPECT_EQ(maps, dialogFilter(kOpenMapDialog));
    // The first line's patterns: every type of the dialog together.
    const auto allPatterns = [](const std::string& filter) {
        const size_t from = filter.find('|') + 1;
        return filter.substr(from, filter.find('|', from) - from) + ";";
    };
    const std::string loadAll = allPatterns(load);
    const std::string mapsAll = allPatterns(maps);
    const std::string tileSets = dialogFilter(kTileSetDialog);
    int mapRows = 0;
    for (const FileType& type : fileTypes()) {
        SCOPED_TRACE(type.ending);
        const bool map = type.kind == FileKind::Map;
        const bool graphic = type.kind == FileKind::Native || type.kind == FileKind::Screen;
        const std::string row = "|" + type.description + "|*." + type.ending;
        const std::string listed = "*." + type.ending + ";";
        mapRows += map;
        EXPECT_EQ(load.find(row) != std::string::npos, type.read && (graphic || map));
        EXPECT_EQ(loadAll.find(listed) != std::string::npos, type.read && (graphic || map));
        EXPECT_EQ(maps.find(row) != std::string::npos, map);
        EXPECT_EQ(mapsAll.find(listed) != std::string::npos, map);
        EXPECT_EQ(tileSets.find(row) != std::string::npos, type.read && graphic);
        EXPECT_EQ(isMapFileName("level." + type.ending), map);
        EXPECT_EQ(isMapFileName("LEVEL." + type.ending), map);
    }
    EXPECT_GT(mapRows, 0);
    // A map by its ending only, never by its last three letters.
    EXPECT_FALSE(isMapFileName("leveltmx"));
    EXPECT_FALSE(isMapFileName("level.tmx.zx0"));
    // The graphic loader tells a map chosen where a graphic is wanted what it is.
    std::ofstream(dir.path("level.tmx")) << "<map/>";
    const LoadResult read = loadGraphic(dir.path("level.tmx"), &memory);
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find("a map, not a graphic"), std::string::npos) << read.error;
}

// The ending decides; for a name without a known ending, the last three
// letters as before (tilmora-export documents both).
TEST(FileTypes, TheEndingDecidesThenTheLastThreeLetters) {
    struct Case {
        const char* path;
        const char* ending;  // "" none
    } cases[] = {
        {"a/ship.tlm", "tlm"}, {"SHIP.TLM", "tlm"}, {"x.s", "s"},          {"x.Z80", "z80"},
        {"x.h", "h"},          {"abin", "bin"},     {"x.xscr", "scr"},     {"x.jpeg", ""},
        {"dir.png/x", ""},     {"x.txt", ""},       {"picturePNG", "png"},
        // Packed: the ending before ".zx0" says what is packed.
        {"a/title.scr.zx0", "scr.zx0"}, {"HERO.TLM.ZX0", "tlm.zx0"}, {"hero.bin.zx0", "bin"},
        {"x.asm.zx0", "asm"},  {"x.zx0", ""},       {".zx0", ""},
    };
    for (const Case& c : cases) {
        const FileType* type = fileTypeOf(c.path);
        EXPECT_EQ(type ? type->ending : "", c.ending) << c.path;
    }
    EXPECT_EQ(exportFormatFor("x.txt"), ExportFormat::C);
    EXPECT_EQ(exportFormatFor("x.txt", ExportFormat::Assembler), ExportFormat::Assembler);
    EXPECT_EQ(exportFormatFor("x.bin", ExportFormat::Assembler), ExportFormat::Binary);
    // Only an ending beats the dialog's choice; the last letters come after it.
    EXPECT_EQ(exportFormatFor("x.xbin", ExportFormat::Assembler), ExportFormat::Assembler);
    EXPECT_EQ(exportFormatFor("x.xbin"), ExportFormat::Binary);
    EXPECT_EQ(exportFormatFor("hero.bin.zx0", ExportFormat::C), ExportFormat::Binary);
    EXPECT_TRUE(isScreenPath("title.scr.zx0"));
    for (const char* packed : {"title.scr.zx0", "x.ZX0", "a.b/hero.bin.zx0"})
        EXPECT_TRUE(isPackedPath(packed)) << packed;
    for (const char* plain : {"title.scr", ".zx0", "a.zx0/x", "zx0"})
        EXPECT_FALSE(isPackedPath(plain)) << plain;
    EXPECT_EQ(unpackedPath("a/title.scr.zx0"), "a/title.scr");
}

// A new type is one row: added to the table, it is in the dialogs that offer
// it, and the editor and the command line write it alike.
TEST_F(FileTypeDecisions, ATypeAddedAsOneRowReachesTheDialogsAndTheCommandLine) {
    const FileType raw{"raw", FileKind::Binary, "Raw bytes (*.RAW)", false, FileWriter::Data,
                       false, kExportDataDialog};
    const FileType ppm{"ppm",
                       FileKind::Picture,
                       "PPM - Portable Pixmap",
                       true,
                       FileWriter::Picture,
                       false,
                       kImportDialog | kExportImageDialog};
    addFileType(raw);
    addFileType(ppm);
    EXPECT_NE(exportDataFilter(0).find("|Raw bytes (*.RAW)|*.raw"), std::string::npos);
    EXPECT_NE(dialogFilter(kImportDialog).find(";*.ppm|"), std::string::npos);
    EXPECT_NE(dialogFilter(kImportDialog).find("|PPM - Portable Pixmap|*.ppm"), std::string::npos);
    EXPECT_NE(dialogFilter(kExportImageDialog).find("|PPM - Portable Pixmap|*.ppm"),
              std::string::npos);
    EXPECT_EQ(exportFormatFor("level.RAW"), ExportFormat::Binary);
    EXPECT_TRUE(isPicturePath("art.ppm"));
    ui.exportFilterAnswers.push_back(3);  // the new type, chosen in Export Data's dialog
    ui.pathAnswers.push_back(dir.path("chosen"));
    e().command(cmd::ExportData);
    const std::vector<uint8_t> bytes =
        exportContents(planExport(document(), st().settings.output), ExportFormat::Binary);
    EXPECT_EQ(readText(dir.path("chosen")), std::string(bytes.begin(), bytes.end()));
    expectSameDecision(raw);
    expectSameDecision(ppm);
    removeFileType("raw");
    removeFileType("ppm");
    EXPECT_EQ(fileTypeOf("level.raw"), nullptr);
}

}  // namespace
