#pragma once
// Opening an ordinary picture (BMP, GIF, JPG, ...) as a graphic.
#include <string>

#include "files/ImageCodec.h"
#include "files/LoadResult.h"

// Decodes path through codec (refused without one), scales it to fit
// 256 x 192 when larger, and fits it to Spectrum cells: one frame, no mask,
// modified 0, named after the file. Its path is the picture's with ".tlm" for
// the last four characters, so that it saves beside the picture. Every
// failure is "<path> is an invalid file!".
LoadResult importImageFile(const std::string& path, const ImageCodec* codec);
