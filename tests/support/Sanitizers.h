// Whether the tests are built with AddressSanitizer. Its allocator holds freed blocks back
// in a quarantine to catch use after free, so a process's peak memory there says nothing
// about how much memory the code itself keeps.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PELLORA_TESTS_HAVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLORA_TESTS_HAVE_ASAN 1
#endif
#endif

#ifdef PELLORA_TESTS_HAVE_ASAN
inline constexpr bool builtWithAddressSanitizer = true;
#else
inline constexpr bool builtWithAddressSanitizer = false;
#endif
