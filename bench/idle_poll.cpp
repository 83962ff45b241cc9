// What the key wait costs while nobody types: polls an empty key queue the way the
// program's key waits do, for a few seconds, and prints the processor time used as a
// share of one core and the polls and wake-ups per second.
//
//   idle_poll [seconds]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "console/key_buffer.hpp"

namespace {

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double runFor = argc > 1 ? std::atof(argv[1]) : 10.0;
  trebolix::KeyBuffer keys;

  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  long polls = 0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < runFor) {
    keys.pollKey();
    ++polls;
  }
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);

  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  std::printf("nap bound      %lld ms\n",
              static_cast<long long>(trebolix::KeyBuffer::kDefaultNap.count()));
  std::printf("ran            %.2f s\n", elapsed);
  std::printf("cpu            %.3f %% of one core\n", 100.0 * cpu / elapsed);
  std::printf("polls          %.0f per second\n", polls / elapsed);
  std::printf("wake-ups       %.0f per second (voluntary context switches)\n",
              static_cast<double>(after.ru_nvcsw - before.ru_nvcsw) / elapsed);
  return 0;
}
