#pragma once
// Every text the editor shows the user: captions, messages, questions, file
// dialog filters and status lines. (The menus and toolbar keep theirs in
// MenuModel, the cursor legends theirs in canvas/Tools.h, the file readers
// theirs beside the formats.)
#include "TilmoraVersion.h"

namespace text {

// Captions of the message boxes.
constexpr const char* kProgram = "Tilmora";
constexpr const char* kWarning = "Warning";
constexpr const char* kAboutCaption = "About Tilmora";
constexpr const char* kKeysCaption = "Keys and mouse";
constexpr const char* kManualCaption = "Manual pages";
constexpr const char* kManualPages =
    "The manual pages come with the program; in a terminal:\n\n"
    "    man tilmora             the editor, its keys and files\n"
    "    man tilmora-export      the command-line converter\n\n"
    "Keys and mouse (F1) lists every key.";
constexpr const char* kAbout =
    "Tilmora - version " TILMORA_VERSION_TEXT "\nWritten by the Tilmora developers";

// Status line at start-up when the settings file could not be read.
constexpr const char* kSettingsFailed = "Tilmora.ini failed. Using defaults";

// Recovery copies of unsaved graphics.
constexpr const char* kRecoveryCaption = "Recover graphics";
constexpr const char* kRecoveryIntro =
    "Tilmora did not end normally last time. These graphics had unsaved changes, "
    "kept as recovery copies:\n\n";
constexpr const char* kRecoveryNoPath = "never saved";
constexpr const char* kRecoveryQuestion =
    "\nRestore opens them again, as modified. Discard deletes the copies. "
    "Later keeps them for the next start.";
constexpr const char* kRecoveryFailed = "Recovery copies can't be written: ";

constexpr const char* kLimit = "Can't open more than 12 graphics";
constexpr const char* kMaxFrames = "Max number of frames reached";
constexpr const char* kCloseUnsaved = "Unsaved work will be lost\nAre you sure?";
constexpr const char* kQuitUnsaved = "All unsaved graphics will be lost\nAre you sure?";
// Before a modified graphic closes: kCloseUnsavedPrefix, its name,
// kCloseUnsavedSuffix. Before quitting: kQuitUnsavedPrefix, then the name of
// every modified graphic on a line of its own, then kQuitUnsavedSuffix (one
// graphic) or kQuitUnsavedSuffixMany (several).
constexpr const char* kCloseUnsavedPrefix = "Unsaved work in ";
constexpr const char* kCloseUnsavedSuffix = " will be lost.\nSave it first?";
constexpr const char* kQuitUnsavedPrefix = "Unsaved work will be lost in:\n";
constexpr const char* kQuitUnsavedSuffix = "\nSave it first?";
constexpr const char* kQuitUnsavedSuffixMany = "\nSave them first?";
constexpr const char* kRemoveFrame = "This action can't be reversed\nAre you sure?";

constexpr const char* kRenamePrompt = "Enter new name";
constexpr const char* kRenameCaption = "Rename File";
constexpr const char* kEmptyName = "A graphic needs a name: it stays as it was.";
// Followed by the valid range: "New frame position (1-4):".
constexpr const char* kMoveFramePrompt = "New frame position";
constexpr const char* kMoveFrameCaption = "Move frame";
constexpr const char* kSelectFramePrompt = "Go to frame:";
constexpr const char* kSelectFrameCaption = "Select frame";

// File dialogs.
constexpr const char* kLoadMessage = "Select a graphic file";
constexpr const char* kImportMessage = "Select an image file";
constexpr const char* kSaveMessage = "Choose a file name to save";
constexpr const char* kExportImageMessage = "Choose name and image format to save";
constexpr const char* kSnapshotLoses =
    "A screen snapshot holds one frame and no mask.\n"
    "Save only frame 1, without its mask?";
// Before a first Fast Save over a file the graphic did not come from: the
// path, then this.
constexpr const char* kReplaceSuffix = " already exists.\nReplace it?";

// Export Animation: an animated GIF, or every frame side by side in one
// picture.
constexpr const char* kExportAnimationMessage = "Choose name and kind of animation to save";
constexpr const char* kExportAnimationFilter =
    "Animated GIF (*.gif)|*.gif|Sprite sheet (*.png)|*.png";

// After a Fast Save: the path followed by this.
constexpr const char* kSavedSuffix = " saved";
// A failed Export Image: "Saving " path " failed!".
constexpr const char* kSavingPrefix = "Saving ";
constexpr const char* kFailedSuffix = " failed!";

}  // namespace text
