/* Times a program's start for scripts/measure-ui:
 *   firstpaint TITLE MS COMMAND [ARGS...]
 * starts COMMAND in a session of its own, its output thrown away, and waits until a
 * top-level window named TITLE is mapped and its pixels are no longer all of one colour,
 * that is until the program's first paint reached the screen. Prints the milliseconds
 * from just before the start to then, and the program's process id; the program keeps
 * running. Exits with 1, the program ended, when that did not happen within MS
 * milliseconds. Needs an X server without a window manager, so that top-level windows
 * are children of the root. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Ignore(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0; /* windows come and go between two requests */
}

/* The title as the toolkit sets it, in UTF-8 (_NET_WM_NAME): outside a UTF-8 locale it
 * sets no WM_NAME for a title that is not Latin-1, such as "New game — Tarnel". */
static int HasUtf8Name(Display* display, Window window, const char* title) {
  Atom type;
  int format;
  unsigned long count;
  unsigned long after;
  unsigned char* name = NULL;
  const Atom property = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const int same = XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &type,
                                      &format, &count, &after, &name) == Success &&
                   name != NULL && type == utf8 && strcmp((const char*)name, title) == 0;
  if (name != NULL) {
    XFree(name);
  }
  return same;
}

static int IsNamed(Display* display, Window window, const char* title) {
  char* name = NULL;
  const int same = XFetchName(display, window, &name) && name != NULL && strcmp(name, title) == 0;
  if (name != NULL) {
    XFree(name);
  }
  return same || HasUtf8Name(display, window, title);
}

/* The mapped top-level window named TITLE, or None. */
static Window FindWindow(Display* display, const char* title) {
  Window root;
  Window parent;
  Window* children = NULL;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return None;
  }
  for (unsigned int n = 0; n < count && found == None; ++n) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[n], &attributes) &&
        attributes.map_state == IsViewable && IsNamed(display, children[n], title)) {
      found = children[n];
    }
  }
  if (children != NULL) {
    XFree(children);
  }
  return found;
}

/* Whether the window shows more than one colour. */
static int IsPainted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return 0;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == NULL) {
    return 0;
  }
  const unsigned long first = XGetPixel(image, 0, 0) & 0xffffff;
  int painted = 0;
  for (int y = 0; y < image->height && !painted; ++y) {
    if (image->bits_per_pixel == 32) { /* the common case, read directly: far quicker */
      const uint32_t* row = (const uint32_t*)(image->data + (size_t)y * image->bytes_per_line);
      for (int x = 0; x < image->width && !painted; ++x) {
        painted = (row[x] & 0xffffff) != first;
      }
    }
    for (int x = 0; x < image->width && !painted && image->bits_per_pixel != 32; ++x) {
      painted = (XGetPixel(image, x, y) & 0xffffff) != first;
    }
  }
  XDestroyImage(image);
  return painted;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: firstpaint TITLE MS COMMAND [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "firstpaint: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(Ignore);
  const char* title = argv[1];
  const double limit = atof(argv[2]);
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    freopen("/dev/null", "r", stdin);
    freopen("/dev/null", "w", stdout); /* the caller reads this probe's output to its end */
    freopen("/dev/null", "w", stderr);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  Window window = None;
  while (NowMs() - start < limit) {
    if (window == None) {
      window = FindWindow(display, title);
    }
    if (window != None && IsPainted(display, window)) {
      printf("%.1f %d\n", NowMs() - start, (int)pid);
      return 0;
    }
    usleep(1000);
  }
  kill(pid, SIGKILL);
  return 1;
}
