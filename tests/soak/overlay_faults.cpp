#include "soak/overlay_faults.h"

#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

const std::vector<int>& ModeRadios()
{
    static const std::vector<int> radios = {IDC_ROFF, IDC_RPEMO, IDC_RDEKA, IDC_RRIBBON};
    return radios;
}

std::string ModeName(int modeRadio)
{
    if (modeRadio == IDC_ROFF) {
        return "OFF";
    }
    for (const OverlayMode& o : kOverlayModes) {
        if (o.radioId == modeRadio) {
            return o.mode;
        }
    }
    return "mode " + std::to_string(modeRadio);
}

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
