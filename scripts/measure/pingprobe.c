/* Times how soon a window's program answers, as a window manager learns whether a program
 * hangs: it sends the window the _NET_WM_PING message window managers send (EWMH),
 * which the toolkit answers from its event loop, whatever it is drawing or reading.
 *   pingprobe WINDOW COUNT INTERVAL_MS   pings COUNT times, INTERVAL_MS apart, and prints
 *                                        the longest answer and the median, in ms
 * Exits with 1 when an answer does not come within 5 s. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* Waits for the answer to the ping numbered `stamp`, which comes to the root window; the
 * milliseconds it took, or -1 after 5 s. */
static double AwaitAnswer(Display* display, Atom ping, long stamp, double sent) {
  const int fd = ConnectionNumber(display);
  while (Now() - sent < 5000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == ping &&
          event.xclient.data.l[1] == stamp) {
        return Now() - sent;
      }
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    struct timeval wait = {0, 10000};
    select(fd + 1, &fds, NULL, NULL, &wait);
  }
  return -1;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: pingprobe WINDOW COUNT INTERVAL_MS\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "pingprobe: cannot open the display\n");
    return 2;
  }
  const Window window = strtoul(argv[1], NULL, 0);
  const int count = atoi(argv[2]);
  const int interval = atoi(argv[3]);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  double* answers = calloc(count, sizeof(double));
  double longest = 0;
  for (int n = 0; n < count; ++n) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)ping;
    event.xclient.data.l[1] = n + 1;
    event.xclient.data.l[2] = (long)window;
    const double sent = Now();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    answers[n] = AwaitAnswer(display, ping, n + 1, sent);
    if (answers[n] < 0) {
      fprintf(stderr, "pingprobe: ping %d was not answered within 5 s\n", n + 1);
      return 1;
    }
    longest = answers[n] > longest ? answers[n] : longest;
    usleep(interval * 1000);
  }
  qsort(answers, count, sizeof(double), Compare);
  printf("%.1f %.1f\n", longest, answers[count / 2]);
  free(answers);
  XCloseDisplay(display);
  return 0;
}
