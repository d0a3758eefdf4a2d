/* Prints which of the x86-64 vector features that the tool's rows use this
 * processor and its operating system allow, as each detection that the tool
 * relies on sees them: glibc's CPU_FEATURE_ACTIVE (Linux) and the compiler's
 * __builtin_cpu_supports (which checks the register state too, as Windows
 * needs). The line is, with 1 for allowed and 0 for not:
 *
 *   glibc SSSE3=S AVX2=A builtin SSSE3=S AVX2=A
 *
 * GLIBC_TUNABLES masks only glibc's view; a processor model under
 * qemu-x86_64 -cpu changes both. Needs glibc 2.33 or later. */
#include <stdio.h>
#include <sys/platform/x86.h>

int main(void) {
  __builtin_cpu_init();
  printf("glibc SSSE3=%d AVX2=%d builtin SSSE3=%d AVX2=%d\n", CPU_FEATURE_ACTIVE(SSSE3) != 0,
         CPU_FEATURE_ACTIVE(AVX2) != 0, __builtin_cpu_supports("ssse3") != 0,
         __builtin_cpu_supports("avx2") != 0);
  return 0;
}
