/*
 * Builds one small two-frame document and keeps, for each preset listed, the bytes its export must
 * give. A test takes a row, builds the sprite with or without its mask as the row says, plans the
 * export under the row's preset name and compares the result with the row's text after hexBytes
 * has decoded it. The dumps depend on each pixel, mask bit and attribute set here, so changing the
 * sprite means changing the rows as well. Functions and table are inline so that several test
 * sources can include them.
 */
#pragma once
// The worked example every engine accepts: a 16x16 two-frame masked sprite
// and the bytes each engine preset must give for it, checked against the
// engines' own data files and drawing code.
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "model/Document.h"
#include "support/Documents.h"

namespace enginetest {

// The example sprite. Frame 1: the top row and the diagonal from (1, 1) down
// to (15, 15); frame 2 its mirror image. The mask (1 where the background
// shows) leaves solid the top row and the diagonal widened by one pixel on
// either side. Attributes 47 46 / 45 44 (top-left, top-right, bottom-left,
// bottom-right) in both frames.
inline std::unique_ptr<Document> exampleSprite(bool withMask = true) {
    // The mask layers exist when withMask is set, and the loop below touches frame->mask under
    // that same condition.
    auto doc = makeBlankDocument(16, 16, 2, withMask);
    doc->name = "sprite";
    Layer* frame = doc->firstFrame.get();
    // Frames are a linked list, and the bound of 2 matches the count passed above. After the
    // second frame the pointer runs off the end and is not used again.
    for (int f = 0; f < 2; ++f, frame = frame->next.get()) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // In row 1 the pixel stands at x 1 in frame 1, giving bytes 40 00, and at x 14 in
                // frame 2, giving 00 02. The frames differ, so a preset that mixed up their order
                // would fail.
                const int diagonal = f == 0 ? y : 15 - y;
                frame->setPixel(x, y, y == 0 || x == diagonal);
                // Row 1 of frame 1 has its diagonal at 1, so x 0 to 2 stay solid and the mask
                // reads 1F FF. Row 0 is excluded by y > 0 and gives 00 00.
                if (withMask)
                    frame->mask->setPixel(x, y, y > 0 && (x < diagonal - 1 || x > diagonal + 1));
            }
        // The four values differ so that the order of the cells shows in the dump: puttile lists
        // them by rows as 47 46 45 44, nirvana-tile by columns as 47, 45, 46, 44, each four times.
        frame->cellAttribute(0, 0) = 0x47;
        frame->cellAttribute(1, 0) = 0x46;
        frame->cellAttribute(0, 1) = 0x45;
        frame->cellAttribute(1, 1) = 0x44;
    }
    return doc;
}

// Reads numbers separated by white space up to the end or the first token that is not hexadecimal.
// The pieces of a dump are joined by the language with nothing between them, so each needs its
// closing space: 00 and FF run together would be read as one number, and the count would come out
// one short.
inline std::vector<uint8_t> hexBytes(const char* text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    // Wider than a byte on purpose: reading into a uint8_t would take a single character, so the
    // text FF would give the code of the letter F.
    unsigned value;
    while (in >> std::hex >> value) out.push_back(static_cast<uint8_t>(value));
    return out;
}

struct Golden {
    // Used as the Export_preset setting, so it has to match a preset's name exactly.
    const char* preset;
    // Part of what tells rows apart: putsprite appears twice, with 136 bytes when masked and 68
    // when not.
    bool withMask;
    // Stated apart from the text so that a dump with a lost or doubled byte is caught before any
    // comparison. For sp1-masked it is 16 leading bytes and two frames of 96, which makes 208.
    size_t size;
    // Masked presets store the pairs differently. The sprite's top row reads 00 FF in sp1-masked,
    // mask first, and FF 00 in splib2, graphic first. The masked putsprite writes a whole mask
    // image before each graphic and inverts it, so 1F FF in row 1 becomes E0 00.
    const char* bytes;
};

// Checked against the engines' own data files and drawing code.
inline const Golden kGolden[] = {
    {"sp1-masked", true, 208,
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF 1F 40 8F 20 C7 10 E3 08 F1 04 F8 02 FC 01 "
     "FE 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 7F 00 "
     "3F 80 1F 40 8F 20 C7 10 E3 08 F1 04 F8 02 FC 01 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FE 00 "
     "FC 01 F8 02 F1 04 E3 08 C7 10 8F 20 1F 40 3F 80 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF F8 02 F1 04 E3 08 C7 10 8F 20 1F 40 3F 80 "
     "7F 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00"},
    {"sp1-masked-columns", true, 208,
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF 1F 40 8F 20 C7 10 E3 08 F1 04 F8 02 FC 01 "
     "FE 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FE 00 "
     "FC 01 F8 02 F1 04 E3 08 C7 10 8F 20 1F 40 3F 80 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 7F 00 "
     "3F 80 1F 40 8F 20 C7 10 E3 08 F1 04 F8 02 FC 01 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "00 FF F8 02 F1 04 E3 08 C7 10 8F 20 1F 40 3F 80 "
     "7F 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 "
     "FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00"},
    {"sp1", true, 104,
     "00 00 00 00 00 00 00 00 FF 40 20 10 08 04 02 01 "
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "FF 00 00 00 00 00 00 00 80 40 20 10 08 04 02 01 "
     "00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 "
     "01 02 04 08 10 20 40 80 00 00 00 00 00 00 00 00 "
     "FF 02 04 08 10 20 40 80 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00"},
    {"sp1-columns", true, 104,
     "00 00 00 00 00 00 00 00 FF 40 20 10 08 04 02 01 "
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "FF 00 00 00 00 00 00 00 01 02 04 08 10 20 40 80 "
     "00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 "
     "80 40 20 10 08 04 02 01 00 00 00 00 00 00 00 00 "
     "FF 02 04 08 10 20 40 80 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00"},
    {"splib2", true, 304,
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "FF 00 40 1F 20 8F 10 C7 08 E3 04 F1 02 F8 01 FC "
     "00 FE 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "FF 00 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 7F "
     "80 3F 40 1F 20 8F 10 C7 08 E3 04 F1 02 F8 01 FC "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "FF 00 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FE "
     "01 FC 02 F8 04 F1 08 E3 10 C7 20 8F 40 1F 80 3F "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "FF 00 02 F8 04 F1 08 E3 10 C7 20 8F 40 1F 80 3F "
     "00 7F 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF "
     "00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF 00 FF"},
    {"putsprite", true, 136,
     "10 10 FF FF E0 00 70 00 38 00 1C 00 0E 00 07 00 "
     "03 80 01 C0 00 E0 00 70 00 38 00 1C 00 0E 00 07 "
     "00 03 10 10 FF FF 40 00 20 00 10 00 08 00 04 00 "
     "02 00 01 00 00 80 00 40 00 20 00 10 00 08 00 04 "
     "00 02 00 01 10 10 FF FF 00 07 00 0E 00 1C 00 38 "
     "00 70 00 E0 01 C0 03 80 07 00 0E 00 1C 00 38 00 "
     "70 00 E0 00 C0 00 10 10 FF FF 00 02 00 04 00 08 "
     "00 10 00 20 00 40 00 80 01 00 02 00 04 00 08 00 "
     "10 00 20 00 40 00 80 00"},
    {"putsprite", false, 68,
     "10 10 FF FF 40 00 20 00 10 00 08 00 04 00 02 00 "
     "01 00 00 80 00 40 00 20 00 10 00 08 00 04 00 02 "
     "00 01 10 10 FF FF 00 02 00 04 00 08 00 10 00 20 "
     "00 40 00 80 01 00 02 00 04 00 08 00 10 00 20 00 "
     "40 00 80 00"},
    {"putchars", true, 72,
     "FF 40 20 10 08 04 02 01 00 00 00 00 00 00 00 00 "
     "FF 00 00 00 00 00 00 00 80 40 20 10 08 04 02 01 "
     "47 46 45 44 FF 00 00 00 00 00 00 00 01 02 04 08 "
     "10 20 40 80 FF 02 04 08 10 20 40 80 00 00 00 00 "
     "00 00 00 00 47 46 45 44"},
    {"puttile", true, 72,
     "FF FF 40 00 20 00 10 00 08 00 04 00 02 00 01 00 "
     "00 80 00 40 00 20 00 10 00 08 00 04 00 02 00 01 "
     "47 46 45 44 FF FF 00 02 00 04 00 08 00 10 00 20 "
     "00 40 00 80 01 00 02 00 04 00 08 00 10 00 20 00 "
     "40 00 80 00 47 46 45 44"},
    {"masked-sprites", true, 128,
     "00 FF 00 FF 1F 40 FF 00 8F 20 FF 00 C7 10 FF 00 "
     "E3 08 FF 00 F1 04 FF 00 F8 02 FF 00 FC 01 7F 00 "
     "FE 00 3F 80 FF 00 1F 40 FF 00 8F 20 FF 00 C7 10 "
     "FF 00 E3 08 FF 00 F1 04 FF 00 F8 02 FF 00 FC 01 "
     "00 FF 00 FF FF 00 F8 02 FF 00 F1 04 FF 00 E3 08 "
     "FF 00 C7 10 FF 00 8F 20 FF 00 1F 40 FE 00 3F 80 "
     "FC 01 7F 00 F8 02 FF 00 F1 04 FF 00 E3 08 FF 00 "
     "C7 10 FF 00 8F 20 FF 00 1F 40 FF 00 3F 80 FF 00"},
    {"nirvana-tile", true, 96,
     "FF FF 40 00 20 00 10 00 08 00 04 00 02 00 01 00 "
     "00 80 00 40 00 20 00 10 00 08 00 04 00 02 00 01 "
     "47 47 47 47 45 45 45 45 46 46 46 46 44 44 44 44 "
     "FF FF 00 02 00 04 00 08 00 10 00 20 00 40 00 80 "
     "01 00 02 00 04 00 08 00 10 00 20 00 40 00 80 00 "
     "47 47 47 47 45 45 45 45 46 46 46 46 44 44 44 44"},
};

}  // namespace enginetest
