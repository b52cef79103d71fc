#include "app/app.h"

// On a phone SDL starts the game: its Java activity calls SDL_main, which this header makes of
// main.
#ifdef __ANDROID__
#include <SDL2/SDL_main.h>
#endif

int main(int argc, char** argv) {
  return gb::RunApp(argc, argv);
}
