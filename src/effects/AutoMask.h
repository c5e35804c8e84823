#pragma once
// Auto mask: a mask made from the graphic's own pixels.
#include "model/Layer.h"

// Sets the mask plane of frame (which must have one, of the frame's size) to
// 1 on the background that reaches the frame's border through clear pixels,
// and to 0 on the graphic's pixels and on the clear holes they enclose.
// Pixels connect along rows and columns only.
void autoMask(Layer& frame);
