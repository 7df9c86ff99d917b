// Prints a figure the documents state, as the program's own arithmetic gives it with the settings
// Tuvo starts with, for the docs check (check_docs.py) to compare with the text:
//
//     tuvo_docs_figures lens WIDTH HEIGHT    the lens on a screen of that size: "WIDTH HEIGHT"
//     tuvo_docs_figures disc DPI             the disc's diameter in pixels
//     tuvo_docs_figures pen DPI              the trail's pen: "POINTS PIXELS"
//     tuvo_docs_figures trail                the trail's positions and the beat: "COUNT MS"
//     tuvo_docs_figures keys                 the mode keys, in the key table's order: a line
//                                            "toggle NAME" or "step NAME" for each
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "deka/lens_size.h"
#include "overlays/overlay_timer.h"
#include "panel/mode_keys.h"
#include "panel/settings_tables.h"
#include "pemo/pointer_shape.h"
#include "ribbon/trail_geometry.h"

int main(int argc, char** argv)
{
    const char* figure = argc > 1 ? argv[1] : "";
    if (argc == 4 && std::strcmp(figure, "lens") == 0) {
        const LensSize lens = LensSizeForDesktop(std::atoi(argv[2]), std::atoi(argv[3]),
                                                 kLensPercentAtStart, kLensPercentAtStart);
        std::printf("%d %d\n", lens.width, lens.height);
        return 0;
    }
    if (argc == 3 && std::strcmp(figure, "disc") == 0) {
        std::printf("%d\n", PointerSizeAt(kPointerSizeIndexAtStart, std::atoi(argv[2])).diameter);
        return 0;
    }
    if (argc == 3 && std::strcmp(figure, "pen") == 0) {
        const int points = RibbonWidthOr(kRibbonLineWidthIndexAtStart, 0);
        std::printf("%d %d\n", points, PenWidthPixels(points, std::atoi(argv[2])));
        return 0;
    }
    if (argc == 2 && std::strcmp(figure, "trail") == 0) {
        std::printf("%d %u\n", TRAIL_POINTS, kFollowPeriodMs);
        return 0;
    }
    if (argc == 2 && std::strcmp(figure, "keys") == 0) {
        for (const ModeKeyBinding& binding : kModeKeyBindings) {
            std::printf("%s %ls\n", binding.key == ModeKey::Toggle ? "toggle" : "step",
                        binding.name);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: tuvo_docs_figures lens WIDTH HEIGHT | disc DPI | pen DPI | "
                         "trail | keys\n");
    return 2;
}
