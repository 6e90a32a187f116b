// Linked into the test programs that embed a JVM. The JVM installs its own SIGSEGV handler (it uses
// faults for null checks and stack banging), keeps memory until exit, and is not built with
// ThreadSanitizer. Let it do all three under the sanitizers; they read these at start-up.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
extern "C" const char* __tsan_default_options() {
    return "suppressions=" KV2_TSAN_JVM_SUPPRESSIONS;
}
