#include "framework/wine_stub_guard.h"

// Wine's stubs raise this code, non-continuable, from inside the call; Windows never raises it.
// A frame-based (structured) handler cannot be written with this compiler, so a vectored handler,
// registered only for the length of the call, takes that one code on this thread and resumes
// the thread where the call began, from a context captured just before it.

namespace {

constexpr DWORD kWineUnimplementedFunction = 0x80000100;  // Wine's EXCEPTION_WINE_STUB

struct Resume {
    CONTEXT context;
    DWORD threadId;
#if defined(__i386__)
    // 32-bit frame handlers are a chain in the thread block; frames of the abandoned call
    // must not stay on it.
    EXCEPTION_REGISTRATION_RECORD* handlers;
#endif
};

Resume g_resume;
// Set while a guarded call runs, and by the handler when it abandons it. Volatile: the thread
// comes back from the handler at the capture, with registers as they were then.
volatile bool g_guarding = false;
volatile bool g_abandoned = false;

LONG CALLBACK AbandonUnimplementedCall(EXCEPTION_POINTERS* exception)
{
    if (!g_guarding || ::GetCurrentThreadId() != g_resume.threadId ||
        exception->ExceptionRecord->ExceptionCode != kWineUnimplementedFunction) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    g_abandoned = true;
#if defined(__i386__)
    reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->ExceptionList = g_resume.handlers;
#endif
    *exception->ContextRecord = g_resume.context;
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

__attribute__((noinline)) bool CallUnlessUnimplemented(BOOL(WINAPI* function)(), BOOL* result)
{
    PVOID handler = ::AddVectoredExceptionHandler(1, AbandonUnimplementedCall);
    if (handler == nullptr) {
        *result = function();
        return true;
    }
    g_abandoned = false;
    g_resume.threadId = ::GetCurrentThreadId();
#if defined(__i386__)
    g_resume.handlers = reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->ExceptionList;
#endif
    ::RtlCaptureContext(&g_resume.context);
    // Reached twice when the call is abandoned: the second time with g_abandoned set.
    if (!g_abandoned) {
        g_guarding = true;
        *result = function();
    }
    g_guarding = false;
    ::RemoveVectoredExceptionHandler(handler);
    return !g_abandoned;
}
