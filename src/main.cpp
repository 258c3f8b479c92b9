#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("brelkin %s\n", BRELKIN_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("brelkin %s - Beobachtungen veraenderlicher Sterne\n"
                  "usage: brelkin [--home=DIR] [--now=YYYY-MM-DDThh:mm:ss] [options]\n",
                  BRELKIN_VERSION);
      return 0;
    }
  }
  return 0;
}
