#pragma once
// The window titles other programs rely on, written out once here as they must stay. The tests
// take them from here, never from the program's own constants, so that a change of a title in
// the program fails a test instead of following along.
namespace Names {

// The companion program's window, which every overlay sits directly behind.
constexpr wchar_t kCompanionTitle[] = L"_QUILLBARROW_ZORBLIN";

// The pointer highlight's window, by which other programs find it.
constexpr wchar_t kHighlightTitle[] = L"_QUILLBARROW_GLIMVANE";

}  // namespace Names
