#pragma once
// Wine ships some optional system libraries (Wine 10's Magnification.dll among them) whose
// functions are exported but not implemented: the first call raises Wine's "unimplemented
// function" exception, which nobody handles, and the process dies with the debugger on screen.
// A library like that must be taken for one whose call failed, not end the program.
#include <windows.h>

// Calls `function`. True with its result in *result when it returned; false when it raised
// Wine's unimplemented-function exception, in which case the call was abandoned and *result
// is left alone. Every other exception passes on untouched, and on Windows, which never raises
// that exception, this is the plain call.
bool CallUnlessUnimplemented(BOOL(WINAPI* function)(), BOOL* result);
