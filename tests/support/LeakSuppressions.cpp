// Fontconfig keeps its configuration for the life of the process; under LeakSanitizer that reads as leaks of
// every test that draws text. Linked into every test binary; only sanitizer builds look this up.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
