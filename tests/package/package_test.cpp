// The programs of the release packages, as unpacked from their zips. The unpacking script hands
// over, through the environment, the version the zip names carry (TUVO_PACKAGE_VERSION) and the
// Windows paths of the unpacked programs (TUVO_PACKAGE_WIN64, TUVO_PACKAGE_WIN32).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/version_text.h"
#include "harness/overlay_windows.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"
#include "tuvo_version.h"

namespace {

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::wstring() : Widen(value);
}

const std::wstring kProjectVersion = Widen(TUVO_VERSION_TEXT);

// The version block of a program file, read the way the About box and Explorer read it.
class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& path)
    {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
        if (size == 0) {
            return;
        }
        m_block.resize(size);
        if (!::GetFileVersionInfoW(path.c_str(), 0, size, m_block.data())) {
            m_block.clear();
        }
    }

    bool Read() const { return !m_block.empty(); }

    const VS_FIXEDFILEINFO* Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(m_block.data(), L"\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    std::wstring String(const wchar_t* key) const
    {
        const std::wstring subBlock = std::wstring(L"\\StringFileInfo\\041103a4\\") + key;
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(m_block.data(), subBlock.c_str(), &value, &length)) {
            return L"(missing)";
        }
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<unsigned char> m_block;
};

}  // namespace

TEST(ReleasePackage, IsNamedWithTheProjectVersion)
{
    EXPECT_EQ(FromEnvironment("TUVO_PACKAGE_VERSION"), kProjectVersion);
}

class PackagedProgram : public testing::TestWithParam<const char*> {};

TEST_P(PackagedProgram, CarriesTheProjectVersionInItsVersionBlock)
{
    const std::wstring path = FromEnvironment(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not set";
    const VersionBlock block(path);
    ASSERT_TRUE(block.Read()) << testing::PrintToString(path);

    const VS_FIXEDFILEINFO* fixed = block.Fixed();
    ASSERT_NE(fixed, nullptr);
    const WORD parts[] = {TUVO_VERSION_BINARY};
    const DWORD high = MAKELONG(parts[1], parts[0]);
    const DWORD low = MAKELONG(parts[3], parts[2]);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(block.String(L"FileVersion"), kProjectVersion);
    EXPECT_EQ(block.String(L"ProductVersion"), kProjectVersion);
    EXPECT_EQ(block.String(L"OriginalFilename"), L"Tuvo.exe");
}

namespace {

// The application manifest of a program file, where the system's loader reads it: resource 1 of
// type RT_MANIFEST.
std::string ManifestOf(const std::wstring& path)
{
    HMODULE image = ::LoadLibraryExW(path.c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (image == nullptr) {
        return {};
    }
    std::string text;
    HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL loaded = found != nullptr ? ::LoadResource(image, found) : nullptr;
    const char* bytes = loaded != nullptr ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (bytes != nullptr) {
        text.assign(bytes, ::SizeofResource(image, found));
    }
    ::FreeLibrary(image);
    return text;
}

// An element of the manifest: its start tag and its text; both empty when it is absent.
struct Element {
    std::string tag;
    std::string text;
};

Element ElementOf(const std::string& xml, const std::string& name, size_t from = 0)
{
    size_t start = xml.find("<" + name, from);
    // Not an element whose name only begins with this one (dpiAware, dpiAwareness).
    while (start != std::string::npos && start + 1 + name.size() < xml.size() &&
           std::string(" \t\r\n>/").find(xml[start + 1 + name.size()]) == std::string::npos) {
        start = xml.find("<" + name, start + 1);
    }
    const size_t tagEnd = start == std::string::npos ? start : xml.find('>', start);
    if (tagEnd == std::string::npos) {
        return {};
    }
    Element element{xml.substr(start, tagEnd + 1 - start), {}};
    const size_t end = xml.find("</" + name + ">", tagEnd);
    if (end != std::string::npos) {
        element.text = xml.substr(tagEnd + 1, end - tagEnd - 1);
    }
    return element;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

// What the system reads before the program's first step: the awareness of each monitor's DPI
// (the second version, with the first for systems that lack it, and the older element for those
// that read only that), no elevation, and the common controls of version 6 for the build's
// processor.
TEST_P(PackagedProgram, DeclaresItsDpiAwarenessPrivilegesAndCommonControlsInItsManifest)
{
    const std::wstring path = FromEnvironment(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not set";
    const std::string manifest = ManifestOf(path);
    ASSERT_FALSE(manifest.empty()) << testing::PrintToString(path);

    const Element application = ElementOf(manifest, "application");
    EXPECT_TRUE(Contains(application.tag, "xmlns=\"urn:schemas-microsoft-com:asm.v3\""))
        << application.tag;
    const Element settings = ElementOf(application.text, "windowsSettings");
    const Element awareness = ElementOf(settings.text, "dpiAwareness");
    EXPECT_TRUE(Contains(awareness.tag,
                         "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\""))
        << awareness.tag;
    EXPECT_EQ(awareness.text, "PerMonitorV2, PerMonitor");
    const Element older = ElementOf(settings.text, "dpiAware");
    EXPECT_TRUE(
        Contains(older.tag, "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\""))
        << older.tag;
    EXPECT_EQ(older.text, "true/pm");

    const Element level = ElementOf(manifest, "requestedExecutionLevel");
    EXPECT_TRUE(Contains(level.tag, "level=\"asInvoker\"")) << level.tag;
    EXPECT_TRUE(Contains(level.tag, "uiAccess=\"false\"")) << level.tag;

    const Element controls = ElementOf(ElementOf(manifest, "dependentAssembly").text,
                                       "assemblyIdentity");
    const std::string processor = std::string(GetParam()) == "TUVO_PACKAGE_WIN64" ? "amd64" : "x86";
    for (const std::string& attribute : std::vector<std::string>{
             "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
          "processorArchitecture=\"" + processor + "\"",
             "publicKeyToken=\"6595b64144ccf1df\""}) {
        EXPECT_TRUE(Contains(controls.tag, attribute)) << attribute << " in " << controls.tag;
    }
}

// Each program as the zip holds it, started by this (64-bit) test program.
TEST_P(PackagedProgram, ShowsThePanelSwitchesModesAndShowsItsVersion)
{
    TuvoStart start;
    start.programPath = FromEnvironment(GetParam());
    ASSERT_FALSE(start.programPath.empty()) << GetParam() << " is not set";
    TuvoProcess tuvo(start);
    ASSERT_TRUE(tuvo.Started());
    ASSERT_NE(tuvo.MainWindow(), nullptr) << "no main window with its panel";
    EXPECT_TRUE(::IsWindowVisible(tuvo.Panel()));
    const struct {
        int id;
        const wchar_t* text;
    } modes[] = {{IDC_ROFF, L"OFF"}, {IDC_RPEMO, L"Pemo"}, {IDC_RDEKA, L"Deka"},
                 {IDC_RRIBBON, L"Ribbon"}};
    for (const auto& mode : modes) {
        EXPECT_TRUE(::IsWindowVisible(tuvo.Control(mode.id))) << mode.id;
        EXPECT_EQ(WindowText(tuvo.Control(mode.id)), mode.text);
    }

    // The optimised program at work: the pointer highlight follows the pointer.
    const Point p{700, 600};
    ChooseModeAt(tuvo, IDC_RPEMO, p);
    HWND highlight = FindPointerHighlight(tuvo);
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(ShowsSoonAt(highlight, BoxCentredOn(p, 81, 81)));

    // The About box shows the version the package is named with.
    ::PostMessageW(tuvo.MainWindow(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const MessageBoxSeen about = WaitForMessageBox(tuvo.Pid(), L"バージョン情報 Tuvo");
    ASSERT_NE(about.window, nullptr);
    EXPECT_EQ(WindowText(::GetDlgItem(about.window, IDC_STATIC_VERSION)),
              FormatAboutVersionLine(kVersionPrefix + kProjectVersion));
    ::PostMessageW(::GetDlgItem(about.window, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(about.window); }));

    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo.Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachBuild, PackagedProgram,
                         testing::Values("TUVO_PACKAGE_WIN64", "TUVO_PACKAGE_WIN32"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(sizeof "TUVO_PACKAGE_" - 1);
                         });
