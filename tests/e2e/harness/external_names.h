#pragma once
// The names other programs rely on, written out once here as they must stay. The tests take
// them from here, never from the program's own constants, so that a change of a name in the
// program fails a test instead of following along. (The switches are written out in the tests
// that pass them.)
namespace Names {

// The companion program's window, which every overlay sits directly behind.
constexpr wchar_t kCompanionTitle[] = L"_QUILLBARROW_ZORBLIN";

// The pointer highlight's window, by which other programs find it.
constexpr wchar_t kHighlightTitle[] = L"_QUILLBARROW_GLIMVANE";

// The mutex a running Tuvo holds in the logon session, by which another start, or another
// program, knows that it runs.
constexpr wchar_t kSingleInstanceMutex[] = L"__TUVO_QUILLBARROW__";

}  // namespace Names
