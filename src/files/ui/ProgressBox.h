#pragma once
// The window's progress box: a toolkit progress dialog, opened the first time
// the core's progress asks to show something (DelayedProgress asks only once
// the work has lasted a moment) and closed when the work ends.
#include <memory>
#include <string>

#include "files/Progress.h"

class wxProgressDialog;
class wxWindow;

class ProgressBox : public ProgressDisplay {
public:
    // canStop gives the box a Cancel button that stops the work.
    ProgressBox(wxWindow* parent, bool canStop);
    ~ProgressBox() override;
    bool show(const std::string& text, double fraction) override;
    void close() override;

private:
    wxWindow* parent;
    bool canStop;
    std::unique_ptr<wxProgressDialog> dialog;
};
