// The floor for "a window is up": a bare SDL2 program that opens one
// borderless 1280 × 1024 window, fills its surface once and shows it, with
// the window-surface set-up the program itself uses (no GPU renderer). Once
// the picture is shown it creates the file its argument names, the sign the
// start-up benchmark waits for beside the program's own, and then waits
// until it is told to quit (SIGTERM or a close).
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SIGN-FILE\n", argv[0]);
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 1280, 1024, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xF0, 0xF0, 0xF0));
  SDL_UpdateWindowSurface(window);
  if (std::FILE* sign = std::fopen(argv[1], "w")) std::fclose(sign);
  for (SDL_Event e; SDL_WaitEvent(&e);)
    if (e.type == SDL_QUIT) break;
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
