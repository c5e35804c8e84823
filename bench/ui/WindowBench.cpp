// Figures of the real window under an X server, as the user waits for them.
// bench/run drives it; by hand (needs a display of at least 1600x1400):
//   tilmora_ui_bench files DIR        writes the graphics the figures use
//   tilmora_ui_bench paint DIR RUNS   full repaint at each zoom, one drag step
//                                     of the pixel tool and of the rectangle;
//                                     each prints "<name> <median ms>"
//   tilmora_ui_bench bytemap DIR RUNS the Byte map window opened on a full
//                                     screen of 3 masked frames in 2
//                                     pre-shifted copies (80,784 bytes), and
//                                     one pointer move over the canvas
//   tilmora_ui_bench map DIR RUNS     the map view: full repaint of a
//                                     256x256-tile map at x4, one step of a
//                                     tile-drawing drag
//   tilmora_ui_bench startup FILE...  the program's start: prints "painted
//                                     <resident kB>" once the first window is
//                                     painted and on the server, then ends
#include <wx/app.h>
#include <wx/init.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/ui/TheFrame.h"
#include "app/ui/TilmoraApp.h"
#include "canvas/Palette.h"
#include "canvas/ui/MyWindow.h"
#include "export/ui/ByteMapWindow.h"
#include "files/NativeFormat.h"
#include "map/TiledWrite.h"
#include "model/Document.h"

// The toolkit itself, for painting the status bar's window as its frame
// clock does; the call is kept for such uses, though marked as outdated.
#include <gtk/gtk.h>
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// Xlib's round trip, declared here: Xlib.h's macros (Pixmap, None, Status)
// clash with the program's own names.
extern "C" int XSync(struct _XDisplay* display, int discard);

namespace {

using Clock = std::chrono::steady_clock;

// ---- The graphics ----

void scribble(Layer& plane, std::mt19937& rng) {
    for (uint8_t& b : plane.cells) b = static_cast<uint8_t>(rng());
}

// A w x h graphic of the given frames (each with a mask when masked), its
// bytes and attributes random.
Document randomGraphic(int w, int h, int frames, bool masked, unsigned seed) {
    std::mt19937 rng(seed);
    Document doc(w, h, masked, 1);
    doc.frameCount = frames;
    Layer* frame = doc.firstFrame.get();
    for (int f = 1; f <= frames; ++f) {
        if (f > 1) {
            frame->next = makeLayer(w, h);
            frame = frame->next.get();
            if (masked) frame->mask = makeLayer(w, h);
        }
        scribble(*frame, rng);
        if (frame->mask) scribble(*frame->mask, rng);
    }
    return doc;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int makeFiles(const std::string& dir) {
    // Random but for the top-left corner the drags go over (32 x 24 pixels),
    // which is black ink on white paper, all paper, so that every step of
    // them changes what the canvas shows.
    Document screen = randomGraphic(256, 192, 1, false, 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) screen.firstFrame->setPixel(x, y, 0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) screen.firstFrame->cell(column, row)[8] = 0x38;
    bool ok = writeFile(dir + "/screen.tlm", writeNative(screen));
    for (int i = 1; i <= 12; ++i)
        ok = ok && writeFile(dir + "/big" + std::to_string(i) + ".tlm",
                             writeNative(randomGraphic(256, 192, 3, true, 100 + i)));
    // A 256 x 256-tile map of random 8 x 8 tiles from a random screen (768
    // tiles), kept as Tilmora saves maps (the tile set's picture is not
    // needed: its graphic comes from the .tlm).
    const Document tiles = randomGraphic(256, 192, 1, false, 7);
    ok = ok && writeFile(dir + "/map.tlm", writeNative(tiles));
    TileMap map(256, 256, 32, 24);
    std::mt19937 rng(9);
    for (uint16_t& t : map.tiles) t = static_cast<uint16_t>(rng() % 768);
    const std::string tmx = writeTmx(map, TileSize{1, 1}, "map.tsx");
    TsxContent tsx;
    tsx.name = "map";
    tsx.count = 768;
    tsx.columns = 32;
    tsx.pictureWidth = 256;
    tsx.pictureHeight = 192;
    tsx.pictureSource = "map.png";
    tsx.graphicSource = "map.tlm";
    const std::string tsxText = writeTsx(tsx, TileSize{1, 1}, TileTypes{});
    ok = ok && writeFile(dir + "/map.tmx", std::vector<uint8_t>(tmx.begin(), tmx.end()));
    ok = ok && writeFile(dir + "/map.tsx", std::vector<uint8_t>(tsxText.begin(), tsxText.end()));
    return ok ? 0 : 1;
}

// ---- Timing ----

void pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

// Waits until the X server has carried out every request sent so far: the
// pixels are then on it.
void roundTrip() { XSync(wxGetX11Display(), 0); }

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

double timeMs(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Grows or shrinks the main window until the canvas area is exactly w x h.
// Times runs full repaints of canvas up to the X server, after waiting until
// a repaint paints at once (the toolkit lays a resized canvas out at its next
// frame and paints nothing till then). paints is the caller's count of paint
// events; it is reset before the timed repaints, so that it tells how many
// of them painted.
std::vector<double> timeRepaints(wxWindow& canvas, int& paints, int runs) {
    pump(10);
    for (int tries = 0; tries < 200; ++tries) {
        const int before = paints;
        canvas.Refresh(false);
        canvas.Update();
        if (paints > before) break;
        wxMilliSleep(5);
        pump(1);
    }
    roundTrip();
    std::vector<double> ms;
    paints = 0;
    for (int i = 0; i < runs; ++i)
        ms.push_back(timeMs([&] {
            canvas.Refresh(false);
            canvas.Update();
            roundTrip();
        }));
    return ms;
}

bool sizeViewTo(TheFrame& frame, int w, int h) {
    // The window's own limit is 1280 x 1024 for the whole frame; the figure
    // is for a canvas area of that size, so the limit is lifted here.
    frame.SetSizeHints(frame.GetMinSize(), wxDefaultSize);
    for (int tries = 0; tries < 5; ++tries) {
        pump(5);
        const wxSize now = frame.scroller()->GetClientSize();
        if (now == wxSize(w, h)) return true;
        frame.SetSize(frame.GetSize() + wxSize(w - now.x, h - now.y));
    }
    pump(5);
    return frame.scroller()->GetClientSize() == wxSize(w, h);
}

int paintFigures(const std::string& dir, int runs) {
    // Settings only from the folder of the generated files.
    const std::string ini = dir + "/Tilmora.ini";
    std::ofstream(ini) << "; bench\nPixel_grid=1;\nCharacter_grid=1;\nAutoZoom=0;\n";
    // Its Recent files list too: the user's stays as it is.
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
    TheFrame* frame = makeMainWindow({dir + "/tilmora", dir + "/screen.tlm"}, {ini});
    frame->Move(0, 0);
    frame->Show(true);
    pump(20);
    MyWindow* canvas = frame->canvasWindow();
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const auto command = [frame](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    int status = 0;
    for (int zoom = 0; zoom < kZoomSteps; ++zoom) {
        command(cmd::ZoomFirst + zoom);
        if (!sizeViewTo(*frame, 1280, 1024)) {
            const wxSize now = frame->scroller()->GetClientSize();
            std::fprintf(stderr, "the canvas area is %dx%d, not 1280x1024: display too small?\n",
                         now.x, now.y);
            status = 1;
        }
        std::vector<double> ms = timeRepaints(*canvas, paints, runs);
        // A repaint that did not paint is no figure.
        if (paints < runs) {
            std::fprintf(stderr, "x%d: %d paints for %d repaints\n", zoomFactor(zoom), paints,
                         runs);
            status = 1;
            continue;
        }
        std::printf("repaint.x%d %.3f\n", zoomFactor(zoom), median(ms));
        std::fflush(stdout);
    }
    // One drag step at the largest zoom: a motion with the button held draws
    // one pixel, the editor updates the previews and invalidates the block,
    // and the block's paint reaches the server, with the status bar's new
    // read-out. The bar has a window of its own, which the canvas's Update
    // leaves alone: its paint is run as the toolkit's next frame would run
    // it, without another wait for the server.
    const int f = zoomFactor(kZoomSteps - 1);
    const auto mouse = [canvas](wxEventType type, int x, int y, bool held = true) {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = held;
        canvas->ProcessWindowEvent(event);
    };
    wxWindow* statusBar = frame->GetStatusBar();
    int barPaints = 0;
    statusBar->Bind(wxEVT_PAINT, [&barPaints](wxPaintEvent& event) {
        ++barPaints;
        event.Skip();
    });
    const auto step = [&](int x, int y) {
        mouse(wxEVT_MOTION, x, y);
        canvas->Update();
        gdk_window_process_updates(gtk_widget_get_window(statusBar->GetHandle()), false);
        roundTrip();
    };
    // Each timed step must have painted both the canvas and the read-out; a
    // step that painted nothing is no figure.
    const auto report = [&](const char* name, const std::vector<double>& times) {
        if (paints < runs || barPaints < runs) {
            std::fprintf(stderr, "%s: %d canvas and %d status bar paints for %d steps\n", name,
                         paints, barPaints, runs);
            status = 1;
            return;
        }
        std::printf("%s.x%d %.3f\n", name, f, median(times));
    };
    mouse(wxEVT_LEFT_DOWN, f / 2, f / 2);
    canvas->Update();
    roundTrip();
    std::vector<double> ms;
    paints = barPaints = 0;
    for (int i = 0; i < runs; ++i) {
        // Rows of 20 pixels, every other one from the right, so that each
        // step reaches a pixel the drag has not drawn yet.
        const int column = i / 20 % 2 ? 20 - i % 20 : i % 20 + 1;
        const int x = column * f + f / 2, y = (i / 20 % 15 + 1) * f + f / 2;
        ms.push_back(timeMs([&] { step(x, y); }));
    }
    report("drag-step", ms);
    mouse(wxEVT_LEFT_UP, f / 2, f / 2, false);
    // A rectangle dragged out at the largest zoom: each step the pointer's
    // corner moves a pixel (right, then down), the canvas shows the outline
    // as it will be, and the edges that moved reach the server, with the
    // read-out.
    command(cmd::RectangleTool);
    mouse(wxEVT_LEFT_DOWN, f + f / 2, f + f / 2);
    canvas->Update();
    roundTrip();
    ms.clear();
    paints = barPaints = 0;
    for (int i = 0; i < runs; ++i) {
        const int x = (i % 20 + 4) * f + f / 2, y = (i / 20 % 15 + 4) * f + f / 2;
        ms.push_back(timeMs([&] { step(x, y); }));
    }
    mouse(wxEVT_LEFT_UP, f / 2, f / 2, false);
    report("shape-drag-step", ms);
    frame->Destroy();
    pump(5);
    return status;
}

// The map view at x4: a full repaint of a 1280 x 1024 view of a 256 x 256-
// tile map, then steps of a tile-drawing drag (each onto a tile not drawn
// yet), each up to the X server with the status bar's read-out.
int mapFigures(const std::string& dir, int runs) {
    const std::string ini = dir + "/Tilmora.ini";
    std::ofstream(ini) << "; bench\nAutoZoom=0;\nZoom=3;\n";
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
    TheFrame* frame = makeMainWindow({dir + "/tilmora", dir + "/map.tmx"}, {ini});
    frame->Move(0, 0);
    frame->Show(true);
    pump(20);
    int status = 0;
    if (!frame->editor().shownMap()) {
        std::fprintf(stderr, "the map did not open\n");
        frame->Destroy();
        return 1;
    }
    MyWindow* canvas = frame->canvasWindow();
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    if (!sizeViewTo(*frame, 1280, 1024)) {
        std::fprintf(stderr, "the map's canvas area is not 1280x1024\n");
        status = 1;
    }
    std::vector<double> ms = timeRepaints(*canvas, paints, runs);
    if (paints < runs) {
        std::fprintf(stderr, "map: %d paints for %d repaints\n", paints, runs);
        status = 1;
    } else {
        std::printf("map-repaint.x4 %.3f\n", median(ms));
    }
    const auto mouse = [canvas](wxEventType type, int x, int y, bool held = true) {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = held;
        canvas->ProcessWindowEvent(event);
    };
    wxWindow* statusBar = frame->GetStatusBar();
    const int side = 32;  // an 8 x 8 tile at x4
    mouse(wxEVT_LEFT_DOWN, side / 2, side / 2);
    canvas->Update();
    roundTrip();
    ms.clear();
    paints = 0;
    for (int i = 0; i < runs; ++i) {
        const int x = (i % 38 + 1) * side + side / 2, y = (i / 38 % 30 + 1) * side + side / 2;
        ms.push_back(timeMs([&] {
            mouse(wxEVT_MOTION, x, y);
            canvas->Update();
            gdk_window_process_updates(gtk_widget_get_window(statusBar->GetHandle()), false);
            roundTrip();
        }));
    }
    mouse(wxEVT_LEFT_UP, side / 2, side / 2, false);
    if (paints < runs) {
        std::fprintf(stderr, "map drag: %d paints for %d steps\n", paints, runs);
        status = 1;
    } else {
        std::printf("map-drag-step.x4 %.3f\n", median(ms));
    }
    // Quitting asks nothing: the map's changes are thrown away.
    frame->Destroy();
    pump(5);
    return status;
}

// The Byte map window: from the menu pick to its first rows on the server,
// then a pointer move over the canvas (the byte under it marked and drawn).
int byteMapFigures(const std::string& dir, int runs) {
    const std::string ini = dir + "/Tilmora.ini";
    std::ofstream(ini) << "; bench\nAutoZoom=0;\nZoom=3;\nExport_shifts=2;\n";
    TheFrame* frame = makeMainWindow({dir + "/tilmora", dir + "/big1.tlm"}, {ini});
    frame->Move(0, 0);
    frame->Show(true);
    pump(20);
    const auto command = [frame](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    std::vector<double> open;
    for (int i = 0; i < runs; ++i) {
        open.push_back(timeMs([&] {
            command(cmd::ByteMap);
            frame->byteMap()->Update();
            roundTrip();
        }));
        frame->byteMap()->Close();
        pump(5);
    }
    std::printf("bytemap-open %.3f (%zu bytes)\n", median(open), [&] {
        command(cmd::ByteMap);
        return frame->byteMap()->values().size();
    }());
    pump(10);
    MyWindow* canvas = frame->canvasWindow();
    const int f = zoomFactor(3);
    std::vector<double> hover;
    for (int i = 0; i < runs; ++i) {
        // Far down the graphic, so the look-up walks most of the plan.
        const int x = (200 + i % 50) * f + f / 2, y = (150 + i % 40) * f + f / 2;
        hover.push_back(timeMs([&] {
            wxMouseEvent event(wxEVT_MOTION);
            event.SetEventObject(canvas);
            event.SetId(canvas->GetId());
            event.m_x = x;
            event.m_y = y;
            canvas->ProcessWindowEvent(event);
            frame->byteMap()->Update();
            roundTrip();
        }));
    }
    std::printf("bytemap-hover %.3f\n", median(hover));
    frame->Destroy();
    pump(5);
    return 0;
}

// ---- Start-up: the program's own application object, told of its first
// paint. ----

std::vector<std::string> startupArgs;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class StartupApp : public TilmoraApp {
public:
    using TilmoraApp::TilmoraApp;
    bool OnInit() override {
        if (!TilmoraApp::OnInit()) return false;
        auto* frame = dynamic_cast<TheFrame*>(GetTopWindow());
        if (!frame) return false;
        frame->canvasWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            event.Skip();
            if (reported) return;
            reported = true;
            CallAfter([] {
                roundTrip();
                std::printf("painted %ld\n", residentKb());
                std::fflush(stdout);
                std::_Exit(0);  // the start is measured; no tear-down
            });
        });
        return true;
    }

private:
    bool reported = false;
};

wxAppConsole* makeStartupApp() { return new StartupApp(startupArgs); }

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "files" && argc == 3) return makeFiles(argv[2]);
    if (mode == "startup" && argc >= 3) {
        // As the program starts: its path, then the files to open.
        startupArgs.push_back(argv[0]);
        startupArgs.insert(startupArgs.end(), argv + 2, argv + argc);
        wxApp::SetInitializerFunction(makeStartupApp);
        int wxArgc = 1;
        char* wxArgv[] = {argv[0], nullptr};
        return wxEntry(wxArgc, wxArgv);
    }
    if ((mode == "paint" || mode == "bytemap" || mode == "map") && argc == 4) {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1;
        char* wxArgv[] = {argv[0], nullptr};
        if (!wxEntryStart(wxArgc, wxArgv)) return 2;
        wxTheApp->CallOnInit();
        const int runs = std::max(1, std::atoi(argv[3]));
        const int status = mode == "paint" ? paintFigures(argv[2], runs)
                           : mode == "map" ? mapFigures(argv[2], runs)
                                           : byteMapFigures(argv[2], runs);
        wxTheApp->OnExit();
        wxEntryCleanup();
        return status;
    }
    std::fprintf(stderr,
                 "usage: %s files DIR | paint DIR RUNS | bytemap DIR RUNS | map DIR RUNS | "
                 "startup FILE...\n",
                 argv[0]);
    return 2;
}
