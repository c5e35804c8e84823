#pragma once
// The byte sequence of a data export, shared by the assembler, C and binary
// writers: a pixel stream and an attribute stream, each enumerated by five
// nested loops in the order of Priorities, combined into blocks as
// SaveAttrOption and Interleave say. Also the facts the text headers report.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportPlan.h"
#include "export/OutputOptions.h"
#include "model/Document.h"

// The five sort keys.
enum SortKey : int { KeyXChar = 0, KeyCharLine = 1, KeyYChar = 2, KeyMask = 3, KeyFrame = 4 };
// Interleave value that makes the whole graphic one block.
constexpr int kInterleaveSprite = 5;

// "X char", "Char line", "Y char", "Mask", "Frame number".
extern const std::array<const char*, 5> kSortKeyLabels;

// 7 x Ink + 56 x Paper + 64 x Bright + 128 x Flash of the attribute-mask options.
uint8_t attributeMaskByte(const OutputOptions& options);

// Priorities as given when they are a permutation of 0-4, else the default
// order (a damaged order would otherwise repeat or skip bytes).
std::array<int, 5> exportPriorities(const OutputOptions& options);

// The frames that are exported: walked along the chain, never past its end
// (at most frameCount).
std::vector<const Layer*> exportFrames(const Document& document);

// Number of values of each key in the pixel stream.
std::array<int, 5> pixelKeySizes(const Document& document);

// True when ZigZag is on and the X key nests inside the line key.
bool zigzagApplies(const OutputOptions& options);

// 1 unless copies is 2, 4 or 8.
int preShiftedCopies(int copies);

// The Custom plan: the output options' byte order, with the z88dk size bytes
// as its header when asked for; copies (2, 4 or 8) pre-shifted copies of each
// frame, each 8 / copies pixels further right and one column wider.
ExportPlan customPlan(const Document& document, const OutputOptions& options, uint8_t attributeMask,
                      int copies = 1);

// The export bytes, without the z88dk size bytes.
std::vector<uint8_t> buildExportBytes(const Document& document, const OutputOptions& options,
                                      uint8_t attributeMask);

// The lines that record the graphic's size and the options used, as both
// text writers show them (the assembler writer puts ";" before each):
// "GRAPHIC DATA:" through the z88dk note.
std::vector<std::string> exportInfoLines(const Document& document, const OutputOptions& options,
                                         uint8_t attributeMask);

// The graphic's name as a label in assembler and an array name in C: letters,
// digits and "_" kept, every other character one "_", and a "_" before a
// leading digit (or as the whole name when it is empty).
std::string exportIdentifier(std::string_view name);

// The z88dk size bytes: height and width in pixels, each its low byte.
std::array<uint8_t, 2> z88dkSizeBytes(const Document& document);
