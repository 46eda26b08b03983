#pragma once
// MONORIDE_ADDRESS_SANITIZER is defined in builds with AddressSanitizer: GCC says so with
// __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define MONORIDE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONORIDE_ADDRESS_SANITIZER 1
#endif
#endif
