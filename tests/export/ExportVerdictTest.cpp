// The Output options dialog's live line: fits and how many bytes, or why not.
#include "export/ExportVerdict.h"

#include <gtest/gtest.h>

#include "export/EnginePresets.h"
#include "model/Document.h"
#include "support/Documents.h"

namespace {

TEST(ExportVerdict, SaysTheBytesOrWhyTheLayoutRefuses) {
    ExportSettings custom;
    auto plain = makeBlankDocument(16, 16, 2, false);
    // Each frame has 2 x 2 cells of 8 pixel bytes and 1 attribute byte, 36 bytes, so two frames
    // give 72.
    EXPECT_EQ(exportVerdict(plain.get(), custom), "Fits: 72 bytes");

    ExportSettings masked = custom;
    masked.Export_preset = "sp1-masked";
    EXPECT_EQ(exportVerdict(plain.get(), masked),
              "Refused: sp1-masked needs a mask; the graphic is 16 x 16 pixels (2 x 2 cells) "
              "without a mask.");
    auto withMask = makeBlankDocument(16, 16, 1, true);
    // Only the start is compared: rfind from position 0 gives 0 just when the line begins so.
    EXPECT_EQ(exportVerdict(withMask.get(), masked).rfind("Fits: ", 0), 0u);

    // A null graphic is valid input.
    EXPECT_EQ(exportVerdict(nullptr, custom), "No graphic: the bytes are counted for one");
}

}  // namespace
