/*
 * Runs the exporter's command line from its words to an exit status. parseExportArguments turns
 * the words into a request or a refusal; runExportCommand lays the request over the settings,
 * picks the kind of output, loads or imports the input and hands the graphic to one writer.
 * Options that were not given stay unset in the request, so the applyTo methods leave those
 * settings as they are. The writers answer with a text that is empty on success, and that text
 * becomes the message and the exit status.
 */
#include "cli/ExportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <ostream>

#include "TilmoraVersion.h"
#include "anim/AnimationFiles.h"
#include "anim/SpriteSheet.h"
#include "anim/Timing.h"
#include "app/ImportPreferences.h"
#include "app/Settings.h"
#include "canvas/Render.h"
#include "cli/MapCommand.h"
#include "cli/OptionTable.h"
#include "export/AsmDialects.h"
#include "export/EnginePresets.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "export/ExportPlan.h"
#include "export/PlanPacking.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/GraphicFiles.h"
#include "files/HelperSandbox.h"
#include "files/ProcessImageCodec.h"
#include "files/Progress.h"

namespace {

constexpr const char* kUsage =
    "usage: tilmora-export [options] INPUT OUTPUT\n"
    "       tilmora-export --info [options] INPUT\n"
    "       tilmora-export --locate X,Y [--frame N] [--mask] [options] INPUT\n";

constexpr const char* kHelp =
    "Converts a Tilmora graphic (.tlm), a screen snapshot (.scr), either packed\n"
    "with ZX0 (.tlm.zx0, .scr.zx0), or a picture\n"
    "(BMP, GIF, JPG, PNG, PCX, TIF, IFF, XPM, fitted to Spectrum cells as Import\n"
    "fits it) into what the editor's Export Data, Save or Export Image writes.\n"
    "The output's ending picks the kind: .asm .inc .s .z80 .a80 assembler source,\n"
    ".c .h C source, .bin raw bytes, TLM graphic, SCR screen snapshot (256x192),\n"
    "PNG BMP JPG PCX TIF XPM a picture of one frame, GIF an animation of every\n"
    "frame; any other data file as its last three letters say (BIN, ASM, else C),\n"
    "or as --format says.\n"
    "\n"
    "@OPTIONS@"
    "Exit status: 0 done, 1 the input could not be read or the output written\n"
    "(nothing is left half-written), 2 bad arguments.\n";

// The place of a word in this list is the number stored in SaveAttrOption, so "gfx" stands for 2.
// Reordering the words would change what --data sets.
const std::vector<std::string> kDataNames = {"gfx+attr", "attr+gfx", "gfx", "attr"};
// Places are the values of Interleave. Value 3 has no word here; the empty string holds its place
// so that "frames" stays 4 and "sprite" stays 5, and indexOf refuses an empty value, so it can't
// be chosen.
const std::vector<std::string> kInterleaveNames = {"line", "character", "column",
                                                   "",     "frames",    "sprite"};
// The order must match the four parts that applyTo reads by position: 0 ink, 1 paper, 2 bright, 3
// flash.
const std::vector<std::string> kAttrNames = {"ink", "paper", "bright", "flash"};
const std::vector<std::string> kFormatNames = {"asm", "bin", "c"};  // as ExportFormat
// Place 0 is empty, so --pack can't ask for "no packing". runExportCommand tests for 2,
// "zx0-back", by number when it saves a graphic.
const std::vector<std::string> kPackNames = {"", "zx0", "zx0-back"};  // as Export_pack

// The help, with the options' lines from the option table.
std::string helpText() {
    std::string help = kHelp;
    std::string options;
    // The Maps options are listed here too, although parseExportArguments refuses them: a map
    // command has gone to runMapCommand before that parser runs.
    for (const OptionGroup group : {OptionGroup::Presets, OptionGroup::Output, OptionGroup::Picture,
                                    OptionGroup::Animation, OptionGroup::Maps, OptionGroup::Other})
        options += optionHelpText(group);
    const std::string marker = "@OPTIONS@";
    // kHelp has to keep the marker. Without it find would return npos and replace would throw.
    help.replace(help.find(marker), marker.size(), options + "\n");
    return help;
}

// "X,Y" of two numbers from 0.
std::optional<std::pair<int, int>> pixelPlace(const std::string& text) {
    // The first comma splits the text, so a second one ends up in the y part and is refused there:
    // "12,7" gives 12 and 7, "12,7,1" gives nothing.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto number = [](const std::string& t) -> std::optional<int> {
        // Only digits, and at most four of them, reach stoi, so it can neither throw nor overflow.
        // Signs and spaces are refused, which is why a place is never negative.
        if (t.empty() || t.size() > 4 ||
            !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(t);
    };
    const auto x = number(text.substr(0, comma)), y = number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return std::make_pair(*x, *y);
}

// Turns an option's word into its place in a list, which is the number the settings hold. The
// match is exact, capitals included.
std::optional<int> indexOf(const std::vector<std::string>& names, const std::string& value) {
    // Lists use "" to hold the place of a value without a word, so an empty value must not find
    // it.
    if (value.empty()) return std::nullopt;
    const auto it = std::find(names.begin(), names.end(), value);
    if (it == names.end()) return std::nullopt;
    return static_cast<int>(it - names.begin());
}

// Accepts 1 to 999999. Leading zeros are allowed but count towards the six digits: "007" is 7,
// while "0" gives nothing.
std::optional<int> positiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < 1) return std::nullopt;
    return n;
}

// Reads five digits from 0 to 4 as five numbers, in the order written: "40213" becomes 4, 0, 2, 1,
// 3. isPriorityOrder then decides whether they make a valid order.
std::optional<std::array<int, 5>> priorityOrder(const std::string& text) {
    if (text.size() != 5) return std::nullopt;
    std::array<int, 5> order{};
    for (int i = 0; i < 5; ++i) {
        if (text[i] < '0' || text[i] > '4') return std::nullopt;
        order[i] = text[i] - '0';
    }
    if (!isPriorityOrder(order)) return std::nullopt;
    return order;
}

// Turns a comma-separated list of words into four flags, placed as in kAttrNames: "ink,flash"
// gives 1, 0, 0, 1. Naming a part twice changes nothing. An empty part, as after a trailing comma,
// refuses the whole list.
std::optional<std::array<int, 4>> attributeParts(const std::string& text) {
    std::array<int, 4> parts{};
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last part comma is npos, and the length npos - start is still larger than what
        // remains, so substr takes everything up to the end.
        const auto part = indexOf(kAttrNames, text.substr(start, comma - start));
        if (!part) return std::nullopt;
        parts[*part] = 1;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// "WxH" as two numbers, each 0 to 99999.
std::optional<std::pair<int, int>> sizePair(const std::string& text) {
    // The first x, small or capital, splits the text: "16x24" gives 16 and 24. A zero passes here;
    // sheetCutProblem judges the numbers later.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const auto digits = [](const std::string& t) -> std::optional<int> {
        if (t.empty() || t.size() > 5 ||
            !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(t);
    };
    const auto a = digits(text.substr(0, x)), b = digits(text.substr(x + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// 0 to 99999.
std::optional<int> zeroOrMore(const std::string& text) {
    // positiveNumber refuses 0, so it is answered first.
    if (text == "0") return 0;
    return positiveNumber(text);
}

// Leaves the request unset, which is how runExportCommand tells a refusal from a parsed command
// line. What was parsed before the refusal is dropped.
ParsedRequest refuse(std::string why) {
    ParsedRequest r;
    r.error = std::move(why);
    return r;
}

// Picks the writer in runExportCommand's switch. Sheet is never chosen from a file name by
// outputKind; it comes from --sheet.
enum class OutputKind { Data, Native, Snapshot, Picture, Animation, Sheet };

// The largest --zoom accepted. It reaches animations and sheets through animationOutput;
// writePicture draws at scale 1 whatever the zoom.
constexpr int kMaxExportZoom = 4;

// What OUTPUT's file type asks for; data for any name that names none.
OutputKind outputKind(const std::string& path) {
    const FileType* type = fileTypeOf(path);
    // A name without a known type is treated like a type without a writer, and both end as data.
    switch (type ? type->writer : FileWriter::None) {
        case FileWriter::Save:
            // Screens and graphics share the Save writer and saveGraphic. They are kept apart
            // because a snapshot earns a notice when frames or a mask are left out.
            return type->kind == FileKind::Screen ? OutputKind::Snapshot : OutputKind::Native;
        case FileWriter::Picture: return OutputKind::Picture;
        case FileWriter::Animation: return OutputKind::Animation;
        case FileWriter::Data:
        case FileWriter::None: break;
    }
    return OutputKind::Data;  // as Export Data decides
}

// A picture of frame n as Export Image writes it: the frame at scale 1;
// with transparent, the mask's background transparent as in a sheet.
std::string writePicture(Document& document, int n, const std::string& path, bool transparent,
                         const ImageCodec* codec) {
    // A null layer stands for a frame number the graphic doesn't have. The number can't be checked
    // while parsing, as the graphic isn't loaded by then.
    Layer* frame = document.frame(n);
    if (!frame)
        return document.path + " has " + std::to_string(document.frameCount) +
               (document.frameCount == 1 ? " frame" : " frames") + ", not " + std::to_string(n) +
               ".";
    // Without a codec nothing is drawn and the picture counts as not written. For transparency the
    // background is drawn in kTransparentKey and the codec gets the same key, so the two arguments
    // must stay equal.
    const bool saved =
        codec && (transparent ? codec->saveKeyed(path,
                                                 renderFrame(*frame, MaskView::OverGround, false,
                                                             1, kTransparentKey),
                                                 kTransparentKey)
                              : codec->save(path, renderPreview(*frame, false, ZoneHighlight{}, 1)));
    return saved ? "" : path + " can't be written";
}

// Pictures that can hold transparent pixels.
bool holdsTransparency(const std::string& path) {
    const FileType* type = fileTypeOf(path);
    return type && type->transparency;
}

// Pictures a sprite sheet can be written to.
bool holdsSheet(const std::string& path) {
    const FileType* type = fileTypeOf(path);
    // Any writer will do, not just the Picture one, so a picture type written as an animation can
    // hold a sheet as well.
    return type && type->kind == FileKind::Picture && type->writer != FileWriter::None;
}

// Why the output cannot be what the options ask for (a usage error), or "".
std::string unfitOutput(const ExportRequest& request, OutputKind kind) {
    // Only the first reason found is returned. The request's output name is looked at here, not
    // the graphic, so this can run before any input is read.
    if (kind == OutputKind::Sheet && !holdsSheet(request.output))
        return "--sheet writes a picture: OUTPUT must end .png, .gif, .bmp, .jpg, .pcx, .tif "
               "or .xpm";
    if (request.pack && kind != OutputKind::Data && kind != OutputKind::Native &&
        kind != OutputKind::Snapshot)
        return "--pack packs data, a screen snapshot or a graphic: not a picture";
    // An animation passes whatever its file name, since --gif picks that kind without looking at
    // the ending. A sheet or a single picture needs a type that can store transparent pixels.
    if (request.transparent &&
        !(kind == OutputKind::Animation ||
          ((kind == OutputKind::Sheet || kind == OutputKind::Picture) &&
           holdsTransparency(request.output))))
        return "--transparent needs a .png or .gif OUTPUT (a picture, a sheet or an animation)";
    return "";
}

// The animation outputs go through the same writers as Export Animation.
AnimationOutput animationOutput(const ExportRequest& request) {
    AnimationOutput output;
    output.ticksPerFrame = request.ticksPerFrame;
    output.zoom = request.zoom;
    output.order = request.pingPong ? PlayOrder::PingPong : PlayOrder::Loop;
    output.transparent = request.transparent;
    // No --sheet and "--sheet 0" both become 0 columns here. Their difference matters earlier,
    // where a set value, even 0, selects the sheet output.
    output.sheetColumns = request.sheetColumns.value_or(0);
    return output;
}

std::string writeAnimation(const Document& document, const ExportRequest& request,
                           const ImageCodec* codec) {
    // The writer only tells whether it worked; the text built here puts that into the form the
    // other writers use, empty for success.
    return writeAnimationGif(codec, request.output, document, animationOutput(request))
               ? ""
               : request.output + " can't be written";
}

std::string writeSheet(const Document& document, const ExportRequest& request,
                       const ImageCodec* codec) {
    return writeSpriteSheet(codec, request.output, document, animationOutput(request))
               ? ""
               : request.output + " can't be written";
}

// Prints the graphic's own facts first, then what an export with these settings would hold.
// Nothing is written to a file, and the document must have a first frame, as it is read untested.
void printInfo(const std::string& input, const Document& document,
               const ExportSettings& settings, std::ostream& out) {
    const Layer& first = *document.firstFrame;
    const ExportPlan plan = planExport(document, settings);
    out << "file: " << input << "\n"
        << "size: " << first.width << " x " << first.height << " pixels, " << first.widthChars
        << " x " << first.heightChars << " cells\n"
        << "frames: " << document.frameCount << "\n"
        << "mask: " << (document.layerCount == 2 ? "yes" : "no") << "\n";
    if (plan.preset != kCustomPreset) out << "preset: " << plan.preset << "\n";
    // A graphic that can't be exported can still be described: the reason becomes a line of the
    // report, and runExportCommand still returns the done status.
    if (!plan.error.empty()) {
        out << "export: " << plan.error << "\n";
        return;
    }
    out << "export bytes: " << plan.bytes.size() << "\n";
    // The packed sizes are printed only when the plan has any; packed lives for these lines alone.
    if (const PackedSizes packed = packedSizes(plan); packed.any)
        out << "packed bytes: " << packed.packed << "\n"
            << "delta: " << packed.delta << "\n";
    // Each constant gets the prefix of the plan's writer, so the lines follow the syntax chosen
    // for the output.
    for (const NamedConstant& c : plan.constants)
        out << plan.writer.constantPrefix << c.name << " " << c.value << "\n";
}

// --locate: the byte map's answer for one pixel.
int printLocation(const Document& document, const ExportSettings& settings,
                  const ExportRequest& request, std::ostream& out, std::ostream& err) {
    const ExportPlan plan = planExport(document, settings);
    // A refused plan is the graphic's trouble and gives the failed status. The checks below
    // concern the numbers the user typed and give the usage status.
    if (!plan.error.empty()) {
        err << aboutPath(plan.error, {request.input}) << "\n";
        return kExitFailed;
    }
    const Layer& first = *document.firstFrame;
    // Needs a request with --locate set; the caller tests that before coming here.
    const auto [x, y] = *request.locate;
    // Places count from 0, so a graphic 256 pixels wide takes x from 0 to 255. Negative numbers
    // can't occur, because pixelPlace accepts digits only.
    if (x >= first.width || y >= first.height) {
        err << "tilmora-export: " << x << "," << y << " lies outside the graphic's " << first.width
            << " x " << first.height << " pixels\n";
        return kExitUsage;
    }
    if (request.frame > document.frameCount) {
        err << "tilmora-export: " << document.path << " has " << document.frameCount
            << (document.frameCount == 1 ? " frame" : " frames") << ", not " << request.frame
            << "\n";
        return kExitUsage;
    }
    // Two layers mean a graphic with a mask, the same test printInfo uses.
    if (request.mask && document.layerCount != 2) {
        err << "tilmora-export: " << document.path << " has no mask\n";
        return kExitUsage;
    }
    // --frame counts from 1 and locatePixel from 0, so frame 1 is passed as 0.
    out << locationText(locatePixel(plan, x, y, request.frame - 1, request.mask)) << "\n";
    return kExitDone;
}

}  // namespace

// Puts the first path in front of a message unless the message already begins with one of the
// paths. With the paths "a.bin" and "b.tlm", "b.tlm has no mask" stays as it is, and "disk full"
// becomes "a.bin: disk full". Without paths the text comes back unchanged.
std::string aboutPath(const std::string& text, std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        if (!path.empty() && text.rfind(path, 0) == 0) return text;
    return paths.size() == 0 ? text : *paths.begin() + ": " + text;
}

// Overwrites only what the command line gave. The plain flags can switch a setting on but not off,
// so one that the settings file turned on stays on.
void ExportRequest::applyTo(ExportSettings& settings) const {
    // The layout options go into the custom set even when a preset is named; the preset's name is
    // stored beside it.
    applyTo(settings.custom);
    if (preset) settings.Export_preset = *preset;
    if (constArray) settings.Export_const = 1;
    if (shifts) settings.Export_shifts = *shifts;
    if (pack) settings.Export_pack = *pack;
    if (packFrames) settings.Export_pack_frames = 1;
}

void ExportRequest::applyTo(OutputOptions& o) const {
    if (data) o.SaveAttrOption = *data;
    if (priorities) o.Priorities = *priorities;
    if (interleave) o.Interleave = *interleave;
    if (asmType) o.AsmType = *asmType;
    // The option replaces all four parts, not only those it names: "ink,paper" also turns bright
    // and flash off, whatever the settings held.
    if (attrMask) {
        o.AttrMask = 1;
        o.AttrMaskInk = (*attrMask)[0];
        o.AttrMaskPaper = (*attrMask)[1];
        o.AttrMaskBright = (*attrMask)[2];
        o.AttrMaskFlash = (*attrMask)[3];
    }
    if (maskFirst) o.MaskFirst = 1;
    if (zigzag) o.ZigZag = 1;
    if (z88dk) o.Z88dksize = 1;
    if (noLabel) o.NoLabel = 1;
    if (append) o.Append = 1;
}

// Lays the import options over the settings' own. Each value not given keeps what the settings
// say.
void ExportRequest::applyTo(ImportSettings& import) const {
    if (method) import.fit.method = *method;
    if (brightness) import.fit.brightness = *brightness;
    if (contrast) import.fit.contrast = *contrast;
    if (saturation) import.fit.saturation = *saturation;
    if (keyColour) import.fit.key = *keyColour;
    if (sheetCut) {
        import.sheet.kind = sheetCut->kind;
        // Only the pair belonging to the chosen kind is copied. The other pair keeps the settings'
        // values.
        if (sheetCut->kind == SheetCut::Kind::Cell) {
            import.sheet.width = sheetCut->width;
            import.sheet.height = sheetCut->height;
        } else {
            import.sheet.columns = sheetCut->columns;
            import.sheet.rows = sheetCut->rows;
        }
    }
    // This would override the kind set by a sheet cut above, but the parser refuses the two
    // together, so at most one of the blocks runs.
    if (crop) {
        import.sheet.kind = SheetCut::Kind::Crop;
        import.sheet.left = crop->first;
        import.sheet.top = crop->second;
    }
    // Margin and spacing are independent of the cut options, so they also adjust a cut that comes
    // from the settings.
    if (margin) import.sheet.margin = *margin;
    if (spacing) import.sheet.spacing = *spacing;
}

// Walks the words once, gathering file names and options in any order, and stops at the first
// mistake. An option given twice keeps its last value. The number of files is checked after the
// walk, when it is known whether an output is needed.
ParsedRequest parseExportArguments(const std::vector<std::string>& args) {
    ExportRequest request;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty word are too short to be options and count as file names. After
        // "--" every word is a file name, so a file called "-x.tlm" can be given.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--option=value" and "--option value" alike.
        std::string option = arg;
        std::optional<std::string> inlineValue;
        // The first "=" splits the word, so "--name=a=b" has the value "a=b". Words with a single
        // dash are not split: "-h=1" is looked up whole.
        if (const std::size_t eq = arg.find('=');
            eq != std::string::npos && arg.rfind("--", 0) == 0) {
            option = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Gives the attached value if there is one, even an empty one, else takes the next word,
        // whatever it begins with. Taking it moves i on, so the loop doesn't read that word again;
        // a second call for the same option would swallow another word.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        // Fails when a value was attached, as in "--info=yes", and leaves the field alone then. A
        // following word is not touched; it is read as the next argument.
        auto flag = [&](bool& field) {
            if (inlineValue) return false;
            field = true;
            return true;
        };
        const std::string bad = "bad value for " + option;
        // Only the options of the table exist, so that --help and the manual
        // page name every one.
        const CliOption* known = findCliOption(option);
        // Unknown words and map options get the same answer, which quotes the word in full, with
        // any attached value.
        if (!known || known->group == OptionGroup::Maps) return refuse("unknown option " + arg);
        if (option == "--help" || option == "-h") {
            request.help = true;
        } else if (option == "--version") {
            request.version = true;
        } else if (option == "--info") {
            if (!flag(request.info)) return refuse(option + " takes no value");
        } else if (option == "--mask-first") {
            if (!flag(request.maskFirst)) return refuse(option + " takes no value");
        } else if (option == "--zigzag") {
            if (!flag(request.zigzag)) return refuse(option + " takes no value");
        } else if (option == "--z88dk") {
            if (!flag(request.z88dk)) return refuse(option + " takes no value");
        } else if (option == "--no-label") {
            if (!flag(request.noLabel)) return refuse(option + " takes no value");
        } else if (option == "--append") {
            if (!flag(request.append)) return refuse(option + " takes no value");
        } else if (option == "--const") {
            if (!flag(request.constArray)) return refuse(option + " takes no value");
        } else if (option == "--mask") {
            if (!flag(request.mask)) return refuse(option + " takes no value");
        } else if (option == "--pack-frames") {
            if (!flag(request.packFrames)) return refuse(option + " takes no value");
        } else if (option == "--pack") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            // The result is stored first and tested afterwards. A failed lookup leaves the field
            // empty, but that request is thrown away by refuse.
            if (!(request.pack = indexOf(kPackNames, *v))) return refuse(bad + ": " + *v);
        } else if (option == "--crop") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            if (!(request.crop = pixelPlace(*v))) return refuse(bad + ": " + *v);
        } else if (option == "--preset" || option == "--format" || option == "--shifts" ||
                   option == "--locate") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            if (option == "--preset") {
                if (!isExportPreset(*v)) return refuse(bad + ": " + *v);
                request.preset = *v;
            } else if (option == "--format") {
                const auto f = indexOf(kFormatNames, *v);
                if (!f) return refuse(bad + ": " + *v);
                request.format = static_cast<ExportFormat>(*f);
            } else if (option == "--shifts") {
                if (*v != "1" && *v != "2" && *v != "4" && *v != "8")
                    return refuse(bad + ": " + *v);
                // The value is one of the four words just tested, so stoi can't fail.
                request.shifts = std::stoi(*v);
            } else {
                if (!(request.locate = pixelPlace(*v))) return refuse(bad + ": " + *v);
            }
        } else if (option == "--gif") {
            if (!flag(request.gif)) return refuse(option + " takes no value");
        } else if (option == "--ping-pong") {
            if (!flag(request.pingPong)) return refuse(option + " takes no value");
        } else if (option == "--transparent") {
            if (!flag(request.transparent)) return refuse(option + " takes no value");
        } else if (option == "--sheet" || option == "--ticks" || option == "--delay" ||
                   option == "--zoom") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            // positiveNumber refuses 0, so it is handled before. It is stored as a set value,
            // since an unset sheetColumns would mean that no sheet was asked for.
            if (option == "--sheet" && *v == "0") {
                request.sheetColumns = 0;
                continue;
            }
            const auto n = positiveNumber(*v);
            if (!n) return refuse(bad + ": " + *v);
            if (option == "--sheet") {
                request.sheetColumns = *n;
            } else if (option == "--ticks") {
                if (*n > kMaxTicksPerFrame) return refuse(bad + ": " + *v);
                request.ticksPerFrame = *n;
            } else if (option == "--delay") {
                // The limit is the longest tick count expressed in milliseconds, checked before
                // rounding so that the result stays within the range of --ticks.
                if (*n > kMaxTicksPerFrame * kMillisecondsPerTick) return refuse(bad + ": " + *v);
                // Rounds to the nearest tick by adding half a tick before dividing. Were a tick 20
                // ms long, 50 would give (50 + 10) / 20 = 3. A delay below half a tick would round
                // to 0, so it is raised to 1.
                request.ticksPerFrame =
                    std::max(1, (*n + kMillisecondsPerTick / 2) / kMillisecondsPerTick);
            } else {
                if (*n > kMaxExportZoom) return refuse(bad + ": " + *v);
                request.zoom = *n;
            }
        } else if (option == "--method" || option == "--brightness" || option == "--contrast" ||
                   option == "--saturation" || option == "--sheet-cell" ||
                   option == "--sheet-grid" || option == "--margin" || option == "--spacing" ||
                   option == "--key-colour") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            if (option == "--method") {
                if (!(request.method = fitMethodFromWord(*v))) return refuse(bad + ": " + *v);
            } else if (option == "--key-colour") {
                if (!(request.keyColour = colourFromWord(*v)))
                    return refuse("The key colour " + *v + " is not six hex digits");
            } else if (option == "--sheet-cell" || option == "--sheet-grid") {
                const auto pair = sizePair(*v);
                if (!pair) return refuse(bad + ": " + *v);
                // Starts from an earlier cut, so after both options the later one decides the
                // kind. The pair of the other kind stays in the cut, but applyTo doesn't copy it.
                SheetCut cut = request.sheetCut.value_or(SheetCut{});
                if (option == "--sheet-cell") {
                    cut.kind = SheetCut::Kind::Cell;
                    cut.width = pair->first;
                    cut.height = pair->second;
                } else {
                    cut.kind = SheetCut::Kind::Grid;
                    cut.columns = pair->first;
                    cut.rows = pair->second;
                }
                // Checking the cut here turns bad sizes into a usage error before any file is
                // opened.
                if (const std::string problem = sheetCutProblem(cut); !problem.empty())
                    return refuse(problem);
                request.sheetCut = cut;
            } else {
                const auto n = zeroOrMore(*v);
                // The three colour adjustments and the two gaps share this branch but not their
                // upper limit. Both ranges begin at 0.
                const bool percent = option != "--margin" && option != "--spacing";
                if (!n || *n > (percent ? kMaxAdjustPercent : kMaxSheetGap))
                    return refuse(bad + ": " + *v);
                if (option == "--brightness") request.brightness = n;
                else if (option == "--contrast") request.contrast = n;
                else if (option == "--saturation") request.saturation = n;
                else if (option == "--margin") request.margin = n;
                else request.spacing = n;
            }
        } else if (option == "--data" || option == "--priorities" || option == "--interleave" ||
                   option == "--attr-mask" || option == "--asm" || option == "--name" ||
                   option == "--frame" || option == "--settings") {
            const auto v = value();
            if (!v) return refuse(option + " needs a value");
            if (option == "--data") {
                if (!(request.data = indexOf(kDataNames, *v))) return refuse(bad + ": " + *v);
            } else if (option == "--priorities") {
                if (!(request.priorities = priorityOrder(*v))) return refuse(bad + ": " + *v);
            } else if (option == "--interleave") {
                if (!(request.interleave = indexOf(kInterleaveNames, *v)))
                    return refuse(bad + ": " + *v);
            } else if (option == "--attr-mask") {
                if (!(request.attrMask = attributeParts(*v))) return refuse(bad + ": " + *v);
            } else if (option == "--asm") {
                if (!(request.asmType = asmDialectByWord(*v))) return refuse(bad + ": " + *v);
            } else if (option == "--frame") {
                const auto n = positiveNumber(*v);
                // Only the number's form is checked. Whether the graphic has such a frame is found
                // out by writePicture or printLocation.
                if (!n) return refuse(bad + ": " + *v);
                request.frame = *n;
            } else if (option == "--name") {
                // An attached value can be empty, as in "--name=", so having a value is not
                // enough.
                if (v->empty()) return refuse(bad + ": an empty name");
                request.name = *v;
            } else {
                request.settingsFile = *v;
            }
        } else {
            // An option that is in the table but has no branch above ends up here, so a new entry
            // in the table needs its branch as well.
            return refuse("unknown option " + arg);
        }
    }
    // Returns before the files are counted, so --help works without any. The walk has finished by
    // now, so a bad option elsewhere on the line is still refused.
    if (request.help || request.version) {
        ParsedRequest r;
        r.request = request;
        return r;
    }
    // These two pairs exclude each other whatever their order, so they are tested once all the
    // words are read.
    if (request.info && request.locate) return refuse("--info and --locate: choose one");
    if (request.crop && request.sheetCut)
        return refuse("--crop and a sprite sheet cut: choose one");
    const bool inputOnly = request.info || request.locate;
    // --info and --locate print their answer and write no file, so a second name is refused
    // instead of ignored.
    const std::size_t wanted = inputOnly ? 1 : 2;
    if (files.size() != wanted)
        return refuse(request.info     ? "--info takes one INPUT"
                      : request.locate ? "--locate takes one INPUT"
                                       : "an INPUT and an OUTPUT are needed");
    request.input = files[0];
    // The output stays empty for the commands that only read, so files[1] is touched only when the
    // count above has made sure of it.
    if (!inputOnly) request.output = files[1];
    ParsedRequest r;
    r.request = request;
    return r;
}

namespace {

// Progress on a terminal: one line, rewritten in place and cleared at the
// end. Shown only when standard error is a terminal, so that scripts and
// logs see nothing of it.
class TerminalLine : public ProgressDisplay {
public:
    explicit TerminalLine(std::string path) : path(std::move(path)) {}
    bool show(const std::string& text, double fraction) override {
        // Goes back to the start of the line and erases it first, so that a shorter text leaves
        // nothing of a longer one behind.
        std::cerr << "\r\033[K" << "tilmora-export: " << path << ": " << text;
        // A negative fraction means the share done is unknown, and the percentage is left out.
        // Others are cut to whole percents: 0.456 shows 45%.
        if (fraction >= 0) std::cerr << " " << static_cast<int>(fraction * 100) << "%";
        std::cerr << std::flush;
        return true;
    }
    // Leaves the cursor at the start of an empty line, so the next message begins there.
    void close() override { std::cerr << "\r\033[K" << std::flush; }

private:
    std::string path;
};

}  // namespace

// Results asked for go to out, and complaints and notices go to err, so a script can read the
// output of --info or --locate alone. Every path ends in one of three statuses: done, failed or
// usage.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const ImageCodec* codec) {
    // Has to come before the parser, which would refuse the map options as unknown.
    if (isMapCommand(args)) return runMapCommand(args, out, err, codec);
    const ParsedRequest parsed = parseExportArguments(args);
    // The usage goes to err here because it follows a mistake; asked for with --help, it goes to
    // out.
    if (!parsed.request) {
        err << "tilmora-export: " << parsed.error << "\n"
            << kUsage << "Try 'tilmora-export --help' for more.\n";
        return kExitUsage;
    }
    const ExportRequest& request = *parsed.request;
    if (request.help) {
        out << kUsage << mapCommandUsage() << "\n" << helpText();
        return kExitDone;
    }
    if (request.version) {
        out << "tilmora-export " << TILMORA_VERSION_TEXT << "\n" << kHelperSandboxText << "\n";
        return kExitDone;
    }

    Settings settings;
    // Without --settings the values of a fresh Settings are used. A file that was named but can't
    // be loaded ends the command, so no export runs with other settings than those asked for.
    if (request.settingsFile && !loadSettingsFile(*request.settingsFile, settings)) {
        err << *request.settingsFile << " doesn't exist!\n";
        return kExitFailed;
    }
    ExportSettings exportSettings = settings.output;
    // Comes after the file is loaded, so that an option on the command line wins over the same
    // setting in the file.
    request.applyTo(exportSettings);

    if (request.gif && request.sheetColumns) {
        err << "tilmora-export: --gif and --sheet ask for two outputs; choose one\n" << kUsage;
        return kExitUsage;
    }
    // The first match wins: --format beats --gif and --sheet, and the file name decides only when
    // none of them is given. So "--format bin" with an output called out.png writes data, not a
    // picture. For --info and --locate the kind only serves the check below.
    const OutputKind kind = request.info || request.locate ? OutputKind::Data
                            : request.format               ? OutputKind::Data
                            : request.gif                  ? OutputKind::Animation
                            : request.sheetColumns         ? OutputKind::Sheet
                                                           : outputKind(request.output);
    if (const std::string why = unfitOutput(request, kind); !why.empty()) {
        err << "tilmora-export: " << why << "\n" << kUsage;
        return kExitUsage;
    }
    // A picture input is imported as the editor's Import does, with the same
    // steps, so that both give the same graphic for the same settings.
    ImportSettings import = importSettingsOf(settings.import);
    // As with the export settings, the options are laid on last and win over the file.
    request.applyTo(import);
    LoadResult loaded;
    // A picture name without a file behind it takes the other branch and is handed to loadGraphic
    // like any other input.
    if (isPicturePath(request.input) && fileExists(request.input)) {
        std::unique_ptr<TerminalLine> line;
        // isatty looks at descriptor 2, which says something about err only when err is the
        // standard error stream itself. With any other stream, or without a terminal, line stays
        // null.
        if (&err == &std::cerr && ::isatty(2)) line = std::make_unique<TerminalLine>(request.input);
        // Holds a plain pointer to the line, so it is declared after it: locals are destroyed in
        // reverse order, and the line outlives its user.
        DelayedProgress progress(line.get());
        PreparedPictures pictures =
            readImportPictures(request.input, codec, import.sheet, &progress);
        if (pictures.error.empty()) {
            const int found = static_cast<int>(pictures.frames.size());
            // The size of the first frame stands for all of them, and it is read untested, so an
            // empty error has to mean at least one frame. The count serves only the message below;
            // importedGraphic is handed every frame.
            const int kept = framesThatFit(pictures.frames[0].width, pictures.frames[0].height, found);
            if (kept < found)
                err << "tilmora-export: " << request.input << ": only " << kept << " of the "
                    << found << " frames fit into one graphic; the first " << kept
                    << " are taken\n";
            if (!pictures.scaled.empty())
                err << "tilmora-export: " << request.input << ": " << pictures.scaled
                    << " (--crop X,Y takes a part at full size instead)\n";
            loaded.document = importedGraphic(pictures.frames, import.fit, request.input, &progress);
        } else {
            loaded.error = pictures.error;
        }
    } else {
        loaded = loadGraphic(request.input, codec, import);
    }
    // A missing document is the sign of failure, not the error text, which may be empty; a general
    // message is used then.
    if (!loaded.document) {
        err << (loaded.error.empty() ? request.input + " is an invalid file!"
                                     : aboutPath(loaded.error, {request.input}))
            << "\n";
        return kExitFailed;
    }
    // A notice does not stop the command. It goes to err, away from the answers on out.
    if (!loaded.notice.empty()) err << "tilmora-export: " << loaded.notice << "\n";
    Document& document = *loaded.document;
    // Set before any plan is made, so --info, --locate and the export all work with the new name.
    if (request.name) document.name = *request.name;

    if (request.info) {
        printInfo(request.input, document, exportSettings, out);
        return kExitDone;
    }
    if (request.locate) return printLocation(document, exportSettings, request, out, err);

    std::string error;
    std::string about = request.output;  // the path a failure is about
    switch (kind) {
        case OutputKind::Data: {
            // --format, else as Export Data decides; packed as --pack, the
            // settings or a name ending .zx0 say.
            ExportSettings used = exportSettings;
            // Changed in a copy made for this output. The output's name can ask for packing even
            // if neither the option nor the settings do.
            used.Export_pack = exportPackFor(request.output, used.Export_pack);
            const ExportPlan plan = planExport(document, used);
            // A refused plan is about the graphic, so the message should name the input. If only
            // the writing fails, about keeps the output's path.
            if (!plan.error.empty()) about = request.input;  // the graphic is refused
            error = writeExport(plan, request.output,
                                request.format.value_or(exportFormatFor(request.output)));
            break;
        }
        case OutputKind::Native:
        case OutputKind::Snapshot:
            // Only --pack and the output's name count here; the settings' own packing is not
            // consulted. The 2 is the place of "zx0-back" in kPackNames, which leaves 1, "zx0",
            // for the last case.
            error = saveGraphic(document, request.output,
                                !request.pack       ? SavePacking::ByName
                                : *request.pack == 2 ? SavePacking::Zx0Backwards
                                                     : SavePacking::Zx0);
            // Told only after the file was saved, and only if something was left behind: more than
            // one frame, or a mask. The exit status stays done.
            if (error.empty() && kind == OutputKind::Snapshot &&
                (document.frameCount > 1 || document.layerCount == 2))
                err << "tilmora-export: " << request.output
                    << ": a screen snapshot holds frame 1 only, without the mask\n";
            break;
        case OutputKind::Picture:
            error = writePicture(document, request.frame, request.output, request.transparent,
                                 codec);
            break;
        case OutputKind::Animation: error = writeAnimation(document, request, codec); break;
        case OutputKind::Sheet: error = writeSheet(document, request, codec); break;
    }
    if (!error.empty()) {
        // The path in about comes first because aboutPath puts the first one in front. The other
        // two only keep a message that already begins with a path from getting a second.
        err << aboutPath(error, {about, request.output, request.input}) << "\n";
        return kExitFailed;
    }
    return kExitDone;
}
