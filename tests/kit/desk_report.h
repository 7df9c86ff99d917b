#pragma once
// What the desk the kit ran on is, for the person reading its report: the Windows and its
// build, bitness, monitors with their work areas and scaling, the taskbar, the magnifier
// library the system offers, the compositor.
#include <string>

// The report's text, a line per fact.
std::string DeskReport();
