/*
 * Measures a program's start-up on an X server with no window manager. StartupWatch opens one
 * connection, watches the root for top-level windows being created, configured and mapped, and
 * hears of all drawing through a DAMAGE object on the root. Each Measure drops pending events and
 * spawns the program as a Child. It records the time to the first mapped window larger than 1x1
 * and the time to the first drawing that meets that window, then waits until the drawing has been
 * quiet for the given span. It reads the child's resident memory, and Child's destructor then
 * kills and reaps the program. Measure calls run one after another on the same connection and
 * damage object.
 */
#include "bench/startup_watch.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

// The parent's environment, handed to the child so it finds DISPLAY and the same settings.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    // Overlap with half-open edges: rectangles that only touch do not count, so x 0 width 10
    // against r.x 10 gives false.
    bool Intersects(const xcb_rectangle_t& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

// Reads /proc/<pid>/status word by word up to "VmRSS:", whose next field is the count in kB.
std::int64_t ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::int64_t kib = 0;
            status >> kib;
            return kib;
        }
        // Skips the rest of any line that does not start with the key; 1 MiB is far beyond the
        // length of any status line.
        status.ignore(1 << 20, '\n');
    }
    // Reached when the file cannot be read or has no VmRSS line, for example after the process has
    // ended.
    throw std::runtime_error("no VmRSS for pid " + std::to_string(pid));
}

// Ends the child on every way out of Measure, so a failed run leaves no window behind.
class Child {
public:
    // The path serves as both argv[0] and the file run; posix_spawn does not search PATH, so it
    // must name the file.
    explicit Child(const std::string& program) {
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " + program);
    }
    // pid_ is 0 once Exited has reaped the child, and then there is nothing to kill or wait for.
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    // Reaps without blocking; returns true only when the child has ended.
    bool Exited() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        // Cleared so the destructor neither signals nor waits on a process id the system may have
        // reused.
        pid_ = 0;
        return true;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace

struct StartupWatch::Connection {
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
    xcb_damage_damage_t damage = 0;
    std::uint8_t damageEvent = 0;

    ~Connection() {
        if (conn) xcb_disconnect(conn);
    }

    // Waits until the server has handled everything sent so far, then drops the queued events.
    void Drain() {
        // A round trip: the reply comes only after the server has handled every earlier request,
        // so any event they caused is already queued and is dropped below.
        free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) free(event);
    }
};

// x_ exists before the connection is made, so ~Connection disconnects even when a later check in
// this constructor throws.
StartupWatch::StartupWatch() : x_(std::make_unique<Connection>()) {
    int screenIndex = 0;
    // A null display name makes xcb use DISPLAY; screenIndex receives the screen that DISPLAY
    // names.
    x_->conn = xcb_connect(nullptr, &screenIndex);
    if (xcb_connection_has_error(x_->conn)) throw std::runtime_error("cannot open the X display");

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x_->conn));
    // Steps the root iterator forward to that screen.
    for (int i = 0; i < screenIndex; ++i) xcb_screen_next(&screens);
    x_->root = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x_->conn, &xcb_damage_id);
    if (!damage || !damage->present) throw std::runtime_error("the X server has no DAMAGE");
    // DAMAGE event codes are offsets from the first event number this server assigned to the
    // extension.
    x_->damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The version query comes before any other DAMAGE request, as the extension expects; the reply
    // is fetched and freed unread.
    free(xcb_damage_query_version_reply(
        x_->conn, xcb_damage_query_version(x_->conn, XCB_DAMAGE_MAJOR_VERSION, 1), nullptr));

    // Top-level windows are children of the root (no window manager runs), so the root's
    // substructure events report their creation, geometry and mapping; damage on the root
    // reports drawing into any of them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->conn, x_->root, XCB_CW_EVENT_MASK, &mask);
    x_->damage = xcb_generate_id(x_->conn);
    // Raw rectangles report every drawing with its area as it happens, with no need to subtract
    // the damage afterwards.
    xcb_damage_create(x_->conn, x_->damage, x_->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Drops the events caused by setup, so the first Measure starts clean.
    x_->Drain();
}

StartupWatch::~StartupWatch() = default;

StartupSample StartupWatch::Measure(const std::string& program, std::chrono::milliseconds quiet,
                                    std::chrono::milliseconds timeout) {
    // Drops events left over from the previous program, for example its window going away, so they
    // are not credited to this one.
    x_->Drain();
    StartupSample sample;
    std::map<xcb_window_t, Rect> geometry;
    xcb_window_t mapped = XCB_NONE;
    bool painted = false;

    // The clock starts before the spawn, so both times include creating the process.
    const Clock::time_point start = Clock::now();
    Child child(program);
    Clock::time_point lastDrawing = start;

    // poll waits up to 5 ms on the connection's socket so the loop rechecks its deadlines and the
    // child often; events are then read with xcb_poll_for_event, which does not block.
    pollfd fd{xcb_get_file_descriptor(x_->conn), POLLIN, 0};
    for (;;) {
        const Clock::time_point now = Clock::now();
        // Ends only after a first paint followed by the quiet span with no drawing into the
        // window, for example 300 ms.
        if (painted && now - lastDrawing >= quiet) break;
        if (now - start > timeout) throw std::runtime_error(program + ": no painted window");
        // Checked on every pass so a crash fails at once instead of at the timeout.
        if (child.Exited()) throw std::runtime_error(program + ": exited during start-up");
        poll(&fd, 1, 5);

        while (xcb_generic_event_t* event = xcb_poll_for_event(x_->conn)) {
            const Clock::time_point seen = Clock::now();
            // The top bit marks events sent by another client, so it is masked off to keep such
            // events with their type.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                // Geometry is stored per window id and refreshed on every configure, so the map
                // check and the damage test use the latest size.
                geometry[e->window] = {e->x, e->y, e->width, e->height};
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                geometry[e->window] = {e->x, e->y, e->width, e->height};
            } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
                // Wine maps a window of no area as 1x1 (a hidden application window): not the
                // one to watch.
                const xcb_window_t window =
                    reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                // For a window whose creation was not seen, geometry[window] adds an all-zero
                // entry, which fails this test.
                if (geometry[window].width > 1 || geometry[window].height > 1) {
                    mapped = window;
                    sample.toMapped = seen - start;
                }
            } else if (type == x_->damageEvent && mapped != XCB_NONE) {
                // The window has no background of its own, so the first drawing into its area
                // after the map is the program's first paint.
                auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                // Only drawing that overlaps the mapped window's last known area counts; drawing
                // elsewhere on the root is ignored.
                if (geometry[mapped].Intersects(e->area)) {
                    // The first overlapping drawing sets toPainted; lastDrawing moves with every
                    // later one to time the quiet span.
                    if (!painted) sample.toPainted = seen - start;
                    painted = true;
                    lastDrawing = seen;
                }
            }
            free(event);
        }
        if (xcb_connection_has_error(x_->conn)) throw std::runtime_error("X connection lost");
    }

    // Read while the child still runs; Child's destructor kills it after the return.
    sample.residentKiB = ResidentKiB(child.Pid());
    // The watched window's size as its last configure left it.
    sample.width = geometry[mapped].width;
    sample.height = geometry[mapped].height;
    return sample;
}
