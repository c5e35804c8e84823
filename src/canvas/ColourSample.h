#pragma once
// The sample beside the colour rows: what the pointer tools paint, as an ink
// figure on paper.
#include "model/Pixmap.h"

constexpr int kColourSampleSize = 32;

// ink, paper: 0-7, or 8 keep; bright, flash: 0-1, or 2 keep. A kept colour
// shows as a grey and white check; bright kept shows normal above and bright
// below; flash on puts a frame of paper on ink round the sample.
Pixmap colourSample(int ink, int paper, int bright, int flash);
