// Which sanitizer this build runs under, spelled once: GCC defines its own macros, clang answers
// __has_feature, and each knows only its own way.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANTERN_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer)
#define LANTERN_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(LANTERN_ADDRESS_SANITIZER)
#define LANTERN_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__) && !defined(LANTERN_THREAD_SANITIZER)
#define LANTERN_THREAD_SANITIZER 1
#endif
#ifndef LANTERN_ADDRESS_SANITIZER
#define LANTERN_ADDRESS_SANITIZER 0
#endif
#ifndef LANTERN_THREAD_SANITIZER
#define LANTERN_THREAD_SANITIZER 0
#endif

#if LANTERN_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
// Memory that the program holds for later, marked so that every read or write of it is reported.
#define LANTERN_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define LANTERN_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define LANTERN_POISON(address, size) ((void)(address), (void)(size))
#define LANTERN_UNPOISON(address, size) ((void)(address), (void)(size))
#endif
