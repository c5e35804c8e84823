// libFuzzer target for the data export (see fuzz/run): a small graphic and
// output options from the input, valid or damaged. Every pixel byte of the
// exported planes is in the pixel stream exactly once, every attribute (and
// attribute-mask byte) in the attribute stream, and the combined export is
// the two streams merged, each keeping its order. The assembler, C and binary
// writers then run over the same graphic and options.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "export/ExportLayout.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Attribute-mask byte of the tagged graphic: no tag has this value.
constexpr uint8_t kMaskByte = 255;

struct Shape {
    int width, height, frames;
    bool masks;     // every frame has a mask plane
    bool useMasks;  // layerCount 2
};

std::unique_ptr<Document> makeDocument(const Shape& s) {
    auto doc = std::make_unique<Document>(s.width, s.height, s.masks, 1);
    doc->layerCount = s.useMasks ? 2 : 1;
    doc->frameCount = s.frames;
    Layer* frame = doc->firstFrame.get();
    for (int f = 1; f < s.frames; ++f) {
        frame->next = makeLayer(s.width, s.height);
        frame = frame->next.get();
        if (s.masks) frame->mask = makeLayer(s.width, s.height);
    }
    return doc;
}

OutputOptions makeOptions(FuzzInput& in) {
    OutputOptions o;
    if (in.flag()) {
        for (int& p : o.Priorities) p = in.number(-1, 5);  // damaged: the default order is used
    } else {
        for (int i = 4; i > 0; --i) std::swap(o.Priorities[i], o.Priorities[in.number(0, i)]);
    }
    o.SaveAttrOption = in.number(0, 3);
    o.Interleave = in.number(-1, 6);
    o.MaskFirst = in.number(0, 1);
    o.AttrMask = in.number(0, 1);
    o.ZigZag = in.number(0, 2);
    o.Z88dksize = in.number(0, 1);
    o.NoLabel = in.number(0, 1);
    o.AttrMaskInk = in.number(0, 1);
    o.AttrMaskPaper = in.number(0, 1);
    o.AttrMaskBright = in.number(0, 1);
    o.AttrMaskFlash = in.number(0, 1);
    return o;
}

Bytes only(const Bytes& stream, const std::vector<bool>& wanted) {
    Bytes out;
    for (uint8_t b : stream)
        if (wanted[b]) out.push_back(b);
    return out;
}

Bytes sorted(Bytes b) {
    std::sort(b.begin(), b.end());
    return b;
}

// Gives every exported byte of a graphic of this shape its own value and
// checks that each comes out exactly once, in the streams it belongs to.
// Shapes with more bytes than values are left to the untagged run.
void checkEveryByteOnce(const Shape& shape, const OutputOptions& options) {
    auto doc = makeDocument(shape);
    Bytes pixelTags, attributeTags;
    int next = 1;
    for (Layer* f = doc->firstFrame.get(); f; f = f->next.get()) {
        const size_t cells = static_cast<size_t>(f->cellCount());
        if (next + cells * (shape.useMasks ? 17 : 9) >= kMaskByte) return;
        for (size_t c = 0; c < cells; ++c) {
            for (int line = 0; line < 8; ++line) {
                f->cells[c * kCellBytes + line] = static_cast<uint8_t>(next);
                pixelTags.push_back(static_cast<uint8_t>(next++));
                if (shape.useMasks) {
                    f->mask->cells[c * kCellBytes + line] = static_cast<uint8_t>(next);
                    pixelTags.push_back(static_cast<uint8_t>(next++));
                }
            }
            f->cells[c * kCellBytes + 8] = static_cast<uint8_t>(next);
            attributeTags.push_back(static_cast<uint8_t>(next++));
            if (shape.useMasks && options.AttrMask == 1) attributeTags.push_back(kMaskByte);
        }
    }
    std::vector<bool> isPixel(256, false), isAttribute(256, false);
    for (uint8_t t : pixelTags) isPixel[t] = true;
    for (uint8_t t : attributeTags) isAttribute[t] = true;

    OutputOptions o = options;
    o.SaveAttrOption = 2;
    const Bytes pixels = buildExportBytes(*doc, o, kMaskByte);
    o.SaveAttrOption = 3;
    const Bytes attributes = buildExportBytes(*doc, o, kMaskByte);
    FUZZ_CHECK(sorted(pixels) == sorted(pixelTags));
    FUZZ_CHECK(sorted(attributes) == sorted(attributeTags));
    for (int order : {0, 1}) {
        o.SaveAttrOption = order;
        const Bytes both = buildExportBytes(*doc, o, kMaskByte);
        FUZZ_CHECK(both.size() == pixels.size() + attributes.size());
        FUZZ_CHECK(only(both, isPixel) == pixels);
        FUZZ_CHECK(only(both, isAttribute) == attributes);
    }
}

// The writers over a graphic with the input's bytes in its cells.
void runWriters(const Shape& shape, const OutputOptions& options, FuzzInput& in) {
    auto doc = makeDocument(shape);
    const int nameLength = in.number(0, 12);
    doc->name.clear();
    for (int i = 0; i < nameLength; ++i) doc->name.push_back(static_cast<char>(in.byte()));
    const uint8_t maskByte = in.byte();
    const int asmType = in.number(0, kAsmDialects - 1);
    const Bytes fill = in.rest();
    size_t at = 0;
    for (Layer* f = doc->firstFrame.get(); f; f = f->next.get())
        for (Layer* plane : {f, f->mask.get()})
            if (plane)
                for (uint8_t& b : plane->cells) b = fill.empty() ? 0 : fill[at++ % fill.size()];

    const Bytes exported = buildExportBytes(*doc, options, maskByte);
    Bytes binary = exported;
    if (options.Z88dksize == 1) {
        const auto size = z88dkSizeBytes(*doc);
        binary.insert(binary.begin(), size.begin(), size.end());
    }
    ExportPlan plan = customPlan(*doc, options, maskByte);
    plan.writer.dialect = asmType;
    FUZZ_CHECK(binaryBytes(plan) == binary);

    const std::string id = exportIdentifier(doc->name);
    FUZZ_CHECK(!id.empty() && !std::isdigit(static_cast<unsigned char>(id[0])));
    for (char c : id) FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || c == '_');

    FUZZ_CHECK(!asmSource(plan).empty());
    const std::string c = cSource(plan);
    FUZZ_CHECK(c.size() >= 3 && c.compare(c.size() - 3, 3, "};\n") == 0);
    FUZZ_CHECK(!exportInfoLines(*doc, options, maskByte).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Shape shape;
    shape.width = in.number(1, 24);
    shape.height = in.number(1, 24);
    shape.frames = in.number(1, 3);
    shape.masks = in.flag();
    shape.useMasks = shape.masks && in.flag();
    const OutputOptions options = makeOptions(in);
    checkEveryByteOnce(shape, options);
    runWriters(shape, options, in);
    return 0;
}
