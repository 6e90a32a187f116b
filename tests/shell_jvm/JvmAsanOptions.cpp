// The embedded JVM installs its own SIGSEGV handler (null checks, stack
// banging) and keeps memory until exit; the sanitizers read these at start-up.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
