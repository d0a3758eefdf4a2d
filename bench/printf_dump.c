/* A plain printf rendering of the report of a complete world file: the
 * yardstick that bench/compare.sh measures zonedump against. It trusts its
 * input and handles no short file; it is not the tool. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Loads the world file into one static buffer and prints its report by moving a single shared
   cursor through it. The small readers decode at the cursor and step past what they took, so the
   order of calls must follow the file's field order. Both record tables are skipped at first and
   revisited at the end, where their rows are printed. */
static const unsigned char* at;

static int16_t word(void) {
  /* Low byte first: FE FF gives -2. */
  int16_t v = (int16_t)(at[0] | at[1] << 8);
  at += 2;
  return v;
}
static uint16_t uword(void) { return (uint16_t)word(); }
/* The result lasts through three more calls, then its buffer is reused; n can be at most 31,
   leaving room for the NUL. */
static const char* text(size_t n) {
  static char s[4][32];
  static int k;
  k = (k + 1) % 4;
  memcpy(s[k], at, n);
  s[k][n] = 0;
  at += n;
  return s[k];
}

int main(int argc, char** argv) {
  static unsigned char file[2 << 20];
  FILE* f = argc > 1 ? fopen(argv[1], "rb") : NULL;
  if (f == NULL) return 1;
  size_t size = fread(file, 1, sizeof file, f);
  fclose(f);
  if (size < 29) return 1;
  at = file + 29;
  printf("ORB World File Version 0.5\n");
  int n = word();
  printf("numobj %d\n", n);
  const unsigned char* objects = at;
  at += 31 * (n > 0 ? n : 0);
  /* Record 1 starts at byte 31; the count checks come first, so an absent record gives 1. */
  printf("useflr %d\nuseclg %d\n", n > 0 && (objects[0] | objects[1] << 8) == 22 ? 0 : 1,
         n > 1 && (objects[31] | objects[32] << 8) == 22 ? 0 : 1);
  int m = word();
  printf("nument %d\n", m);
  const unsigned char* entities = at;
  at += 22 * (m > 0 ? m : 0);
  int x = word(), y = word(), l = word();
  printf("Playrx %d\nPlayry %d\ncurlev %d\n", x, y, l);
  printf("%s\n", text(9));
  at += 300;
  printf("palpath %s\n", text(30));
  printf("libpath %s\n", text(30));
  printf("grdpath %s\n", text(30));
  printf("weppath %s\n", text(30));
  printf("curpal %s\n", text(13));
  printf("cur_db %s\n", text(13));
  unsigned long memlft = (unsigned long)at[0] | (unsigned long)at[1] << 8 |
                         (unsigned long)at[2] << 16 | (unsigned long)at[3] << 24;
  at += 4;
  printf("memlft %lu\n", memlft);
  int t[8];
  for (int i = 0; i < 8; ++i) t[i] = word();
  /* Eight words fill nine lines: t[4] also gives frill, so 300 shows as 1, while zero or a
     negative shows unchanged. */
  printf(
      "dntdrb %d\ndntfde %d\ndntdrf %d\ndntbmp %d\nffrill %d\nfrill  %d\nnoradr %d\n"
      "osnap  %d\ngsnpst %d\n",
      t[0], t[1], t[2], t[3], t[4], t[4] > 0 ? 1 : t[4], t[5], t[6], t[7]);
  printf("tamobj %d\n", n);
  for (at = objects; n-- > 0;) {
    /* Read into variables first, because C leaves the evaluation order of printf's arguments open. */
    int kind = word(), sval = word();
    unsigned u1 = uword(), u2 = uword();
    const char* ln = text(13);
    const char* sn = text(9);
    unsigned b = *at++;
    printf("%6d %6d %5u %5u \"%12s\" \"%8s\" %5u\n", kind, sval, u1, u2, ln, sn, b);
  }
  for (at = entities; m-- > 0;) {
    unsigned fl = uword(), code = uword();
    int s1 = word(), s2 = word(), s3 = word(), s4 = word();
    unsigned bits = uword(), u1 = uword(), u2 = uword(), u3 = uword(), u4 = uword();
    printf("%1u %3u %6d %6d %6d %6d %04X %5u %5u %5u %5u\n", fl, code, s1, s2, s3, s4, bits, u1, u2,
           u3, u4);
  }
  return 0;
}
