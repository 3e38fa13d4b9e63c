// Linked into every test of a sanitizer build, so that a test run by hand
// from its build folder has the options that CTest gives it: no leak check
// (Qt's platform plugins keep some allocations to the end of the process),
// and a stack trace with each undefined-behaviour error, which still ends
// the test. ASAN_OPTIONS and UBSAN_OPTIONS in the environment win, and so
// do the options a test defines for itself (these are weak).

extern "C" __attribute__((weak)) const char *__asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" __attribute__((weak)) const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}
