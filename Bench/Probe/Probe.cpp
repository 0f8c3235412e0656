// A measuring probe preloaded into the game (LD_PRELOAD) by Bench/measure.py: it counts, from
// outside the game's code, what the budgets forbid in steady play.
//
//   LD_PRELOAD=build/libstrongbox_probe.so STRONGBOX_TIMELINE_START=$(...) strongbox ...
//   probe: at 4012.3 ms: game news 1234, other news 56789, game mallocs 0, other mallocs 4321, llvm compiles 17,
//          jit functions 40
//
// - Heap allocations through operator new, told apart by the caller: code of the game's own
//   binary ("game news"; the standard library's templates are compiled into it) or anything
//   else, mostly the GL driver's compiler ("other news"); malloc/calloc likewise (the C
//   driver's, SDL's and X's are the "other mallocs").
// - The software GL driver's shader compiles: each run of LLVM's pass manager is one variant
//   compiled ("llvm compiles"), each function fetched from its JIT one made ready, compiled or
//   loaded from the driver's own disk cache ("jit functions").
// Every 100 ms a line with the running totals goes to stderr, stamped like the game's timeline
// (milliseconds after STRONGBOX_TIMELINE_START, else after the probe started), so a script can
// take the difference over any stretch of the run; each jit function gets a line of its own
// ("probe: jit function 12 at 2401.7 ms"). Nothing is allocated while counting.
// STRONGBOX_PROBE_TRACE_AFTER and STRONGBOX_PROBE_TRACE_GAME_AFTER print call stacks (below).
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);

namespace {

std::atomic<uint64_t> gameNews{0}, otherNews{0}, gameMallocs{0}, mallocs{0}, compiles{0}, jitFunctions{0};
uintptr_t gameBegin = 0, gameEnd = 0;  // the main program's loaded range
long long origin = 0;

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool InGame(void* caller) {
    const auto at = reinterpret_cast<uintptr_t>(caller);
    return at >= gameBegin && at < gameEnd;
}

// STRONGBOX_PROBE_TRACE_GAME_AFTER=MS: the call stack of every allocation by the game's own code
// from that many milliseconds on, to find who allocates at rest.
void TraceGame() {
    static const long long after = [] {
        const char* text = std::getenv("STRONGBOX_PROBE_TRACE_GAME_AFTER");
        return text && *text ? std::atoll(text) * 1000000LL : -1LL;
    }();
    if (after < 0 || Now() - origin < after) return;
    static thread_local bool inside = false;  // backtrace may allocate the first time
    if (inside) return;
    inside = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    (void)!write(2, "probe: game allocation\n", 23);
    backtrace_symbols_fd(frames, depth, 2);
    inside = false;
}

void CountNew(void* caller) {
    if (!InGame(caller)) {
        otherNews.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    gameNews.fetch_add(1, std::memory_order_relaxed);
    TraceGame();
}
void CountMalloc(void* caller) {
    if (!InGame(caller)) {
        mallocs.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    gameMallocs.fetch_add(1, std::memory_order_relaxed);
    TraceGame();
}

// The first object dl_iterate_phdr reports is the main program.
int FindMainProgram(dl_phdr_info* info, size_t, void*) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        const uintptr_t begin = info->dlpi_addr + header.p_vaddr, end = begin + header.p_memsz;
        if (gameBegin == 0 || begin < gameBegin) gameBegin = begin;
        if (end > gameEnd) gameEnd = end;
    }
    return 1;
}

void* Report(void*) {
    while (true) {
        usleep(100000);
        char line[256];
        const int n = std::snprintf(line, sizeof line,
                                    "probe: at %.1f ms: game news %llu, other news %llu, game mallocs %llu, other mallocs %llu, llvm compiles %llu, "
                                    "jit functions %llu\n",
                                    static_cast<double>(Now() - origin) / 1e6,
                                    static_cast<unsigned long long>(gameNews.load()),
                                    static_cast<unsigned long long>(otherNews.load()),
                                    static_cast<unsigned long long>(gameMallocs.load()),
                                    static_cast<unsigned long long>(mallocs.load()),
                                    static_cast<unsigned long long>(compiles.load()),
                                    static_cast<unsigned long long>(jitFunctions.load()));
        if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
    }
    return nullptr;
}

__attribute__((constructor)) void Start() {
    const char* start = std::getenv("STRONGBOX_TIMELINE_START");
    origin = start && *start ? std::atoll(start) : Now();
    dl_iterate_phdr(FindMainProgram, nullptr);
    void* frame[1];
    backtrace(frame, 1);  // loads what it needs now, not inside a counted allocation
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Report, nullptr) == 0) pthread_detach(thread);
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    CountMalloc(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    CountMalloc(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

// LLVM's C interface as the software driver calls it.
using RunPassManagerFn = int (*)(void*, void*);
int LLVMRunPassManager(void* manager, void* module) {
    static const auto next = Next<RunPassManagerFn>("LLVMRunPassManager");
    compiles.fetch_add(1, std::memory_order_relaxed);
    return next(manager, module);
}

using GetPointerFn = void* (*)(void*, void*);
void* LLVMGetPointerToGlobal(void* engine, void* global) {
    static const auto next = Next<GetPointerFn>("LLVMGetPointerToGlobal");
    const uint64_t n = jitFunctions.fetch_add(1, std::memory_order_relaxed) + 1;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "probe: jit function %llu at %.1f ms\n",
                                     static_cast<unsigned long long>(n), static_cast<double>(Now() - origin) / 1e6);
    if (length > 0) (void)!write(2, line, static_cast<size_t>(length));
    // STRONGBOX_PROBE_TRACE_AFTER=N: the call stack of every function after the Nth, to find
    // which draw asked for it.
    static const long traceAfter = [] {
        const char* text = std::getenv("STRONGBOX_PROBE_TRACE_AFTER");
        return text ? std::atol(text) : -1L;
    }();
    if (traceAfter >= 0 && n > static_cast<uint64_t>(traceAfter)) {
        void* frames[48];
        backtrace_symbols_fd(frames, backtrace(frames, 48), 2);
    }
    return next(engine, global);
}

}  // extern "C"

// Every operator new ends in malloc through these, counted once by who called.
void* operator new(size_t size) {
    CountNew(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    CountNew(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    CountNew(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    CountNew(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
