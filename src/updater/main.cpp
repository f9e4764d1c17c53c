#include "common/Version.h"

#include <cstdio>
#include <cstring>

// PictolyUpdate. "--version" is how Pictoly learns which update program is installed.
int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", pictoly::version::kText);
    return 0;
  }
  // The version check and application download windows are not built yet: nothing to show.
  return 0;
}
