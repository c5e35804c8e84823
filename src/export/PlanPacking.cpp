/*
 * Compresses the sections of a finished plan and words the sizes for display. packPlan first
 * settles whether the plan can be packed at all, then fills each section's packed bytes, and
 * states the constants last, once packing has succeeded throughout. The unpacked bytes stay in the
 * section beside the packed ones, which is what lets packedSizes compare the two. A failure goes
 * through refuse, which leaves an error and no packed data behind.
 */
#include "export/PlanPacking.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "files/FileTypes.h"
#include "pack/Zx0.h"

namespace {

constexpr const char* kArrow = " \xE2\x86\x92 ";  // " → "

std::string grouped(size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so earlier insertions don't move later ones: 1234567 becomes 1234,567
    // with at = 7, then 1,234,567 with at = 4.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string percent(size_t part, size_t whole) {
    char text[32];
    // An empty export has nothing to divide by and shows 0.0 %.
    std::snprintf(text, sizeof text, "%.1f %%",
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// Fixed bytes are left out because their frame field stays 0 whatever frame they stand in;
// counted, a pad inside frame 2 would look like a return to the first frame.
bool holdsFrame(const PlannedByte& b) {
    return b.kind == ByteKind::Graphic || b.kind == ByteKind::Mask || b.kind == ByteKind::Attribute;
}

// Where each of frames frames starts in bytes, when every frame's bytes lie
// together, one frame after the other. Bytes that belong to no frame (a
// header, pads) go with the frame before them; those before any frame with
// the first.
bool frameStarts(const std::vector<PlannedByte>& bytes, int frames, std::vector<size_t>& starts) {
    starts.assign(1, 0);
    int current = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!holdsFrame(bytes[i]) || bytes[i].frame == current) continue;
        // The frame number may stay or rise by one. A fall or a jump means the frames are
        // interleaved or one is absent, so no single start describes them. Kinds and frames such
        // as 0, 0, pad, 1, 1 give starts 0 and 3.
        if (bytes[i].frame != current + 1) return false;
        ++current;
        starts.push_back(i);
    }
    // Catches a plan whose bytes stop before its last frame; a plan of 0 frames fails here too.
    return current + 1 == frames;
}

// Overwrites a constant of the same name where it stands, so a number the planner already stated
// is not defined twice.
void setConstant(ExportPlan& plan, const std::string& name, long value) {
    for (NamedConstant& c : plan.constants)
        if (c.name == name) {
            c.value = value;
            return;
        }
    plan.constants.push_back({name, value});
}

// Also undoes sections packed before the failing one, so a refused plan never holds a mix of raw
// and packed.
void refuse(ExportPlan& plan, std::string message) {
    plan.error = std::move(message);
    for (PlanSection& section : plan.sections) {
        section.encoding = SectionEncoding::Raw;
        section.packed.clear();
        section.frameOffsets.clear();
    }
}

}  // namespace

SectionEncoding packEncoding(int exportPack) {
    // A number outside PackMode matches no case and ends as Raw.
    switch (static_cast<PackMode>(exportPack)) {
        case PackMode::Zx0: return SectionEncoding::Zx0;
        case PackMode::Zx0Backwards: return SectionEncoding::Zx0Backwards;
        case PackMode::None: break;
    }
    return SectionEncoding::Raw;
}

int exportPackFor(std::string_view path, int exportPack) {
    // A valid mode in the settings wins over the file name, so a backwards export to a .zx0 path
    // stays backwards.
    if (packEncoding(exportPack) != SectionEncoding::Raw) return exportPack;
    return isPackedPath(path) ? static_cast<int>(PackMode::Zx0) : 0;
}

void packPlan(ExportPlan& plan, SectionEncoding encoding, bool framesApart) {
    if (encoding == SectionEncoding::Raw || !plan.error.empty() || plan.sections.empty()) return;
    if (plan.text != PlanText::Bytes) {
        refuse(plan, plan.preset +
                         " writes the engine's own text, which can't be packed.");
        return;
    }
    const bool backwards = encoding == SectionEncoding::Zx0Backwards;
    std::vector<size_t> starts;
    // Frame starts are found in plan.bytes but used as offsets into the section's bytes, so the
    // two must be the same run: one section of equal length.
    if (framesApart &&
        (plan.sections.size() != 1 || plan.bytes.size() != plan.sections[0].bytes.size() ||
         !frameStarts(plan.bytes, plan.frames, starts))) {
        refuse(plan,
               "Each frame apart needs each frame's bytes together, one frame after another "
               "(Frame number the outermost sort key); this export mixes them.");
        return;
    }
    for (PlanSection& section : plan.sections) {
        const std::string why = plan.sections.size() > 1 ? section.label + ": " : "";
        if (framesApart) {
            std::vector<ByteRange> ranges;
            for (size_t f = 0; f < starts.size(); ++f) {
                // A frame ends where the next begins, and the last at the end of the section:
                // starts 0 and 104 in 208 bytes give two ranges of 104.
                const size_t end = f + 1 < starts.size() ? starts[f + 1] : section.bytes.size();
                // The ranges point into section.bytes, which must not change until they have been
                // packed.
                ranges.push_back({section.bytes.data() + starts[f], end - starts[f]});
            }
            Zx0Frames frames = zx0PackFrames(ranges, backwards);
            if (!frames.error.empty()) {
                refuse(plan, "ZX0 packing failed, " + frames.error + ".");
                return;
            }
            section.packed = std::move(frames.bytes);
            section.frameOffsets = std::move(frames.offsets);
            // One margin is stated for all frames, so it has to be the largest.
            section.delta = frames.deltas.empty()
                                ? 0
                                : *std::max_element(frames.deltas.begin(), frames.deltas.end());
            // The offset table takes the header line, two bytes an entry: 3 frames give 6.
            section.headerLine = static_cast<int>(2 * section.frameOffsets.size());
        } else {
            Zx0Checked checked = zx0PackChecked(section.bytes, backwards);
            if (!checked.error.empty()) {
                refuse(plan,
                       "ZX0 packing failed, " + why + checked.error + ".");
                return;
            }
            section.packed = std::move(checked.packed.bytes);
            section.frameOffsets.clear();
            section.delta = checked.packed.delta;
            // The planner's header is now inside the compressed data and can't have a line of its
            // own.
            section.headerLine = 0;
        }
        // Set after the packing succeeded, since readers of the section take its packed bytes from
        // here on.
        section.encoding = encoding;
    }
    // One section states its numbers under the plan's prefix; several each
    // under their label.
    for (const PlanSection& section : plan.sections) {
        std::string name;
        if (plan.sections.size() > 1) {
            // Folds a-z by hand, which keeps the names independent of the locale: label ball gives
            // BALL_SIZE.
            for (char c : section.label)
                name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            name += "_";
        }
        setConstant(plan, name + "SIZE", static_cast<long>(section.bytes.size()));
        setConstant(plan, name + "PACKED_SIZE", static_cast<long>(section.packed.size()));
        setConstant(plan, name + "DELTA", section.delta);
        for (size_t f = 0; f < section.frameOffsets.size(); ++f)
            setConstant(plan, name + "FRAME" + std::to_string(f + 1) + "_OFFSET",
                        static_cast<long>(section.frameOffsets[f]));
    }
}

PackedSizes packedSizes(const ExportPlan& plan) {
    PackedSizes sizes;
    for (const PlanSection& section : plan.sections) {
        sizes.unpacked += section.bytes.size();
        // A raw section counts the same on both sides, so the totals stay comparable when packed
        // and raw sections are mixed.
        if (section.encoding == SectionEncoding::Raw) {
            sizes.packed += section.bytes.size();
            continue;
        }
        sizes.any = true;
        sizes.packed += section.packed.size();
        sizes.delta = std::max(sizes.delta, section.delta);
    }
    return sizes;
}

std::string packedSizeText(const ExportPlan& plan) {
    const PackedSizes sizes = packedSizes(plan);
    if (!sizes.any || !plan.error.empty()) return "";
    return grouped(sizes.unpacked) + kArrow + grouped(sizes.packed) + " bytes, " +
           percent(sizes.packed, sizes.unpacked) + ", delta " + std::to_string(sizes.delta);
}

std::string packedRatioText(const ExportPlan& plan) {
    const PackedSizes sizes = packedSizes(plan);
    if (!sizes.any || !plan.error.empty()) return "";
    return grouped(sizes.unpacked) + kArrow + grouped(sizes.packed) + " bytes (" +
           percent(sizes.packed, sizes.unpacked) + ")";
}
