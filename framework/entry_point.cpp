// The program's entry: everything happens in the application object.
#include "framework/app.h"
#include "framework/dynamic_library.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    LoadLibrariesFromSystemFolderOnly();
    return AfxWinMain(hInstance);
}
