// Packed exports: the plan holds the packed bytes beside the unpacked ones,
// every writer writes the packed bytes and states the sizes, a table of
// offsets leads frames packed apart, and what cannot be packed as asked is
// refused before anything is written.
#include <gtest/gtest.h>

#include <cstdio>

#include "export/AsmWriter.h"
#include "export/CWriter.h"
#include "export/ExportData.h"
#include "export/ExportTestSupport.h"
#include "export/PlanPacking.h"
#include "files/ByteOrder.h"
#include "pack/Zx0.h"
#include "support/ScratchDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Looks a constant up by its bare name, without the prefix the text writers put before it. A
// missing name fails the test but does not stop it: the caller goes on with -1.
long constantOf(const ExportPlan& plan, const std::string& name) {
    for (const NamedConstant& c : plan.constants)
        if (c.name == name) return c.value;
    ADD_FAILURE() << "no constant " << name;
    return -1;
}

// Two frames of 16 x 8 pixels with a mask, frames the outermost key (the
// default order).
ExportSettings packedSettings(int pack, bool framesApart) {
    ExportSettings settings;
    // 1 asks for packing forwards (Zx0), 2 for packing backwards (Zx0Backwards).
    settings.Export_pack = pack;
    settings.Export_pack_frames = framesApart ? 1 : 0;
    return settings;
}

TEST(PackedExport, WholeDataPackedBothWaysUnpacksToThePlan) {
    auto doc = exporttest::makeTagged(16, 8, 2, true);
    doc->name = "hero";
    for (const int pack : {1, 2}) {
        SCOPED_TRACE(pack);
        const ExportPlan plan = planExport(*doc, packedSettings(pack, false));
        ASSERT_EQ(plan.error, "");
        ASSERT_EQ(plan.sections.size(), 1u);
        const PlanSection& section = plan.sections[0];
        const Bytes raw = renderPlan(plan);
        EXPECT_EQ(section.bytes, raw);  // the byte map still shows the values
        EXPECT_EQ(section.encoding,
                  pack == 1 ? SectionEncoding::Zx0 : SectionEncoding::Zx0Backwards);
        const Bytes file = exportContents(plan, ExportFormat::Binary);
        EXPECT_EQ(file, section.packed);
        // The direction must match the one used for packing, so the same test on pack steers the
        // unpacking here and the fresh packing below.
        EXPECT_EQ(zx0Unpack(file, pack == 2).bytes, raw);
        EXPECT_EQ(constantOf(plan, "SIZE"), static_cast<long>(raw.size()));
        EXPECT_EQ(constantOf(plan, "PACKED_SIZE"), static_cast<long>(file.size()));
        EXPECT_EQ(constantOf(plan, "DELTA"), section.delta);
        EXPECT_EQ(section.delta, zx0Pack(raw, pack == 2).delta);
    }
}

TEST(PackedExport, FramesApartLeadWithATableOfOffsets) {
    auto doc = exporttest::makeTagged(16, 8, 2, true);
    doc->name = "hero";
    const ExportPlan raw = planExport(*doc, ExportSettings{});
    const ExportPlan plan = planExport(*doc, packedSettings(1, true));
    ASSERT_EQ(plan.error, "");
    const Bytes values = renderPlan(raw);
    // The frames are the outermost key and equally large, so a cut in the middle separates them
    // cleanly.
    const size_t half = values.size() / 2;
    const Bytes frame1(values.begin(), values.begin() + static_cast<long>(half));
    const Bytes frame2(values.begin() + static_cast<long>(half), values.end());
    // The expected streams are packed here one by one; each frame must unpack without the other.
    const Zx0Packed packed1 = zx0Pack(frame1, false);
    const Zx0Packed packed2 = zx0Pack(frame2, false);

    const Bytes file = exportContents(plan, ExportFormat::Binary);
    // The 4 is the table: one 16-bit offset for each of the two frames. It is an ASSERT because
    // the lines below index into the file.
    ASSERT_EQ(file.size(), 4 + packed1.bytes.size() + packed2.bytes.size());
    EXPECT_EQ(readLe16(&file[0]), 4u);
    // Offsets are stored low byte first and count from the start of the file, table included. If
    // the first stream took 30 bytes, the second offset would be 34.
    EXPECT_EQ(readLe16(&file[2]), 4u + packed1.bytes.size());
    // No length is stored beside an offset: the first stream ends where the second begins, and the
    // last one runs to the end of the file.
    EXPECT_EQ(zx0Unpack(Bytes(file.begin() + 4, file.begin() + readLe16(&file[2])), false).bytes,
              frame1);
    EXPECT_EQ(zx0Unpack(Bytes(file.begin() + readLe16(&file[2]), file.end()), false).bytes, frame2);

    EXPECT_EQ(constantOf(plan, "SIZE"), static_cast<long>(values.size()));
    // The packed size counts the table as well as both streams, while SIZE above counts the
    // unpacked values alone.
    EXPECT_EQ(constantOf(plan, "PACKED_SIZE"), static_cast<long>(file.size()));
    // The larger delta of the two is stated, so that one number covers whichever frame is
    // unpacked.
    EXPECT_EQ(constantOf(plan, "DELTA"), std::max(packed1.delta, packed2.delta));
    EXPECT_EQ(constantOf(plan, "FRAME1_OFFSET"), 4);
    EXPECT_EQ(constantOf(plan, "FRAME2_OFFSET"), static_cast<long>(4 + packed1.bytes.size()));

    // The text writers put the table on a line of its own, then the packed
    // data, then the numbers.
    const std::string table = std::to_string(4 + packed1.bytes.size());
    const std::string c = cSource(plan);
    // The array length covers table and streams together. Its first two values, 4 and 0, are the
    // low and high byte of the first offset.
    EXPECT_NE(c.find("unsigned char hero[" + std::to_string(file.size()) + "] = {\n  4,   0, "),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("#define HERO_PACKED_SIZE " + std::to_string(file.size()) + "\n"),
              std::string::npos);
    EXPECT_NE(c.find("#define HERO_FRAME2_OFFSET " + table + "\n"), std::string::npos);
}

// Every dialect and C state the three sizes; a dialect without EQU as
// comments.
TEST(PackedExport, EveryDialectStatesTheSizes) {
    auto doc = exporttest::makeTagged(16, 16, 1, false);
    doc->name = "title";
    for (int dialect = 0; dialect < kAsmDialects; ++dialect) {
        SCOPED_TRACE(dialect);
        ExportSettings settings = packedSettings(1, false);
        settings.custom.AsmType = dialect;
        const ExportPlan plan = planExport(*doc, settings);
        ASSERT_EQ(plan.error, "");
        const std::string text = asmSource(plan);
        const AsmDialect& d = asmDialect(dialect);
        for (const char* name : {"SIZE", "PACKED_SIZE", "DELTA"}) {
            // The value comes from the plan, so this compares the text with the plan and not with
            // a number fixed here.
            const std::string value = std::to_string(constantOf(plan, name));
            const std::string line =
                d.equ ? "TITLE_" + std::string(name) + "\t" + d.equ + "\t" + value
                      : "; TITLE_" + std::string(name) + " = " + value;
            // The line break belongs to the search: without it a value of 12 would also be found
            // in 120.
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
        }
    }
    const ExportPlan plan = planExport(*doc, packedSettings(2, false));
    const std::string c = cSource(plan);
    EXPECT_NE(c.find("#define TITLE_SIZE " + std::to_string(renderPlan(plan).size()) + "\n"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("#define TITLE_PACKED_SIZE " + std::to_string(plan.sections[0].packed.size())),
              std::string::npos);
    EXPECT_NE(c.find("#define TITLE_DELTA "), std::string::npos);
}

TEST(PackedExport, FramesApartRefusedWhereFramesMix) {
    auto doc = exporttest::makeTagged(16, 8, 2, false);
    ExportSettings settings = packedSettings(1, true);
    // Keys run from the innermost to the outermost. With 4, the frame, in first place,
    // neighbouring bytes come from different frames, and no cut yields one frame's bytes.
    settings.custom.Priorities = {4, 0, 1, 2, 3};  // the frame innermost
    const ExportPlan plan = planExport(*doc, settings);
    EXPECT_EQ(plan.error,
              "Each frame apart needs each frame's bytes together, one frame after another "
              "(Frame number the outermost sort key); this export mixes them.");
    ScratchDir dir;
    const std::string path = dir.path("mixed.bin");
    // The plan carries its refusal with it: writeExport returns that text with a closing sentence
    // added, and the file is not even created.
    EXPECT_EQ(writeExport(plan, path, ExportFormat::Binary), plan.error + " Nothing was written.");
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

// The plan is built by hand with zeros for data, as these texts depend on the sizes, the delta and
// the encoding. The arrow is spelled as its three UTF-8 bytes.
TEST(PackedExport, SizeLines) {
    ExportPlan plan;
    PlanSection section;
    section.bytes.assign(6912, 0);
    section.packed.assign(2202, 0);
    section.delta = 3;
    section.encoding = SectionEncoding::Zx0;
    plan.sections.push_back(section);
    // 2202 / 6912 is 0.3186, shown as 31.9 %; sizes of a thousand and more get a comma.
    EXPECT_EQ(packedSizeText(plan), "6,912 \xE2\x86\x92 2,202 bytes, 31.9 %, delta 3");
    plan.sections[0].bytes.assign(384, 0);
    plan.sections[0].packed.assign(141, 0);
    EXPECT_EQ(packedRatioText(plan), "384 \xE2\x86\x92 141 bytes (36.7 %)");
    // The encoding decides, not the presence of packed bytes: they are still in the section, yet a
    // raw one gives no text.
    plan.sections[0].encoding = SectionEncoding::Raw;
    EXPECT_EQ(packedSizeText(plan), "");
}

}  // namespace
