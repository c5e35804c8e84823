#pragma once
// Every frame of a graphic written through an image codec: as an animated
// GIF (one picture per step of the play order, flashing cells in the phase
// of the tick each step starts at) or as a sprite sheet. Export Animation and
// tilmora-export write the same files.
#include <string>

#include "anim/Timing.h"
#include "files/ImageCodec.h"
#include "model/Document.h"

struct AnimationOutput {
    int ticksPerFrame = 8;
    int zoom = 1;
    PlayOrder order = PlayOrder::Loop;
    // The mask's background transparent (key colour kTransparentKey); the
    // graphic's own pixels everywhere when false or without a mask.
    bool transparent = false;
    int sheetColumns = 0;  // 0: every frame in one row
};

// False when there is no codec or it could not write path.
bool writeAnimationGif(const ImageCodec* codec, const std::string& path, const Document& document,
                       const AnimationOutput& output);
bool writeSpriteSheet(const ImageCodec* codec, const std::string& path, const Document& document,
                      const AnimationOutput& output);
