// How far an import is: the decoding, scaling and fitting report their steps
// in order and to their end, a report can stop the work, and the display
// shows only work that lasts.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "files/ImageImport.h"
#include "files/ImageWire.h"
#include "files/ImportPreview.h"
#include "files/ProcessImageCodec.h"
#include "files/Progress.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

// Every report, and a stop asked at one of them.
class Recorder : public Progress {
public:
    std::vector<std::pair<ProgressStep, double>> reports;
    // The default of -1 matches no index, so such a recorder lets the work run to its end.
    int stopAt = -1;  // the report (0-based) that asks to stop

protected:
    bool onReport(ProgressStep step, double fraction) override {
        reports.emplace_back(step, fraction);
        // The report is stored first, so its index is the size minus one, and the report that asks
        // to stop is itself recorded. Returning false is the request to stop.
        return static_cast<int>(reports.size()) - 1 != stopAt;
    }
};

// Decodes nothing itself: every file is the same picture.
class OnePictureCodec : public ImageCodec {
public:
    explicit OnePictureCodec(RgbImage image) : picture(std::move(image)) {}
    bool load(const std::string&, RgbImage& out) const override {
        // The path is ignored, so the tests can put any bytes in the file.
        out = picture;
        return true;
    }
    RgbImage rescale(const RgbImage& image, int width, int height) const override {
        // Takes the nearest source pixel, rounding down: from 512 to 256 columns, x 10 reads
        // column 20. The sizes are widened before multiplying so that the byte offsets are not
        // computed in int.
        RgbImage out{width, height, std::vector<uint8_t>(std::size_t(width) * height * 3)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    out.rgb[(std::size_t(y) * width + x) * 3 + c] =
                        image.rgb[(std::size_t(y * image.height / height) * image.width +
                                   x * image.width / width) * 3 + c];
        return out;
    }
    bool save(const std::string&, const Pixmap&) const override { return false; }

private:
    RgbImage picture;
};

RgbImage photo(int w, int h) {
    return rgbImage(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5),
                   static_cast<uint8_t>(x ^ y)};
    });
}

using Reports = std::vector<std::pair<ProgressStep, double>>;

TEST(ImportProgress, ScalingAndFittingReportEachFrameInOrderToTheEnd) {
    // The preview is handed pictures already decoded, so here the codec serves for its rescale and
    // its own 8 x 8 picture does not appear.
    const OnePictureCodec codec(photo(8, 8));
    // At 512 x 384 the pictures exceed 256 x 192; smaller ones would give no scaling steps to
    // observe.
    std::vector<RgbaImage> decoded(3, opaquePicture(photo(512, 384)));
    ImportPreview preview("sheet.png", decoded, &codec);
    Recorder recorder;
    preview.update(ImportSettings{}, &recorder);
    ASSERT_TRUE(preview.graphic());
    // Each step reports 0 at its start and then once after each of the three frames, so scaling
    // fills reports 0 to 3 and fitting 4 to 7. Fitting begins when all frames are scaled.
    const Reports expected = {
        {ProgressStep::Scale, 0.0},     {ProgressStep::Scale, 1.0 / 3}, {ProgressStep::Scale, 2.0 / 3},
        {ProgressStep::Scale, 1.0},     {ProgressStep::Fit, 0.0},       {ProgressStep::Fit, 1.0 / 3},
        {ProgressStep::Fit, 2.0 / 3},   {ProgressStep::Fit, 1.0},
    };
    EXPECT_EQ(recorder.reports, expected);

    // A change of the fitting alone fits again, without scaling.
    Recorder again;
    ImportSettings brighter;
    brighter.fit.brightness = 120;
    preview.update(brighter, &again);
    // The first report being a Fit shows that the pictures scaled by the first update were kept.
    EXPECT_EQ(again.reports.front(), std::make_pair(ProgressStep::Fit, 0.0));
    EXPECT_EQ(again.reports.back(), std::make_pair(ProgressStep::Fit, 1.0));
}

TEST(ImportProgress, AStopLeavesNoGraphicAndTheNextUpdateStartsAgain) {
    const OnePictureCodec codec(photo(8, 8));
    std::vector<RgbaImage> decoded(3, opaquePicture(photo(512, 384)));
    // Report 1 is Scale at 1/3 and report 5 is Fit at 1/3, so each stop comes after one frame of
    // its step is done.
    for (int stopAt : {1, 5}) {  // while scaling, while fitting
        SCOPED_TRACE(stopAt);
        ImportPreview preview("sheet.png", decoded, &codec);
        Recorder recorder;
        recorder.stopAt = stopAt;
        preview.update(ImportSettings{}, &recorder);
        EXPECT_FALSE(preview.graphic());
        EXPECT_EQ(static_cast<int>(recorder.reports.size()), stopAt + 1);  // nothing after the stop
        // A stop is not an error, so there is no message to show.
        EXPECT_TRUE(preview.error().empty());
        // The settings are the same as in the stopped update, so the preview must remember that
        // its work is unfinished and not take them as already applied.
        preview.update(ImportSettings{});
        ASSERT_TRUE(preview.graphic());
        EXPECT_EQ(preview.graphic()->frameCount, 3);
    }
}

TEST(ImportProgress, AnImportReportsItsDecodingThenItsFitting) {
    ScratchDir dir;
    std::ofstream(dir.path("photo.png")) << "any bytes: the codec decodes nothing";
    // 40 x 24 already fits within 256 x 192, so no Scale report is expected between decoding and
    // fitting.
    const OnePictureCodec codec(photo(40, 24));
    Recorder recorder;
    LoadResult loaded = importImageFile(dir.path("photo.png"), &codec, ImportSettings{}, &recorder);
    ASSERT_TRUE(loaded.document);
    const Reports expected = {{ProgressStep::Decode, 0.0},
                              {ProgressStep::Decode, 1.0},
                              {ProgressStep::Fit, 0.0},
                              {ProgressStep::Fit, 1.0}};
    EXPECT_EQ(recorder.reports, expected);

    Recorder stopping;
    // Stops at the very first report, the start of decoding.
    stopping.stopAt = 0;
    loaded = importImageFile(dir.path("photo.png"), &codec, ImportSettings{}, &stopping);
    EXPECT_FALSE(loaded.document);
    EXPECT_TRUE(loaded.error.empty());  // stopped by the user: nothing to tell
}

// A script that stands in for the picture helper.
std::string script(const ScratchDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.path(name);
    // The temporary stream closes at the end of the statement, so the script is complete and no
    // longer open for writing when it is run. A new file is not executable, hence the change of
    // mode after it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(ImportProgress, TheWaitForTheHelperIsReportedAndCanBeStopped) {
    ScratchDir dir;
    {
        const std::vector<uint8_t> bytes = rgbaMessage(opaquePicture(photo(4, 4)));
        // Also closed at the end of its statement, so the whole answer is on disk before the
        // script copies it out.
        std::ofstream(dir.path("answer.msg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(dir.path("slow.png")) << "any bytes";
    // The script gives the prepared answer whatever it is asked. The sleep makes the wait long
    // enough to be reported at least once.
    ProcessImageCodec slow(script(dir, "helper", "sleep 0.3; cat '" + dir.path("answer.msg") + "'"));
    Recorder recorder;
    LoadResult loaded = importImageFile(dir.path("slow.png"), &slow, ImportSettings{}, &recorder);
    ASSERT_TRUE(loaded.document) << loaded.error;
    // The start, a wait of unknown length, the end; then the fitting.
    ASSERT_GE(recorder.reports.size(), 5u);
    EXPECT_EQ(recorder.reports[0], std::make_pair(ProgressStep::Decode, 0.0));
    EXPECT_EQ(recorder.reports[1], std::make_pair(ProgressStep::Decode, -1.0));
    const auto end = std::find(recorder.reports.begin(), recorder.reports.end(),
                               std::make_pair(ProgressStep::Decode, 1.0));
    ASSERT_NE(end, recorder.reports.end());
    // Between the start and the end of decoding nothing but waiting may be reported, as the helper
    // does not say how far it is.
    for (auto r = recorder.reports.begin() + 1; r != end; ++r)
        EXPECT_EQ(*r, std::make_pair(ProgressStep::Decode, -1.0));
    EXPECT_EQ(recorder.reports.back(), std::make_pair(ProgressStep::Fit, 1.0));

    // Stopped while waiting: the helper is ended, no graphic and no message.
    ChildLimits patient;
    // Long enough that the time limit is not what ends the helper before the stop does.
    patient.timeoutMs = 20000;
    // With exec the sleep replaces the shell, so ending the helper's process ends the sleep too
    // and leaves no child behind.
    ProcessImageCodec hanging(script(dir, "hang", "exec sleep 30"), patient);
    Recorder stopping;
    // Report 0 is the start and report 1 the first wait, so the stop falls in the middle of the
    // waiting.
    stopping.stopAt = 2;
    loaded = importImageFile(dir.path("slow.png"), &hanging, ImportSettings{}, &stopping);
    EXPECT_FALSE(loaded.document);
    EXPECT_TRUE(loaded.error.empty()) << loaded.error;
    // The stop must not be recorded as a failure of the helper.
    EXPECT_EQ(hanging.lastFailure(), "");
}

// What a display is asked to show, on a clock the test moves.
class Display : public ProgressDisplay {
public:
    std::vector<std::pair<std::string, double>> shown;
    int closed = 0;
    bool stop = false;
    bool show(const std::string& text, double fraction) override {
        shown.emplace_back(text, fraction);
        // False stands for the user's stop, as it does for a report.
        return !stop;
    }
    void close() override { ++closed; }
};

TEST(ImportProgress, TheDisplayShowsOnlyWorkThatLasts) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    // Captures the time by reference, so moving now moves the clock of the progress objects
    // without any real waiting.
    const auto clock = [&now] { return now; };
    {
        Display display;
        {
            DelayedProgress quick(&display, clock);
            quick.report(ProgressStep::Decode, 0.0);
            now += 200ms;
            quick.report(ProgressStep::Decode, 1.0);
            // Even the end of a step is not shown while the work is still short: 200 ms in all.
            quick.report(ProgressStep::Fit, 1.0);
        }
        EXPECT_TRUE(display.shown.empty());
        // Checked after the progress object is gone: it closes a display just when it has shown
        // something there.
        EXPECT_EQ(display.closed, 0);
    }
    Display display;
    {
        DelayedProgress slow(&display, clock);
        slow.report(ProgressStep::Decode, 0.0);
        now += 350ms;
        slow.report(ProgressStep::Decode, -1.0);  // shown: it has lasted
        // 10 ms after the last shown report is too soon for another; with the next 60 ms it is 70
        // ms, and the report gets through.
        now += 10ms;
        slow.report(ProgressStep::Decode, -1.0);  // too soon after
        now += 60ms;
        slow.report(ProgressStep::Decode, -1.0);
        slow.report(ProgressStep::Decode, 1.0);  // an end is always shown
        // Shown although no time has passed, because the step has changed; the half-way report
        // after it has no such reason.
        slow.report(ProgressStep::Fit, 0.0);
        slow.report(ProgressStep::Fit, 0.5);  // too soon
        slow.report(ProgressStep::Fit, 1.0);
        EXPECT_TRUE(slow.shown());
    }
    const std::vector<std::pair<std::string, double>> expected = {
        {"Decoding the picture", -1.0},         {"Decoding the picture", -1.0},
        {"Decoding the picture", 1.0},          {"Fitting the colours to cells", 0.0},
        {"Fitting the colours to cells", 1.0},
    };
    EXPECT_EQ(display.shown, expected);
    // The close comes from the end of the block above, once for the two steps together.
    EXPECT_EQ(display.closed, 1);

    // The user's stop on the display stops the work.
    Display stopping;
    stopping.stop = true;
    DelayedProgress stopped(&stopping, clock);
    // The time counts from the construction of the progress object, not from its first report, so
    // this first report is shown at once.
    now += 1s;
    EXPECT_FALSE(stopped.report(ProgressStep::Fit, 0.0));
    EXPECT_TRUE(stopped.stopped());
    // After a stop, further reports are refused without asking the display again, which is why it
    // was shown one report and not two.
    EXPECT_FALSE(stopped.report(ProgressStep::Fit, 1.0));
    EXPECT_EQ(stopping.shown.size(), 1u);
}

}  // namespace
