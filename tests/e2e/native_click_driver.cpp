// Drives a running Tuvo.exe for a test that runs outside Wine: it starts the program, then reads
// one request a line from its input and answers each with one line on its output.
//
//     mode NAME X Y   chooses the mode (OFF, Pemo, Deka, Ribbon) with the pointer at (X, Y) and
//                     answers "shown L T R B" with the overlay's rectangle once it shows there
//                     ("shown" alone for OFF, which shows none), or "failed WHY"
//     end             closes the program and answers "ended CODE" with its exit code
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

void Answer(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int RadioOf(const char* mode)
{
    for (const OverlayMode& o : kOverlayModes) {
        if (std::strcmp(o.mode, mode) == 0) {
            return o.radioId;
        }
    }
    return std::strcmp(mode, "OFF") == 0 ? IDC_ROFF : 0;
}

std::string ChooseMode(const TuvoProcess& tuvo, const char* mode, Point p)
{
    const int radio = RadioOf(mode);
    if (radio == 0) {
        return std::string("failed no mode ") + mode;
    }
    if (radio == IDC_ROFF) {
        ChooseModeAt(tuvo, radio, p);
        const bool noneShown = WaitUntil([&] {
            for (HWND w : {FindPointerHighlight(tuvo), FindLens(tuvo), FindRibbon(tuvo)}) {
                if (w != nullptr && ::IsWindowVisible(w)) {
                    return false;
                }
            }
            return true;
        });
        return noneShown ? "shown" : "failed an overlay still shows in OFF";
    }
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, radio, p);
    if (t.overlay == nullptr) {
        return std::string("failed no overlay shows in ") + mode;
    }
    // The trail's window is not centred on the pointer: its newest point is.
    if (radio != IDC_RRIBBON && !ShowsCentredOn(t.overlay, p)) {
        return "failed the overlay is not at the pointer: " + PlaceOf(t.overlay);
    }
    const Rect r = RectOf(t.overlay);
    return "shown " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom);
}

}  // namespace

int main()
{
    TuvoProcess tuvo;
    if (tuvo.Panel() == nullptr) {
        Answer("failed Tuvo did not start");
        return 1;
    }
    Answer("ready");
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char mode[32] = {};
        int x = 0;
        int y = 0;
        if (std::sscanf(line, "mode %31s %d %d", mode, &x, &y) == 3) {
            Answer(ChooseMode(tuvo, mode, Point{x, y}));
        } else if (std::strncmp(line, "end", 3) == 0) {
            break;
        } else {
            Answer(std::string("failed unknown request ") + line);
        }
    }
    DWORD exitCode = 1234;
    const bool ended = tuvo.Close(15000, &exitCode);
    Answer(ended ? "ended " + std::to_string(exitCode) : std::string("failed still running"));
    return ended && exitCode == 0 ? 0 : 1;
}
