/* Reads the X screen for scripts/measure-ui, with a resolution well below a frame:
 *   xprobe pixel X Y                     prints the colour at (X, Y) as RRGGBB
 *   xprobe wait-colour X Y RRGGBB MS     waits until (X, Y) shows that colour, then prints
 *                                        the wall-clock time in nanoseconds
 *   xprobe release-wait X Y W H MS       releases mouse button 1, waits until anything in
 *                                        the W x H area at (X, Y) changes, and prints the
 *                                        milliseconds that took
 *   xprobe change-time X Y W H MS        waits until anything in the W x H area at (X, Y)
 *                                        changes, then prints the wall-clock time in
 *                                        nanoseconds
 * Exits with 1 when nothing happened within MS milliseconds. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* From libXtst, whose header is not needed for this one call. */
extern int XTestFakeButtonEvent(Display* display, unsigned int button, int is_press,
                                unsigned long delay);

static double Now(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
}

/* The colours of the area folded into one number (a pixel alone: its colour). */
static unsigned long Area(Display* display, int x, int y, int w, int h) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "xprobe: cannot read %dx%d at (%d, %d)\n", w, h, x, y);
    exit(2);
  }
  unsigned long sum = 0;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      sum = sum * 31 + (XGetPixel(image, column, row) & 0xffffff);
    }
  }
  XDestroyImage(image);
  return sum;
}

static int Usage(void) {
  fprintf(stderr,
          "usage: xprobe pixel X Y | wait-colour X Y RRGGBB MS | "
          "release-wait X Y W H MS | change-time X Y W H MS\n");
  return 2;
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL || argc < 4) {
    return Usage();
  }
  const char kind = argv[1][0];
  const int x = atoi(argv[2]);
  const int y = atoi(argv[3]);
  if (kind == 'p') {
    printf("%06lx\n", Area(display, x, y, 1, 1));
    return 0;
  }
  const int area = kind == 'r' || kind == 'c';
  if ((kind == 'w' && argc != 6) || (area && argc != 7) || (kind != 'w' && !area)) {
    return Usage();
  }
  const int w = area ? atoi(argv[4]) : 1;
  const int h = area ? atoi(argv[5]) : 1;
  const unsigned long wanted = kind == 'w' ? strtoul(argv[4], NULL, 16) : Area(display, x, y, w, h);
  const double limit = atof(argv[argc - 1]) * 1e6;
  const double start = Now(CLOCK_MONOTONIC);
  if (kind == 'r') {
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
  }
  while (Now(CLOCK_MONOTONIC) - start < limit) {
    const unsigned long seen = Area(display, x, y, w, h);
    if (kind == 'w' && seen == wanted) {
      printf("%.0f\n", Now(CLOCK_REALTIME));
      return 0;
    }
    if (kind == 'c' && seen != wanted) {
      printf("%.0f\n", Now(CLOCK_REALTIME));
      return 0;
    }
    if (kind == 'r' && seen != wanted) {
      printf("%.2f\n", (Now(CLOCK_MONOTONIC) - start) / 1e6);
      return 0;
    }
    usleep(200);
  }
  return 1;
}
