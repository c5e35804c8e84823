/*
 * Renders a document's frames into pictures and hands them to the codec, which does the writing.
 * Both writers take one optional key colour from keyOf and pass it to the renderer and the codec
 * alike, so the colour painted as background is also the one declared transparent.
 */
#include "anim/AnimationFiles.h"

#include <optional>

#include "anim/SpriteSheet.h"
#include "files/ProcessImageCodec.h"

namespace {

std::optional<Rgb> keyOf(const AnimationOutput& output) {
    return output.transparent ? std::optional<Rgb>(kTransparentKey) : std::nullopt;
}

}  // namespace

bool writeAnimationGif(const ImageCodec* codec, const std::string& path, const Document& document,
                       const AnimationOutput& output) {
    if (!codec) return false;
    const std::optional<Rgb> key = keyOf(output);
    const TimedSteps steps =
        renderTimedSteps(document, output.ticksPerFrame, output.zoom, output.order,
                         key ? MaskView::OverGround : MaskView::Graphic, key, kMaxAnimationPictures);
    // Without pictures the codec is not called, and the caller gets the same false as for a failed
    // write.
    if (steps.pictures.empty()) return false;
    std::vector<int> delays;
    for (int ticks : steps.ticks) delays.push_back(frameMilliseconds(ticks));
    return codec->saveTimedAnimation(path, steps.pictures, delays, key);
}

bool writeSpriteSheet(const ImageCodec* codec, const std::string& path, const Document& document,
                      const AnimationOutput& output) {
    if (!codec) return false;
    const std::optional<Rgb> key = keyOf(output);
    const Pixmap sheet = renderSheet(document, output.sheetColumns, output.zoom, key);
    return key ? codec->saveKeyed(path, sheet, *key) : codec->save(path, sheet);
}
