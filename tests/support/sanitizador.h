#pragma once

// QUORVEX_CON_ASAN is 1 in a build under AddressSanitizer, whichever compiler made it: gcc
// says so with __SANITIZE_ADDRESS__, clang through __has_feature. Such a build sets no bound
// on working storage (the sanitizer's shadow memory fits none) and pads every allocation.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEX_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEX_CON_ASAN 1
#endif
#endif
#ifndef QUORVEX_CON_ASAN
#define QUORVEX_CON_ASAN 0
#endif
