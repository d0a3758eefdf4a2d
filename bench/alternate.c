/* Times commands side by side: runs them in turn, one run of each per round,
 * each with its output on /dev/null, and prints for each command its median
 * time in seconds and the median over the rounds of its time divided by the
 * last command's time in the same round. Alternating spreads whatever else
 * the machine does over all the commands alike. The order is turned every
 * round, as a command measures 1 to 2.5% faster run second than first: with
 * two commands, each runs first in every other round.
 *
 *   alternate ROUNDS COMMAND ARGS... [-- COMMAND ARGS...]...
 *
 * Each output line: MEDIAN_SECONDS MEDIAN_RATIO COMMAND. Twenty rounds of
 * warm-up come first and are not counted. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

enum { kMaxCommands = 8, kWarmupRounds = 20 };

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static double run(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  double start = now();
  pid_t pid;
  int status;
  if (posix_spawnp(&pid, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(1);
  }
  waitpid(pid, &status, 0);
  double seconds = now() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status)) {
    fprintf(stderr, "alternate: %s did not exit\n", argv[0]);
    exit(1);
  }
  return seconds;
}

static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, by_value);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  int rounds = argc > 2 ? atoi(argv[1]) : 0;
  char** commands[kMaxCommands];
  int count = 0;
  if (rounds <= 0) {
    fprintf(stderr, "usage: alternate ROUNDS COMMAND ARGS... [-- COMMAND ARGS...]...\n");
    return 2;
  }
  commands[count++] = argv + 2;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") != 0) continue;
    if (count == kMaxCommands) {
      fprintf(stderr, "alternate: at most %d commands\n", kMaxCommands);
      return 2;
    }
    argv[i] = NULL;
    commands[count++] = argv + i + 1;
  }
  double* times = malloc(sizeof(double) * (size_t)(rounds * count));
  double* ratios = malloc(sizeof(double) * (size_t)(rounds * count));
  if (times == NULL || ratios == NULL) return 1;
  for (int r = 0; r < kWarmupRounds; ++r) {
    for (int c = 0; c < count; ++c) run(commands[c]);
  }
  for (int r = 0; r < rounds; ++r) {
    /* Round r starts with command r % count and goes on from there. */
    for (int i = 0; i < count; ++i) {
      int c = (r + i) % count;
      times[c * rounds + r] = run(commands[c]);
    }
    for (int c = 0; c < count; ++c) {
      ratios[c * rounds + r] = times[c * rounds + r] / times[(count - 1) * rounds + r];
    }
  }
  for (int c = 0; c < count; ++c) {
    printf("%.6f %.3f %s\n", median(times + c * rounds, rounds),
           median(ratios + c * rounds, rounds), commands[c][0]);
  }
  return 0;
}
