/*
 * Holds the rows that describe the command-line options and turns them into two texts: the --help
 * lines of one group, and the roff option list of the manual page. Both texts walk the same rows
 * and pick them by group; the headings come from a second table, kGroups. Texts pass through
 * filled first, which puts the preset and dialect names in place of the markers, and then through
 * wrapped for --help or roff for the manual. Lookups by name hand out pointers into the table
 * itself, which is constant, so the three uses share one set of rows.
 */
#include "cli/OptionTable.h"

#include "export/AsmDialects.h"
#include "export/EnginePresets.h"

namespace {

using G = OptionGroup;

// Each row gives group, name, value, help and manual, and all five are needed: a pointer left out
// would be null, and the writers below read value and manual through it without a test. Row order
// is the order within a group in both texts. Rows of one group need not stand together, since the
// writers filter by group, but a name should occur once: findCliOption stops at the first match,
// while both texts would print each copy.
const std::vector<CliOption> kOptions = {
    {G::Presets, "--preset", "NAME",
     "the layout: custom (the output options below) or an engine preset: PRESET_NAMES",
     "The layout of the bytes: custom (the output options below, the default, or "
     "Export_preset of --settings) or an engine preset: PRESET_NAMES. A preset lays out the "
     "bytes its engine reads and names its numbers; it ignores the output options."},
    {G::Presets, "--format", "asm|c|bin", "the writer, whatever OUTPUT is called",
     "The writer (assembler source, C source or raw bytes), whatever the output is called."},
    {G::Presets, "--const", "", "C arrays const (always with a preset)",
     "C arrays are declared const (a preset's always are)."},
    {G::Presets, "--shifts", "1|2|4|8", "custom: pre-shifted copies of each frame",
     "Custom layout: write that many copies of each frame, each 8/N pixels further right and "
     "one column wider; the copies take the place of frames in the sort order."},
    {G::Presets, "--pack", "zx0|zx0-back",
     "pack OUTPUT (data, a snapshot or a graphic) with ZX0, forward or backwards, as an OUTPUT "
     "ending .zx0 does",
     "Pack the output with ZX0, forward or backwards (for unpacking in place from the top), "
     "whatever its name: data, a snapshot or a graphic, not a picture. Assembler and C output "
     "hold the packed bytes, then NAME_SIZE (unpacked), NAME_PACKED_SIZE and NAME_DELTA (the "
     "margin for unpacking in place)."},
    {G::Presets, "--pack-frames", "", "packed: each frame apart, behind a table of offsets",
     "With packing, each frame packed on its own behind a table of 16-bit little-endian "
     "offsets, one per frame, counted from the start of the output (stated as "
     "NAME_FRAME1_OFFSET, ...); refused unless each frame's bytes lie together (the frame key "
     "outermost)."},

    {G::Output, "--data", "gfx+attr|attr+gfx|gfx|attr", "what is exported, and in which order",
     "What is written: pixel bytes followed by attribute bytes, attributes first, pixels only, "
     "or attributes only."},
    {G::Output, "--priorities", "01234",
     "sort priorities, innermost first: 0 X char, 1 char line, 2 Y char, 3 mask, 4 frame "
     "(each digit once)",
     "The sort order of the bytes: five digits, each of 0 to 4 once, innermost key first. The "
     "keys are 0 X char (the column of cells), 1 char line (the pixel line in a cell), 2 Y char "
     "(the row of cells), 3 mask (graphic or mask plane) and 4 frame. The default 01234 runs "
     "along each pixel line of the graphic, then down the lines of a row of cells, then down "
     "the rows; the mask and the frames come last."},
    {G::Output, "--interleave", "line|character|column|frames|sprite",
     "how pixel and attribute bytes alternate",
     "How pixel and attribute bytes alternate. The pixel bytes are cut into blocks, each "
     "followed (with attr+gfx, preceded) by the attributes of its cells. A block ends each time "
     "the loop of a key completes: line the X char key, character the char line key, column "
     "the Y char key, frames the frame key; sprite makes the whole graphic one block. A block "
     "always holds whole cells. With the default priorities, line gives a row of cells per "
     "block; with --priorities 10234 character gives one cell, and with 12034 column gives a "
     "column of cells."},
    {G::Output, "--mask-first", "",
     "the mask plane before the graphic plane: at the mask key's place in --priorities (key 3), "
     "the mask's part comes first (by default the whole mask of a frame before the frame's "
     "graphic)",
     "Write the mask plane before the graphic plane, at the place of the mask key in the "
     "priorities: with the default 01234 the whole mask of each frame comes before that "
     "frame's graphic; with the mask key innermost, each mask byte before its graphic byte."},
    {G::Output, "--attr-mask", "ink,paper,bright,flash",
     "mask these attribute parts (any of them)",
     "Give the mask plane attribute bytes too: a comma-separated, non-empty list of ink, "
     "paper, bright and flash; the byte is 7 x ink + 56 x paper + 64 x bright + 128 x flash of "
     "those chosen."},
    {G::Output, "--zigzag", "", "every other line runs right to left",
     "Odd pixel lines run from the last column to the first (when the X char key is inside "
     "the char line key)."},
    {G::Output, "--z88dk", "", "the two size bytes first",
     "Begin with two bytes, the height and the width in pixels, as z88dk's sprite libraries "
     "expect."},
    {G::Output, "--no-label", "", "no label (assembler)", "No label before assembler data."},
    {G::Output, "--append", "", "add to the end of OUTPUT instead of replacing it",
     "Add to the end of the output instead of replacing it."},
    {G::Output, "--asm", "ASM_WORDS", "the assembler dialect",
     "The assembler dialect, as in the editor's Assembler output menu."},
    {G::Output, "--name", "NAME", "label or array name (default: from INPUT's name)",
     "The label or array name; by default made from the file name as the editor does."},
    {G::Output, "--frame", "N", "the frame a picture output shows (default 1)",
     "The frame written to a picture, cut into tiles by --make-tiles, or located by --locate, "
     "from 1 (the default)."},
    {G::Output, "--settings", "FILE", "take the defaults from a Tilmora.ini",
     "Take the defaults of the options from this Tilmora.ini (the output options, "
     "Export_preset, Export_const, Export_shifts and the Import_ keys). Without it the "
     "program's own defaults are used, never the editor's settings file. Options given on the "
     "command line win over the file."},

    {G::Picture, "--method", "spectrum|none|ordered4|ordered8|floyd-steinberg|atkinson",
     "how colours are fitted (default spectrum)",
     "How a picture's colours are fitted to the Spectrum's, as the editor's Import dialog "
     "offers (default spectrum)."},
    {G::Picture, "--brightness", "N", "percent, 0 to 200 (default 100, the picture as it is)",
     "The picture's brightness before fitting, in percent, 0 to 200 (100: as it is)."},
    {G::Picture, "--contrast", "N", "percent, 0 to 200 (default 100)",
     "The picture's contrast before fitting, in percent, 0 to 200 (100: as it is)."},
    {G::Picture, "--saturation", "N", "percent, 0 to 200 (default 100)",
     "The picture's saturation before fitting, in percent, 0 to 200 (100: as it is)."},
    {G::Picture, "--sheet-cell", "WxH",
     "a sprite sheet of cells of W x H pixels (multiples of 8), read row by row into frames",
     "The picture is a sprite sheet of cells of W x H pixels (multiples of 8, at most "
     "256 x 192), read row by row into frames."},
    {G::Picture, "--sheet-grid", "CxR", "a sprite sheet of C columns and R rows of cells",
     "The picture is a sprite sheet of C columns and R rows of cells, read row by row into "
     "frames."},
    {G::Picture, "--margin", "N", "pixels round the sheet", "Pixels round the sprite sheet."},
    {G::Picture, "--spacing", "N", "pixels between the sheet's cells",
     "Pixels between the sprite sheet's cells."},
    {G::Picture, "--crop", "X,Y",
     "a part of the picture at full size (at most 256 x 192 from X, Y) instead of the whole "
     "picture scaled down to fit",
     "Take a part of the picture at full size, at most 256 x 192 pixels from its pixel (X, Y), "
     "instead of the whole picture scaled down to fit. A picture larger than 256 x 192 is "
     "otherwise shrunk, and standard error says so (\"scaled from 8000 x 8000 to 192 x "
     "192\")."},
    {G::Picture, "--key-colour", "RRGGBB", "this colour is transparent (the mask's background)",
     "This colour (six hex digits) is transparent: the graphic gets a mask, and the colour is "
     "its background."},

    {G::Animation, "--gif", "", "an animated GIF (also when OUTPUT ends .gif)",
     "An animated GIF of every frame, whatever the output's name."},
    {G::Animation, "--sheet", "COLUMNS",
     "a sprite sheet picture, frames in rows of COLUMNS (0: all in one row)",
     "A sprite sheet: every frame in one picture, in rows of COLUMNS frames (0: all in one "
     "row). The output must be a picture (PNG, GIF, BMP, JPG, PCX, TIF or XPM)."},
    {G::Animation, "--ticks", "N", "each frame shown N 50 Hz ticks (default 5, 10 a second)",
     "Each frame of an animation is shown for N ticks of 1/50 s (1 to 250, default 5: ten "
     "frames a second); flashing cells swap ink and paper every 16 ticks, as on the machine."},
    {G::Animation, "--delay", "MS", "each frame shown MS milliseconds (rounded to ticks)",
     "The same in milliseconds, rounded to whole ticks."},
    {G::Animation, "--ping-pong", "", "frames 1..N then back, instead of starting over",
     "The animation runs 1 to N and back (the end frames once), instead of starting over."},
    {G::Animation, "--zoom", "N", "each pixel N x N (1 to 4, default 1)",
     "Each pixel of an animation or sheet drawn N x N (1 to 4)."},
    {G::Animation, "--transparent", "",
     "the mask's background transparent (a PNG picture or sheet, or a GIF)",
     "Where the mask lets the background through, the animation, sheet or picture is "
     "transparent; only GIF and PNG output can be (any other is refused)."},

    {G::Maps, "--make-tiles", "WxH",
     "cut INPUT's frame (--frame N, default 1) into tiles of W x H pixels (8, 16, 24 or 32 "
     "each); the distinct tiles, in order of first appearance, become a tile set and the map "
     "indexes them. Writes the Tiled map MAP.tmx and beside it MAP.tsx (the tile set), MAP.png "
     "(its picture) and MAP.tlm (its graphic)",
     "Cut the frame (--frame, default 1) into tiles of W x H pixels (8, 16, 24 or 32 each); "
     "the distinct tiles, in order of first appearance, become a tile set and the map indexes "
     "them. Writes the Tiled map MAP.tmx and beside it MAP.tsx (the tile set), MAP.png (its "
     "picture) and MAP.tlm (its graphic), and prints the counts (\"768 cells -> 143 tiles\")."},
    {G::Maps, "--map-part", "map|types|tiles|all",
     "the tile numbers (default), the tile types (a byte per tile), the tiles (through the "
     "options above, one tile after another), or all three in one assembler or C file with "
     "the numbers NAME_MAP_WIDTH, _MAP_HEIGHT, _SCREEN_WIDTH, _SCREEN_HEIGHT, _SCREENS, _TILES "
     "and _TILE_BYTES",
     "With a Tiled map as input (.tmx, .tmj, .json): the tile numbers (default), the tile "
     "types (a byte per tile), the tiles (through the output options, one tile after another), "
     "or all three in one assembler or C file with the numbers NAME_MAP_WIDTH, "
     "NAME_MAP_HEIGHT, NAME_SCREEN_WIDTH, NAME_SCREEN_HEIGHT, NAME_SCREENS, NAME_TILES and "
     "NAME_TILE_BYTES. A .png output draws the whole map."},
    {G::Maps, "--map-order", "rows|screens",
     "row by row over the map (default), or screen by screen, each screen's rows in turn",
     "The map row by row (default), or screen by screen, each screen's rows in turn."},
    {G::Maps, "--screen", "WxH", "the screen size in tiles (default: the map's own)",
     "The screen size in tiles (default: the map's own)."},
    {G::Maps, "--map-bits", "4|8|16",
     "bits per tile (default 8, 16 past 256 tiles; 4 for at most 16 tiles, two to a byte, "
     "high nibble first)",
     "Bits per tile: 8 by default (16 past 256 tiles); 4 puts two tiles in a byte, high "
     "nibble first, for a set of at most 16 tiles."},

    {G::Other, "--info", "",
     "print INPUT's size, frames, mask, export size and the numbers the preset states (of a "
     "map: its sizes, tiles, screens and the bytes of each part)",
     "Print the size in pixels and in cells, the number of frames, whether there is a mask, "
     "how many bytes the options would export and the numbers a preset states; write nothing. "
     "With a map as input: the map's sizes, tiles, screens and the bytes of each part."},
    {G::Other, "--locate", "X,Y",
     "print the byte and bit holding pixel (X, Y) and the byte of its attribute (--frame N, "
     "--mask: of the mask; of a map: the screen, tile, type and map byte of the tile at "
     "column X, row Y)",
     "Print the byte and bit that hold pixel (X, Y) of the export and the byte of its "
     "attribute (of frame --frame, of the mask with --mask); write nothing. With a map as "
     "input: the screen, tile, type and map byte of the tile at column X, row Y."},
    {G::Other, "--mask", "", "with --locate: the pixel of the mask",
     "With --locate, the pixel of the mask plane rather than of the graphic."},
    {G::Other, "--help", "", "print this help", "Print a short help and exit."},
    {G::Other, "--version", "", "print the version and the picture helper's sandbox",
     "Print the version, and whether the picture helper runs in its sandbox, and exit."},
};

// Ties a group to its two headings, a long one for the terminal and a short one for the manual.
// The heading is found by comparing group, not by position.
struct GroupTitle {
    OptionGroup group;
    // Wrapped to the help's width from column 0 but not passed through filled, so a marker such as
    // PRESET_NAMES would be printed as it stands here.
    const char* help;    // the heading in --help
    // Goes into the .SS line unescaped, so it has to be plain words without backslashes or line
    // breaks.
    const char* manual;  // the subsection of the manual page
};

// The order here is the order of the manual's subsections. A new OptionGroup value needs a row:
// without one, optionHelpText would print the group's options with no heading, and
// optionManualText, which starts from these rows, would leave its options out altogether.
const GroupTitle kGroups[] = {
    {G::Presets, "Engine presets (default: custom, or Export_preset of --settings):",
     "Presets and writers"},
    {G::Output, "Output options (default: the program's own, or those of --settings):",
     "Output options"},
    {G::Picture, "Picture input (as the editor's Import; a GIF gives all its frames):",
     "Picture input"},
    {G::Animation, "Animation (every frame; flashing cells blink as on the machine):",
     "Animation"},
    {G::Maps,
     "Tiles and maps (a map INPUT, Tiled's .tmx, .tmj or .json, exports its parts; a .png "
     "OUTPUT draws the whole map):",
     "Tiles and maps"},
    {G::Other, "Other:", "Other"},
};

// Joins the presets' names with commas, in the order enginePresets gives them. The custom layout
// is left out because the --preset texts that use this list already name it before the marker.
std::string presetNames() {
    std::string names;
    const std::vector<EnginePreset>& presets = enginePresets();
    for (size_t i = 0; i < presets.size(); ++i) {
        // Wrapping kCustomPreset in a std::string makes this a comparison of the characters, not
        // of two addresses.
        if (presets[i].name == std::string(kCustomPreset)) continue;
        // Tests the text so far, not i: if the skipped custom preset came first, a test on i would
        // leave a comma in front of the first name.
        if (!names.empty()) names += ", ";
        names += presets[i].name;
    }
    return names;
}

// The text with PRESET_NAMES and ASM_WORDS filled in.
std::string filled(std::string text) {
    // Replaces every occurrence of marker, wherever it stands, even inside a longer word. It
    // changes the by-value parameter text through the reference, so the caller's string and the
    // table stay as they are.
    const auto fill = [&](const std::string& marker, const std::string& by) {
        // The search goes on behind the inserted words, not at their start, so a replacement that
        // happened to contain its own marker could not make the loop run for ever.
        for (size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + by.size()))
            text.replace(at, marker.size(), by);
    };
    // The second fill also runs over the names the first one put in, so no preset name may contain
    // ASM_WORDS. Both lists are built on each call, whether or not the text holds a marker.
    fill("PRESET_NAMES", presetNames());
    fill("ASM_WORDS", asmDialectWords());
    return text;
}

// Words laid out from column indent, lines of at most width columns; the
// first line goes on from column `at`.
std::string wrapped(const std::string& text, size_t at, size_t indent, size_t width) {
    // Greedy filling: a word stays on the line as long as it and the space before it fit. With
    // width 79 and 70 columns used, a word of 8 letters ends exactly at 79 and stays; one of 9
    // goes to the next line. Words are split at spaces only and measured in bytes, so texts should
    // be ASCII without line breaks. The result has no newline at its end; callers add it.
    std::string out;
    // Callers that have already written something on the line pass its length as at; only the
    // count uses it, no padding is written for it.
    size_t column = at;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        // The last word has no space after it. Ending it at the size of the text puts start one
        // past the end below, which stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Leading, trailing or doubled spaces give empty words; skipping them collapses the run to
        // one space.
        if (word.empty()) continue;
        // The test on first keeps a word longer than the whole line from breaking again and again:
        // it is written uncut, alone on its line, and runs past the width.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            // The indent already separates the word from the margin, so the new line's first word
            // must not get a space as well.
            first = true;
        }
        if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

// Plain text made safe for roff: backslashes, hyphens, and a line start that
// roff would read as a request.
std::string roff(const std::string& text) {
    // Takes one paragraph without line breaks, as only its very first character is checked for a
    // request. Double quotes pass unchanged, which is right in running text but would end the
    // quoted argument that optionManualText writes around a value, so the values in the table hold
    // none.
    std::string out;
    for (char c : text) {
        // The backslash is roff's escape character, so it is written as an escape itself. An
        // escaped hyphen prints as a minus sign, the character a reader must type for an option.
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // The prefix is a zero-width character: a text starting ".zx0" becomes "\&.zx0", which prints
    // the same but no longer starts with a control character.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

}  // namespace

// The reference and pointers to rows stay good for the rest of the run, since the vector is
// constant. It is filled during start-up, however, so the initialiser of a global in another
// source file must not rely on it.
const std::vector<CliOption>& cliOptions() { return kOptions; }

// Compares the whole name, dashes included and case-sensitive, so an argument with its value
// joined on, such as --zoom=2, finds no row. The caller must not delete the result.
const CliOption* findCliOption(const std::string& name) {
    const std::string wanted = name == "-h" ? "--help" : name;
    // Going by reference matters: the address returned has to be that of the row in the table, not
    // of a loop copy that is gone on return.
    for (const CliOption& o : kOptions)
        if (wanted == o.name) return &o;
    return nullptr;
}

// Builds one group's block: the heading, then each option with its help in a column starting at
// 24, which leaves 55 characters a line for the text. The caller chooses which groups to print and
// in what order.
std::string optionHelpText(OptionGroup group) {
    constexpr size_t kColumn = 24, kWidth = 79;
    std::string text;
    for (const GroupTitle& g : kGroups)
        if (g.group == group) text += wrapped(g.help, 0, 0, kWidth) + "\n";
    for (const CliOption& o : kOptions) {
        if (o.group != group) continue;
        std::string head = std::string("  ") + o.name;
        // The value is filled in before the length is measured, so a marker that grows into a long
        // list is laid out by its real size. A flag's empty value adds no trailing space.
        if (*o.value) head += std::string(" ") + filled(o.value);
        // Demands at least two spaces between option and text. "  --format asm|c|bin" has 20
        // characters and is padded with 4; a head of 22 just fits, and one of 23 gets a line to
        // itself. The test also keeps the unsigned subtraction below from wrapping round.
        if (head.size() + 2 <= kColumn) {
            head += std::string(kColumn - head.size(), ' ');
            text += head + wrapped(filled(o.help), kColumn, kColumn, kWidth) + "\n";
        } else {
            // The padding is written here because wrapped indents only the lines it starts itself,
            // not the one it continues.
            text += head + "\n" + std::string(kColumn, ' ') +
                    wrapped(filled(o.help), kColumn, kColumn, kWidth) + "\n";
        }
    }
    return text;
}

// Writes a .SS subsection for each row of kGroups and under it a .TP entry for each option of that
// group. Lines are not wrapped, as roff fills paragraphs itself.
std::string optionManualText() {
    std::string text;
    for (const GroupTitle& g : kGroups) {
        text += ".SS " + std::string(g.manual) + "\n";
        for (const CliOption& o : kOptions) {
            if (o.group != g.group) continue;
            // .TP takes the next line as the tag and what follows as the indented paragraph, so
            // exactly one line with the option must come between this and its text.
            text += ".TP\n";
            // Filled first so that the test below looks for a bar in the words the reader will
            // see, not in the marker. WxH has no bar and counts as a placeholder; asm|c|bin is a
            // choice. The two literal values without a bar are listed by their exact text, so
            // changing them in the table, or adding another such value, means changing the test
            // too.
            const std::string value = filled(o.value);
            // A choice of words is written as it is typed, a placeholder in
            // italics.
            const bool placeholder =
                !value.empty() && value.find('|') == std::string::npos && value != "01234" &&
                value != "ink,paper,bright,flash";
            // .BI and .BR set their arguments in alternating fonts and join them without a space,
            // which is why the quoted value begins with one: --frame gives .BI \-\-frame " N", the
            // option bold and N italic. .BR sets a choice in roman instead.
            if (value.empty()) text += ".B " + roff(o.name) + "\n";
            else if (placeholder) text += ".BI " + roff(o.name) + " \" " + roff(value) + "\"\n";
            else text += ".BR " + roff(o.name) + " \" " + roff(value) + "\"\n";
            // An empty manual text falls back on the help. Escaping comes after filling, so
            // hyphens in the inserted preset or dialect names are escaped as well.
            text += roff(filled(*o.manual ? o.manual : o.help)) + "\n";
        }
    }
    return text;
}
