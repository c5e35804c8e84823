#pragma once
// The frames of an animation as a viewer shows them. An animated picture
// stores each frame as a patch placed on a canvas, with what happens to the
// patch before the next frame: stays, is cleared to transparent, or is
// replaced by what was there before it was drawn.
#include <vector>

#include "files/ImageCodec.h"

enum class FrameDisposal { Keep, Clear, Restore };

struct AnimationPatch {
    RgbaImage image;  // its transparent pixels (alpha below half) leave the canvas alone
    int left = 0;
    int top = 0;
    FrameDisposal disposal = FrameDisposal::Keep;
};

// One picture of width x height per patch: the canvas (transparent at the
// start) after drawing the patch, each patch's disposal done before the next
// one is drawn. Parts of a patch beyond the canvas are cut off.
std::vector<RgbaImage> composeAnimation(int width, int height,
                                        const std::vector<AnimationPatch>& patches);
