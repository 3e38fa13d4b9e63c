// Linked into every fuzz target, so that a target run by hand (the replay of
// a kept input) reports as it did under scripts/fuzz. Allocations are cheaper
// with a smaller quarantine and shorter allocation stacks, and not filled;
// freed memory stays with the allocator for reuse (handed back to the
// system, it costs page faults at each reuse, and each hand-back stalls
// every core the process ran on). Every access is still checked. Each
// undefined-behaviour error comes with its stack. ASAN_OPTIONS, UBSAN_OPTIONS
// and LSAN_OPTIONS in the environment win. (Not weak: the sanitizer runtimes
// linked into a target carry weak empty ones, which would be taken instead.)

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=64:malloc_context_size=8:max_malloc_fill_size=0"
           ":allocator_release_to_os_interval_ms=-1";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

// Allocations that fontconfig keeps for the life of the process (Qt's font
// database holds them) are no leak.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
