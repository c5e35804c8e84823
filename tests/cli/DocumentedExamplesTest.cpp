// Every tilmora-export example of the README and the manual pages, run as a
// user would run it, in a folder holding the files it names, and checked
// against what its caption says it gives.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../files/FileTestSupport.h"
#include "canvas/Palette.h"
#include "files/GraphicFiles.h"
#include "files/ProcessImageCodec.h"
#include "pack/Zx0.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Example {
    std::string where;   // the file and line it comes from
    std::string script;  // shell commands, or a Makefile when makefile
    bool makefile = false;
};

bool namesTheProgram(const std::string& text) {
    return text.find("tilmora-export ") != std::string::npos &&
           text.find("[options]") == std::string::npos;
}

// Fenced blocks (```make, ```sh) and `tilmora-export ...` code spans.
std::vector<Example> readmeExamples(const std::string& path) {
    std::vector<Example> found;
    std::istringstream in(textOf(path));
    std::string line, block, fence;
    int number = 0, blockStart = 0;
    bool inBlock = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (!inBlock) {
                inBlock = true;
                fence = line.substr(3);
                block.clear();
                blockStart = number;
            } else {
                inBlock = false;
                if (namesTheProgram(block))
                    found.push_back({path + ":" + std::to_string(blockStart), block,
                                     fence == "make"});
            }
            continue;
        }
        if (inBlock) {
            block += line + "\n";
            continue;
        }
        for (std::size_t at = line.find("`tilmora-export "); at != std::string::npos;
             at = line.find("`tilmora-export ", at + 1)) {
            const std::size_t end = line.find('`', at + 1);
            if (end == std::string::npos) continue;
            const std::string command = line.substr(at + 1, end - at - 1);
            // A whole command names an input and an output, not just an option.
            if (namesTheProgram(command) && command.find('.') != std::string::npos)
                found.push_back({path + ":" + std::to_string(number), command + "\n", false});
        }
    }
    return found;
}

// The .EX ... .EE blocks of a manual page, with the roff escapes undone.
std::vector<Example> manExamples(const std::string& path) {
    std::vector<Example> found;
    std::istringstream in(textOf(path));
    std::string line, block;
    int number = 0, blockStart = 0;
    bool inBlock = false;
    while (std::getline(in, line)) {
        ++number;
        if (line == ".EX") {
            inBlock = true;
            block.clear();
            blockStart = number;
        } else if (line == ".EE") {
            inBlock = false;
            if (namesTheProgram(block))
                found.push_back({path + ":" + std::to_string(blockStart), block,
                                 block.find("%.asm:") != std::string::npos});
        } else if (inBlock) {
            for (std::size_t at; (at = line.find("\\-")) != std::string::npos;)
                line.replace(at, 2, "-");
            block += line + "\n";
        }
    }
    return found;
}

int runShell(const std::string& folder, const std::string& command, std::string& output) {
    const std::string log = folder + "/.log";
    const int raw = std::system(("cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                 command + " >'" + log + "' 2>&1")
                                    .c_str());
    output = textOf(log);
    fs::remove(log);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The numbers of the DEFB lines of dialect 0 assembler source.
std::vector<int> defbValues(const std::string& text) {
    std::vector<int> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("\tDEFB\t", 0) != 0) continue;
        std::istringstream numbers(line.substr(6));
        std::string number;
        while (std::getline(numbers, number, ',')) values.push_back(std::stoi(number));
    }
    return values;
}

TEST(DocumentedExamples, EveryExampleRunsAndGivesWhatItsCaptionSays) {
    const fs::path program(TILMORA_EXPORT_PROGRAM);
    const std::string helper = program.parent_path() / "tilmora-image";
    if (!fs::exists(helper)) GTEST_SKIP() << "no tilmora-image in this build";
    const std::string source = TILMORA_SOURCE_DIR;
    std::vector<Example> examples = readmeExamples(source + "/README.md");
    for (const char* page : {"/data/man/tilmora-export.1.in", "/data/man/tilmora.1.in"}) {
        const auto more = manExamples(source + page);
        examples.insert(examples.end(), more.begin(), more.end());
    }
    // The README's GIF, its Makefile and its loop; the manual's three.
    ASSERT_GE(examples.size(), 6u);

    ScratchDir bin;
    fs::create_symlink(program, bin.path("tilmora-export"));
    const ProcessImageCodec codec(helper);
    const auto ship = loadGraphic(filetest::shipFixturePath());
    ASSERT_TRUE(ship.document);

    int checked = 0;
    for (const Example& example : examples) {
        SCOPED_TRACE(example.where + "\n" + example.script);
        // Everything an example names, in a folder of its own.
        ScratchDir work;
        for (const char* folder : {"docs", "gfx", "art", "src/gfx"})
            fs::create_directories(work.path(folder));
        fs::copy_file(filetest::shipFixturePath(), work.path("ship.tlm"));
        fs::copy_file(filetest::shipFixturePath(), work.path("gfx/ship.tlm"));
        fs::copy_file(source + "/docs/ball.tlm", work.path("docs/ball.tlm"));
        fs::copy_file(source + "/Tilmora.ini", work.path("Tilmora.ini"));
        Pixmap picture(16, 8);
        picture.fillRect(0, 0, 16, 8, paletteColour(7, false));
        picture.fillRect(0, 0, 4, 4, paletteColour(2, false));
        for (const char* name : {"title.png", "art/a.png", "art/b.png"})
            ASSERT_TRUE(codec.save(work.path(name), picture)) << name;
        // A sheet of three 16x16 cells 4 pixels apart on magenta.
        Pixmap sheet(56, 16);
        sheet.fillRect(0, 0, 56, 16, Rgb{255, 0, 255});
        for (int cell = 0; cell < 3; ++cell)
            sheet.fillRect(cell * 20 + 4, 4, 8, 8, paletteColour(2, false));
        ASSERT_TRUE(codec.save(work.path("art/walk.png"), sheet));

        const std::string path = "PATH='" + bin.dir + "':\"$PATH\" ";
        std::string output;
        int status;
        if (example.makefile) {
            std::ofstream(work.path("Makefile")) << example.script;
            // A Makefile of pattern rules only is asked for one of its files.
            const bool hasTarget = example.script.find("all:") != std::string::npos;
            status = runShell(work.dir, path + "make" + (hasTarget ? "" : " ship.asm"), output);
        } else {
            std::ofstream(work.path("example.sh")) << example.script;
            status = runShell(work.dir, path + "bash -e example.sh", output);
        }
        ASSERT_EQ(status, 0) << output;

        // What the captions promise.
        if (fs::exists(work.path("ship.bin.zx0"))) {
            // Packing: the packed data unpacks, --info states both sizes, the
            // frames packed apart come with their numbers, and the packed
            // graphic opens again.
            const std::string packed = textOf(work.path("ship.bin.zx0"));
            EXPECT_EQ(zx0Unpack(std::vector<uint8_t>(packed.begin(), packed.end()), false).error,
                      "");
            EXPECT_NE(output.find("packed bytes: "), std::string::npos) << output;
            EXPECT_NE(output.find("delta: "), std::string::npos) << output;
            EXPECT_NE(textOf(work.path("ship.asm")).find("SHIP_FRAME1_OFFSET"), std::string::npos);
            EXPECT_TRUE(fs::exists(work.path("ship.png")));
            ++checked;
            continue;
        }
        if (fs::exists(work.path("docs/ball.gif"))) {
            // The README shows the GIF this command makes.
            EXPECT_EQ(textOf(work.path("docs/ball.gif")), textOf(source + "/docs/ball.gif"));
            ++checked;
        }
        if (fs::exists(work.path("gfx/ship.asm"))) {
            EXPECT_EQ(textOf(work.path("gfx/ship.asm")).rfind("; ASM source file", 0), 0u);
            ++checked;
        }
        if (fs::exists(work.path("src/gfx/a.c"))) {
            EXPECT_NE(textOf(work.path("src/gfx/a.c")).find("unsigned char a["),
                      std::string::npos);
            EXPECT_NE(textOf(work.path("src/gfx/b.c")).find("unsigned char b["),
                      std::string::npos);
            ++checked;
        }
        if (fs::exists(work.path("gfx/walk.tlm"))) {
            // "A frame per cell and a mask": three cells, magenta the background.
            const LoadResult walk = loadGraphic(work.path("gfx/walk.tlm"));
            ASSERT_TRUE(walk.document);
            EXPECT_EQ(walk.document->frameCount, 3);
            EXPECT_EQ(walk.document->layerCount, 2);
            EXPECT_EQ(walk.document->firstFrame->mask->pixel(0, 0), 1);
            EXPECT_EQ(walk.document->firstFrame->mask->pixel(4, 4), 0);
            ++checked;
        }
        if (fs::exists(work.path("level.tmx"))) {
            // The map, and beside it its tile set, the set's picture and graphic.
            for (const char* name : {"level.tsx", "level.png", "level.tlm"})
                EXPECT_TRUE(fs::exists(work.path(name))) << name;
            EXPECT_NE(output.find("2 cells \u2192 2 tiles"), std::string::npos) << output;
            ++checked;
        }
        if (fs::exists(work.path("font.c"))) {
            // Pixels only: 16 x 8 is two cells of 8 bytes.
            EXPECT_NE(textOf(work.path("font.c")).find("unsigned char font[16] = {"),
                      std::string::npos);
            ++checked;
        }
        if (fs::exists(work.path("ship.asm"))) {
            const std::vector<int> values = defbValues(textOf(work.path("ship.asm")));
            if (example.script.find("--interleave character") != std::string::npos) {
                // "Attributes after each cell": every cell's 8 pixel bytes,
                // then its attribute, cell after cell along the rows.
                const Layer& frame = *ship.document->firstFrame;
                std::vector<int> want;
                for (int row = 0; row < frame.heightChars; ++row)
                    for (int col = 0; col < frame.widthChars; ++col)
                        for (int i = 0; i < kCellBytes; ++i) want.push_back(frame.cell(col, row)[i]);
                ASSERT_GE(values.size(), want.size());
                EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + want.size()), want);
            } else {
                EXPECT_FALSE(values.empty());
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(examples.size()));
}

}  // namespace
