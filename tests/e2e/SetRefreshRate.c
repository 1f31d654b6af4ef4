/* Gives the X server's screen a mode of its current size that refreshes HERTZ times a second
   (a fraction allowed), as a faster monitor would, and sets it. A mode made by a client lives
   only as long as that client's connection or its use, so once the mode is set this prints "set"
   and keeps the connection until it is killed or the server goes. Usage: pokorina_set_refresh_rate
   HERTZ */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed = 0;

static int NoteError(Display* display, XErrorEvent* error) {
    char text[200];
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr, "pokorina_set_refresh_rate: the X server refused: %s\n", text);
    failed = 1;
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2 || atof(argv[1]) <= 0) {
        fprintf(stderr, "usage: %s HERTZ\n", argv[0]);
        return 2;
    }
    const double hertz = atof(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "pokorina_set_refresh_rate: no X display\n");
        return 1;
    }
    XSetErrorHandler(NoteError);
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == NULL || resources->noutput < 1 || resources->ncrtc < 1) {
        fprintf(stderr, "pokorina_set_refresh_rate: the screen has no output to set\n");
        return 1;
    }
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    char name[64];
    snprintf(name, sizeof name, "%dx%d_%s", width, height, argv[1]);
    XRRModeInfo mode;
    memset(&mode, 0, sizeof mode);
    mode.width = (unsigned)width;
    mode.height = (unsigned)height;
    /* blanking as a monitor's; the rate is the pixel clock over the whole frame */
    mode.hSyncStart = (unsigned)width + 24;
    mode.hSyncEnd = (unsigned)width + 160;
    mode.hTotal = (unsigned)width + 320;
    mode.vSyncStart = (unsigned)height + 3;
    mode.vSyncEnd = (unsigned)height + 9;
    mode.vTotal = (unsigned)height + 38;
    mode.dotClock = (unsigned long)(hertz * mode.hTotal * mode.vTotal + 0.5);
    mode.name = name;
    mode.nameLength = (unsigned)strlen(name);
    /* a mode set before stays while it is in use: it is taken again */
    RRMode id = None;
    for (int i = 0; i < resources->nmode; ++i) {
        if (strcmp(resources->modes[i].name, name) == 0) {
            id = resources->modes[i].id;
        }
    }
    if (id == None) {
        id = XRRCreateMode(display, root, &mode);
        XRRAddOutputMode(display, resources->outputs[0], id);
    }
    RROutput output = resources->outputs[0];
    XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0, 0, id, RR_Rotate_0,
                     &output, 1);
    XSync(display, False);
    XRRFreeScreenResources(resources);
    if (failed) {
        return 1;
    }
    puts("set");
    fflush(stdout);
    /* Xlib ends the process when the server goes away */
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
