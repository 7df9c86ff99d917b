#include "soak/overlay_faults.h"

#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

std::string OverlayFault(const OverlayMode& row, const TuvoProcess& tuvo, int modeRadio, Point p)
{
    const HWND window = row.find(tuvo);
    const bool own = modeRadio == row.radioId;
    const std::string where = std::string(row.overlay) + " in " + ModeName(modeRadio) + ": ";
    if (window == nullptr) {
        const bool mustExist = own || row.presence == Presence::VisibleOnlyInItsMode;
        return mustExist ? where + "missing" : "";
    }
    if (!own && row.presence == Presence::ExistsOnlyInItsMode) {
        return where + "still exists";
    }
    const bool visible = ::IsWindowVisible(window) != FALSE;
    const bool overPanel = PointInRect(RectOf(tuvo.Panel()), p);
    if (!own || overPanel) {
        return visible ? where + (own ? "shown over the panel" : "left on screen") : "";
    }
    return visible ? "" : where + "not shown";
}

std::string OverlayFaults(const TuvoProcess& tuvo, int modeRadio, Point p)
{
    std::string faults;
    for (const OverlayMode& row : kOverlayModes) {
        const std::string fault = OverlayFault(row, tuvo, modeRadio, p);
        if (!fault.empty()) {
            faults += fault + "\n";
        }
    }
    return faults;
}
