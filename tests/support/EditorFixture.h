#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "support/FakeUi.h"

// An editor with default settings (unless a test changes them before
// calling start) talking to a FakeUi.
class EditorFixture : public ::testing::Test {
protected:
    FakeUi ui;
    Settings settings;
    std::unique_ptr<Editor> editor;

    void SetUp() override { start(); }
    void start() {
        editor.reset();
        editor = std::make_unique<Editor>(ui, settings);
        editor->syncWindow();
    }
    Editor& e() { return *editor; }

    // Creates a blank graphic of w x h through the New command.
    void newGraphic(int w, int h) {
        ui.sizeAnswers.push_back(GraphicSize{w, h});
        e().command(cmd::New);
    }
    void press(PointerKind kind, int gx, int gy, bool left, bool right) {
        const int f = kZoom[e().Zoom];
        e().pointer(PointerEvent{kind, gx * f + f / 2, gy * f + f / 2, left, right});
    }
    void leftDown(int gx, int gy) { press(PointerKind::LeftDown, gx, gy, true, false); }
    void leftDrag(int gx, int gy) { press(PointerKind::Motion, gx, gy, true, false); }
    void rightDown(int gx, int gy) { press(PointerKind::RightDown, gx, gy, false, true); }
    void rightDrag(int gx, int gy) { press(PointerKind::Motion, gx, gy, false, true); }
    void release(int gx, int gy) { press(PointerKind::Motion, gx, gy, false, false); }

    static constexpr int kZoom[13] = {1, 2, 3, 4, 6, 8, 12, 16, 20, 25, 32, 40, 48};
};
