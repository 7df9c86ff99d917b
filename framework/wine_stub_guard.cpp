#include "framework/wine_stub_guard.h"

// Wine's stubs raise this code, non-continuable, from inside the call; Windows never raises it.
// A frame-based (structured) handler cannot be written with this compiler, so a vectored handler,
// registered only for the length of the call, takes that one code on this thread and resumes
// the thread where the call began.
//
// The place to resume is marked with the compiler's own non-local jump buffer, which holds the
// frame pointer, the resume address and the stack pointer of this function, and the handler
// hands those three registers to the thread in the exception's context: the same jump
// __builtin_longjmp would make, but made by the system's dispatcher, which finishes its own work
// first. (Not RtlCaptureContext: on 32-bit x86 it records the caller's caller from the chain of
// frame pointers, so a thread resumed there lands in a frame long gone; seen under Wine 8.)

namespace {

constexpr DWORD kWineUnimplementedFunction = 0x80000100;  // Wine's EXCEPTION_WINE_STUB

struct Resume {
    void* jump[5];  // __builtin_setjmp: frame pointer, resume address, stack pointer, ...
    DWORD threadId;
#if defined(__i386__)
    // 32-bit frame handlers are a chain in the thread block; frames of the abandoned call
    // must not stay on it.
    EXCEPTION_REGISTRATION_RECORD* handlers;
#endif
};

Resume g_resume;
// Set while a guarded call runs, and by the handler when it abandons it. Volatile: the thread
// comes back from the handler at the jump buffer's mark, with registers as they were then.
volatile bool g_guarding = false;
volatile bool g_abandoned = false;

LONG CALLBACK AbandonUnimplementedCall(EXCEPTION_POINTERS* exception)
{
    if (!g_guarding || ::GetCurrentThreadId() != g_resume.threadId ||
        exception->ExceptionRecord->ExceptionCode != kWineUnimplementedFunction) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    g_abandoned = true;
    CONTEXT* context = exception->ContextRecord;
    const auto word = [](void* value) { return reinterpret_cast<ULONG_PTR>(value); };
#if defined(__i386__)
    reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->ExceptionList = g_resume.handlers;
    context->Ebp = word(g_resume.jump[0]);
    context->Eip = word(g_resume.jump[1]);
    context->Esp = word(g_resume.jump[2]);
#else
    context->Rbp = word(g_resume.jump[0]);
    context->Rip = word(g_resume.jump[1]);
    context->Rsp = word(g_resume.jump[2]);
#endif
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
    // Returns 0 here, and 1 when the handler has abandoned the call and resumed the thread.
    if (__builtin_setjmp(g_resume.jump) == 0) {
        g_guarding = true;
        *result = function();
    }
    g_guarding = false;
    ::RemoveVectoredExceptionHandler(handler);
    return !g_abandoned;
}
