/* Input and the screen for scripts/measure-analysis, on CLOCK_MONOTONIC (the program's
 * steady clock), with a resolution well below a frame:
 *   analysisprobe key KEYSYM              sends the key's press and release and prints, in
 *                                         nanoseconds, the time just before the press
 *   analysisprobe map-wait WINDOW X Y RRGGBB MS
 *                                         maps the (unmapped) window, waits until the pixel
 *                                         at (X, Y) of the screen shows that colour (the
 *                                         window's, taken before), and prints the
 *                                         milliseconds that took
 * Exits with 1 when nothing happened within MS milliseconds. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* From libXtst, whose header is not needed for this one call. */
extern int XTestFakeKeyEvent(Display* display, unsigned int keycode, int is_press,
                             unsigned long delay);

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
}

static unsigned long Pixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "analysisprobe: cannot read (%d, %d)\n", x, y);
    exit(2);
  }
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

static int Usage(void) {
  fprintf(stderr, "usage: analysisprobe key KEYSYM | map-wait WINDOW X Y RRGGBB MS\n");
  return 2;
}

static int Key(Display* display, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  if (code == 0) {
    return Usage();
  }
  const double sent = Now();
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
  printf("%.0f\n", sent);
  return 0;
}

static int MapWait(Display* display, Window window, int x, int y, unsigned long wanted,
                   double limit) {
  const double start = Now();
  XMapWindow(display, window);
  XFlush(display);
  while (Now() - start < limit) {
    if (Pixel(display, x, y) == wanted) {
      printf("%.2f\n", (Now() - start) / 1e6);
      return 0;
    }
    usleep(200);
  }
  return 1;
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL || argc < 3) {
    return Usage();
  }
  if (argv[1][0] == 'k') {
    return Key(display, argv[2]);
  }
  if (argc != 7) {
    return Usage();
  }
  return MapWait(display, (Window)strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]),
                 strtoul(argv[5], NULL, 16), atof(argv[6]) * 1e6);
}
