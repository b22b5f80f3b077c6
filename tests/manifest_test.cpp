// The application manifest that wegu.exe, wegu-trail.exe and this test
// program carry, read back from their resources, and what it changes where
// Wine shows it.
#include "case_trace.h"
#include "wegu_process.h"
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

// The RT_MANIFEST resource 1 of an exe ("" for this program), as text.
std::string Manifest(const std::string &exe)
{
    HMODULE module = exe.empty() ? GetModuleHandleA(NULL)
                                 : LoadLibraryExA(exe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return "(cannot load " + exe + ")";
    std::string text = "(no manifest)";
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (found)
        text.assign((const char *)LockResource(LoadResource(module, found)),
                    SizeofResource(module, found));
    if (!exe.empty())
        FreeLibrary(module);
    return text;
}

TEST(Manifest, EveryExeCarriesTheWholeManifest)
{
    const char *const parts[] = {
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // Windows 7
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // 8
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">false</dpiAware>",
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">unaware</dpiAwareness>",
        "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
    };
    for (const std::string &exe : {BuildPath("wegu.exe"), BuildPath("wegu-trail.exe"), std::string()}) {
        CASE_TRACE(exe.empty() ? "this test program" : exe);
        std::string manifest = Manifest(exe);
        for (const char *part : parts)
            EXPECT_NE(manifest.find(part), std::string::npos) << part << "\nin\n" << manifest;
        // The classic common controls: the status bar keeps its look.
        EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << manifest;
        EXPECT_EQ(manifest.find("<dependency"), std::string::npos) << manifest;
    }
}

TEST(Manifest, TheAnsiCallsTakeUtf8)
{
    EXPECT_EQ(GetACP(), 65001u);
    // A name outside code page 1252 goes through an ANSI call whole.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string name = std::string(temp) + "Ji\xC5\x99\xC3\xAD-\xE5\xBC\xA0\xE4\xBC\x9F.manifest";
    HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE, NULL);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    wchar_t wide[MAX_PATH];
    GetTempPathW(MAX_PATH, wide);
    EXPECT_NE(GetFileAttributesW((std::wstring(wide) + L"Ji\u0159\u00ED-\u5F20\u4F1F.manifest").c_str()),
              INVALID_FILE_ATTRIBUTES);
    CloseHandle(file);
}

}  // namespace
