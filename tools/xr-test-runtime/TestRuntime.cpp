// A simulated headset for tests, loaded by the OpenXR loader through XR_RUNTIME_JSON: one instance,
// one session, two views, the session state machine driven by the frames and a script (Script.h),
// swapchain images made as GL textures in the application's current context, hand tracking or
// simple controllers. Mistakes in the application's use of the API are counted and, with
// TAVREL_XR_TEST_REPORT set, written to that file as JSON when the instance is destroyed.
#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <epoxy/gl.h>

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include "HandModel.h"
#include "LoaderNegotiation.h"
#include "Script.h"

#include <openxr/openxr_platform.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace xrtest {
namespace {

// GL's own values for the two formats. They serve both as the swapchain format numbers offered to
// the application and as the internal format passed to glTexStorage2D, so an entry added here must
// be a sized GL format.
constexpr std::int64_t kSrgb8Alpha8 = 0x8C43, kRgba8 = 0x8058;
// Length of the ring that AcquireSwapchainImage walks, and so also the most images an application
// can hold at once.
constexpr int kImagesPerSwapchain = 3;
const char* const kRuntimeName = "Tavrel test runtime";

// A ring of textures with the acquire, wait, release order kept beside it. Acquire appends an
// index to `acquired`, wait marks the oldest one, release takes it off the front. The handle given
// to the application is this object's address, valid as long as it is in State::swapchains.
struct Swapchain {
    std::vector<GLuint> textures;
    int width = 0, height = 0;
    int next = 0;
    // Indices in the order they were acquired. The front is the one that the next wait and release
    // apply to.
    std::deque<int> acquired;
    // True while the front of `acquired` has been waited for but not released, so at most one
    // image is in that condition.
    bool waited = false;
    // Stays -1 until the first release. EndFrame uses that to refuse a layer whose swapchain has
    // never been given a picture.
    int lastReleased = -1;
};

// Looking up input never reads an action: button and pose come from the script. The object exists
// to give the application a distinct handle, owned by State::actions.
struct Action {
    XrActionType type;
    std::string name;
};

// Either a reference space, placed by `reference`, or an action space, placed by the hand that
// `subaction` names. StagePose looks at `kind` first and reads just the field that belongs to it.
struct Space {
    enum class Kind { Reference, Action } kind;
    XrReferenceSpaceType reference = XR_REFERENCE_SPACE_TYPE_STAGE;
    Action* action = nullptr;
    XrPath subaction = XR_NULL_PATH;
};

struct HandTracker {
    bool right;
};

// Everything the runtime knows between xrCreateInstance and xrDestroyInstance. The instance handle
// and the session handle are both the address of this one object. The sets own what they point to
// and double as the test for a valid handle: an address that is not in its set is refused without
// being dereferenced.
struct State {
    Script script;
    // `instanceLost` is set when the loss event is queued, but Live reports the loss only after
    // the queue has been emptied, so the application can still read the event.
    bool instance = false, session = false, instanceLost = false;
    // Set when a hand tracker is created and written to the report. It tells whether the
    // application used hands, while script.hands tells whether the headset has them.
    bool handsEnabled = false;
    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    bool running = false;  // between xrBeginSession and xrEndSession
    bool stopping = false; // the runtime asked the session to end
    bool exitRequested = false;
    bool actionSetsAttached = false;
    // First in, first out: Enter and the script add at the back, PollEvent takes from the front.
    std::deque<XrEventDataBuffer> events;
    // Text to path number. It is the inverse of `pathNames`, and the two must grow together.
    std::map<std::string, XrPath> paths;
    // Indexed by path number. The empty entry takes index 0, which is XR_NULL_PATH, so the first
    // real path gets 1.
    std::vector<std::string> pathNames{""};
    std::set<Swapchain*> swapchains;
    std::set<Space*> spaces;
    std::set<Action*> actions;
    std::set<HandTracker*> trackers;
    // Numbers of the two /user/hand paths, filled in by CreateSession. Lookups compare with
    // `rightHand` alone, so a path that is not the right hand is treated as the left.
    XrPath leftHand = XR_NULL_PATH, rightHand = XR_NULL_PATH;
    // Frames: waited, begun, ended; script time is display time since the first frame.
    std::int64_t framesWaited = 0, framesBegun = 0, framesEnded = 0, framesSubmitted = 0;
    std::int64_t epoch = 0; // XrTime of the first frame
    // Wall-clock moment of frame 0, used when the script asks for real-time pacing.
    std::chrono::steady_clock::time_point wallEpoch;
    // `waitedNotBegun` is set by WaitFrame and used up by BeginFrame. `frameOpen` is set by
    // BeginFrame and cleared when EndFrame accepts the frame.
    bool frameOpen = false, waitedNotBegun = false;
    // First script event that has not run yet. It only moves forward, so an event runs once.
    std::size_t nextEvent = 0;
    // Kept as two separate flags so that a menu opened before the headset came off is still open
    // when it goes back on. Settle combines them.
    bool headsetOff = false, menuOpen = false;
    std::vector<std::string> statesEntered;
    std::vector<std::string> errors;
    std::map<std::string, int> eyeSizes;
};

// Null whenever no instance exists, which is why entry points check it before touching any state.
State* g = nullptr;

// Notes a mistake without failing the call that noticed it. The first 100 are kept for the report,
// so a mistake repeated on each frame cannot grow the list without end; stderr gets every one. It
// also works with no instance, when there is nothing to keep the message in.
void Error(const std::string& what) {
    if (g && g->errors.size() < 100) g->errors.push_back(what);
    std::fprintf(stderr, "xr-test-runtime: %s\n", what.c_str());
}

// The period is rounded once to whole nanoseconds and then multiplied, so display times are evenly
// spaced. A period of 1/90 s gives 11111111 ns.
std::int64_t PeriodNs() {
    return static_cast<std::int64_t>(std::llround(g->script.period * 1e9));
}

// Uses the period as the script gives it, unrounded, so it can differ by a few nanoseconds from
// the display time. At 1/90 s, frame 90 is at 1.0 s here, while 90 * 11111111 ns is 0.99999999 s.
double ScriptTime(std::int64_t frame) {
    return static_cast<double>(frame) * g->script.period;
}

// The names written to the report's "states" list. A state without a case of its own comes out as
// UNKNOWN.
const char* StateName(XrSessionState state) {
    switch (state) {
    case XR_SESSION_STATE_IDLE:
        return "IDLE";
    case XR_SESSION_STATE_READY:
        return "READY";
    case XR_SESSION_STATE_SYNCHRONIZED:
        return "SYNCHRONIZED";
    case XR_SESSION_STATE_VISIBLE:
        return "VISIBLE";
    case XR_SESSION_STATE_FOCUSED:
        return "FOCUSED";
    case XR_SESSION_STATE_STOPPING:
        return "STOPPING";
    case XR_SESSION_STATE_LOSS_PENDING:
        return "LOSS_PENDING";
    case XR_SESSION_STATE_EXITING:
        return "EXITING";
    default:
        return "UNKNOWN";
    }
}

// Changes the state, logs it for the report and queues the event, all in one place so that the
// three cannot disagree. Entering the current state again does nothing, so no duplicate event is
// sent. Whether the step is a legal one is up to the caller.
void Enter(XrSessionState state) {
    if (g->state == state) return;
    g->state = state;
    g->statesEntered.push_back(StateName(state));
    XrEventDataBuffer buffer{};
    // XrEventDataBuffer is the generic, largest form of an event. The specific event is written
    // over its start, and the application tells them apart by `type`.
    auto& event = reinterpret_cast<XrEventDataSessionStateChanged&>(buffer);
    event.type = XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED;
    event.session = reinterpret_cast<XrSession>(g);
    event.state = state;
    // WaitFrame has already counted its frame when it runs the script, so a change made during
    // frame 0 is stamped one period after the epoch.
    event.time = g->epoch + g->framesWaited * PeriodNs();
    g->events.push_back(buffer);
}

// Walks from the current state towards where the headset now is: visible and focused unless it
// is off or a menu is up.
void Settle() {
    // Before xrBeginSession there is nothing to show, and once stopping the session must not climb
    // back to VISIBLE or FOCUSED. READY and LOSS_PENDING match none of the steps below and are
    // left as they are.
    if (!g->running || g->stopping) return;
    const bool visible = !g->headsetOff;
    const bool focused = visible && !g->menuOpen;
    auto at = g->state;
    // `at` follows each step so that the next line continues from it. One call can thus pass
    // through several states, each with its own event: taking the headset off while FOCUSED gives
    // VISIBLE, then SYNCHRONIZED.
    if (at == XR_SESSION_STATE_FOCUSED && !focused) Enter(at = XR_SESSION_STATE_VISIBLE);
    if (at == XR_SESSION_STATE_VISIBLE && !visible) Enter(at = XR_SESSION_STATE_SYNCHRONIZED);
    // The way up, one state at a time. The conditions exclude those of the way down, so a single
    // call never goes both ways.
    if (at == XR_SESSION_STATE_SYNCHRONIZED && visible) Enter(at = XR_SESSION_STATE_VISIBLE);
    if (at == XR_SESSION_STATE_VISIBLE && focused) Enter(XR_SESSION_STATE_FOCUSED);
}

// Takes a running session down to STOPPING through the states in between, as OpenXR orders them.
// From FOCUSED the application sees VISIBLE, SYNCHRONIZED, STOPPING. Both the script's "exit" and
// xrRequestExitSession end up here, and a second request does nothing. The session keeps running
// until the application calls xrEndSession.
void StopSession() {
    if (g->stopping || !g->running) return;
    g->stopping = true;
    auto at = g->state;
    if (at == XR_SESSION_STATE_FOCUSED) Enter(at = XR_SESSION_STATE_VISIBLE);
    if (at == XR_SESSION_STATE_VISIBLE) Enter(XR_SESSION_STATE_SYNCHRONIZED);
    Enter(XR_SESSION_STATE_STOPPING);
}

void RunScriptEvents(double now) {
    // Stops at the first event that is still in the future, so an event listed behind a later one
    // waits for it. The 1e-9 absorbs the rounding in frame * period, which could otherwise delay
    // an event by a whole frame.
    while (g->nextEvent < g->script.events.size() && g->script.events[g->nextEvent].at <= now + 1e-9) {
        const std::string& action = g->script.events[g->nextEvent++].action;
        if (action == "headset-off")
            g->headsetOff = true;
        else if (action == "headset-on")
            g->headsetOff = false;
        else if (action == "menu-open")
            g->menuOpen = true;
        else if (action == "menu-close")
            g->menuOpen = false;
        else if (action == "exit")
            StopSession();
        else if (action == "lose-session")
            Enter(XR_SESSION_STATE_LOSS_PENDING);
        else if (action == "lose-instance") {
            XrEventDataBuffer buffer{};
            auto& event = reinterpret_cast<XrEventDataInstanceLossPending&>(buffer);
            event.type = XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING;
            // The loss is stamped with the time of the frame after the one being waited for, since
            // `framesWaited` already includes the current one.
            event.lossTime = g->epoch + g->framesWaited * PeriodNs();
            g->events.push_back(buffer);
            g->instanceLost = true;
        } else
            Error("script: unknown event '" + action + "'");
        // Done after each event and not once after the loop, so that "headset-off" and
        // "headset-on" falling in the same frame still send the application down and up again.
        Settle();
    }
}

XrPosef HeadPose(double t) {
    // All five script values go into the pose. The value passed along with the time puts the head
    // 1.6 above the floor, the same height as the origin of the LOCAL space in StagePose.
    const auto v = g->script.head.At(t, {0, 1.6, 0, 0, 0});
    return PoseFrom(v[0], v[1], v[2], v[3], v[4]);
}

// The palm of a hand at `t`; `pinch` gets how closed the hand is.
XrPosef PalmPose(bool right, double t, double& pinch) {
    // A hand's fifth script value is the pinch, not part of the pose as it is for the head, hence
    // the 0 given to PoseFrom. The hands' starting values lie 0.25 to either side of the middle.
    const auto& track = right ? g->script.right : g->script.left;
    const auto v = track.At(t, {right ? 0.25 : -0.25, 0.9, -0.1, 0, 0});
    pinch = v[4];
    return PoseFrom(v[0], v[1], v[2], v[3], 0);
}

// The way back from XrTime to script seconds. With the epoch at 1000000000, a time of 1500000000
// is 0.5 s; a time before the epoch comes out negative.
double TimeOf(XrTime time) {
    return static_cast<double>(time - g->epoch) * 1e-9;
}

// The check at the start of most entry points. A lost instance keeps answering until its last
// event has been polled. Destroying spaces, swapchains, trackers, actions or the session does not
// go through here, so an application can still clean up after a loss.
XrResult Live() {
    if (!g || !g->instance) return XR_ERROR_HANDLE_INVALID;
    if (g->instanceLost && g->events.empty()) return XR_ERROR_INSTANCE_LOST;
    return XR_SUCCESS;
}

template <class T> T* FromHandle(std::uint64_t handle) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(handle));
}
// A handle is the object's address itself. Nothing is looked up to get back to the object, so the
// receiving function must find the address in the matching set before using it.
template <class T, class H> H ToHandle(T* object) {
    return reinterpret_cast<H>(object);
}

// Cuts text that is too long and always terminates it: with a size of 4, "abcdef" becomes "abc".
// `size` must be at least 1.
void CopyOut(char* to, std::size_t size, const char* from) {
    std::strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

// OpenXR's two-call pattern: the application first calls with capacity 0 to learn the count, then
// again with an array of that size. The count is written in either case, also when the array
// proves too small, and nothing is copied unless everything fits.
template <class T>
XrResult Enumerate(const std::vector<T>& items, std::uint32_t capacity, std::uint32_t* count, T* out) {
    *count = static_cast<std::uint32_t>(items.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < items.size()) return XR_ERROR_SIZE_INSUFFICIENT;
    for (std::size_t i = 0; i < items.size(); ++i)
        out[i] = items[i];
    return XR_SUCCESS;
}

// Must run while `g` still exists, and after the last Error that is to be in it. Without the
// variable, or with an empty one, no report is written. An existing file is replaced.
void WriteReport() {
    const char* file = std::getenv("TAVREL_XR_TEST_REPORT");
    if (!file || !*file) return;
    nlohmann::json report = {{"framesWaited", g->framesWaited}, {"framesBegun", g->framesBegun},
                             {"framesEnded", g->framesEnded},   {"framesSubmitted", g->framesSubmitted},
                             {"states", g->statesEntered},      {"errors", g->errors},
                             {"handTracking", g->handsEnabled}};
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(file) << report.dump(2) << "\n";
}

// ---- instance ----

XRAPI_ATTR XrResult XRAPI_CALL EnumerateInstanceExtensionProperties(const char* layer, std::uint32_t capacity,
                                                                    std::uint32_t* count,
                                                                    XrExtensionProperties* out) {
    // No layers are provided by this runtime, so a question about a layer's extensions cannot be
    // answered.
    if (layer) return XR_ERROR_API_LAYER_NOT_PRESENT;
    // The same three names are accepted by CreateInstance; an extension added to one place has to
    // be added to the other. This call is made before there is an instance, so it must not touch
    // `g`.
    std::vector<const char*> names{XR_KHR_OPENGL_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME,
                                   XR_EXT_HAND_TRACKING_EXTENSION_NAME};
    *count = static_cast<std::uint32_t>(names.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < names.size()) return XR_ERROR_SIZE_INSUFFICIENT;
    for (std::size_t i = 0; i < names.size(); ++i) {
        CopyOut(out[i].extensionName, XR_MAX_EXTENSION_NAME_SIZE, names[i]);
        out[i].extensionVersion = 1;
    }
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EnumerateApiLayerProperties(std::uint32_t, std::uint32_t* count,
                                                           XrApiLayerProperties*) {
    *count = 0;
    return XR_SUCCESS;
}

// Everything that can be refused is checked before any state is made, so a failed call leaves no
// instance behind. The script is read again for each instance.
XRAPI_ATTR XrResult XRAPI_CALL CreateInstance(const XrInstanceCreateInfo* info, XrInstance* instance) {
    if (g && g->instance) return XR_ERROR_LIMIT_REACHED;
    std::string error;
    // Load reports a failure through `error`; a broken script stops the test here and does not let
    // it run on with defaults.
    Script script = Script::Load(error);
    if (!error.empty()) {
        std::fprintf(stderr, "xr-test-runtime: %s\n", error.c_str());
        return XR_ERROR_INITIALIZATION_FAILED;
    }
    bool gl = false;
    for (std::uint32_t i = 0; i < info->enabledExtensionCount; ++i) {
        const std::string name = info->enabledExtensionNames[i];
        if (name == XR_KHR_OPENGL_ENABLE_EXTENSION_NAME)
            gl = true;
        else if (name != XR_MNDX_EGL_ENABLE_EXTENSION_NAME && name != XR_EXT_HAND_TRACKING_EXTENSION_NAME)
            return XR_ERROR_EXTENSION_NOT_PRESENT;
    }
    if (!gl) return XR_ERROR_INITIALIZATION_FAILED; // this runtime only takes OpenGL
    // Starts from a fresh State so that no counters, paths or events carry over. Deleting a null
    // pointer does nothing.
    delete g;
    g = new State();
    g->script = std::move(script);
    g->instance = true;
    *instance = reinterpret_cast<XrInstance>(g);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroyInstance(XrInstance) {
    if (!g) return XR_ERROR_HANDLE_INVALID;
    // Noted before WriteReport so that this mistake is in the report too.
    if (g->session) Error("xrDestroyInstance with its session not destroyed");
    WriteReport();
    delete g;
    g = nullptr;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL GetInstanceProperties(XrInstance, XrInstanceProperties* properties) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    properties->runtimeVersion = XR_MAKE_VERSION(0, 1, 0);
    CopyOut(properties->runtimeName, XR_MAX_RUNTIME_NAME_SIZE, kRuntimeName);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL PollEvent(XrInstance, XrEventDataBuffer* event) {
    if (!g || !g->instance) return XR_ERROR_HANDLE_INVALID;
    // Queued events come out even after the instance is lost. The call that takes the last one
    // still succeeds, and the next one returns XR_ERROR_INSTANCE_LOST.
    if (g->events.empty()) return g->instanceLost ? XR_ERROR_INSTANCE_LOST : XR_EVENT_UNAVAILABLE;
    *event = g->events.front();
    g->events.pop_front();
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL ResultToString(XrInstance, XrResult value,
                                              char buffer[XR_MAX_RESULT_STRING_SIZE]) {
    // Gives the number and not the symbolic name: XR_SUCCESS becomes "XrResult 0".
    std::snprintf(buffer, XR_MAX_RESULT_STRING_SIZE, "XrResult %d", static_cast<int>(value));
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL StructureTypeToString(XrInstance, XrStructureType value,
                                                     char buffer[XR_MAX_STRUCTURE_NAME_SIZE]) {
    std::snprintf(buffer, XR_MAX_STRUCTURE_NAME_SIZE, "XrStructureType %d", static_cast<int>(value));
    return XR_SUCCESS;
}

// Gives each distinct text one number and returns the same number whenever the text comes again,
// so paths can be compared as integers. The runtime calls it for its own paths too, with a null
// instance, which is not looked at.
XRAPI_ATTR XrResult XRAPI_CALL StringToPath(XrInstance, const char* text, XrPath* path) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!text || text[0] != '/') return XR_ERROR_PATH_FORMAT_INVALID;
    // The number offered is the index the text will get in `pathNames`. If the text is already
    // known, emplace changes nothing and `at` points to the earlier entry. The first two distinct
    // texts get 1 and 2.
    auto [at, added] = g->paths.emplace(text, g->pathNames.size());
    // Only for a new text; a push for a known one would shift the numbers of all later paths.
    if (added) g->pathNames.push_back(text);
    *path = at->second;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL PathToString(XrInstance, XrPath path, std::uint32_t capacity,
                                            std::uint32_t* count, char* buffer) {
    // Index 0 holds the empty name, but it stands for the null path and is refused like a number
    // that was never given out.
    if (path == XR_NULL_PATH || path >= g->pathNames.size()) return XR_ERROR_PATH_INVALID;
    const std::string& name = g->pathNames[path];
    *count = static_cast<std::uint32_t>(name.size() + 1);
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < name.size() + 1) return XR_ERROR_SIZE_INSUFFICIENT;
    // Length and copy include the terminating zero, as OpenXR counts it: "/a" needs a capacity of
    // 3.
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return XR_SUCCESS;
}

// ---- system ----

constexpr XrSystemId kSystem = 1;

XRAPI_ATTR XrResult XRAPI_CALL GetSystem(XrInstance, const XrSystemGetInfo* info, XrSystemId* system) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // A head-mounted display is the one form factor simulated; asking for a handheld one fails.
    if (info->formFactor != XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY) return XR_ERROR_FORM_FACTOR_UNSUPPORTED;
    *system = kSystem;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL GetSystemProperties(XrInstance, XrSystemId system,
                                                   XrSystemProperties* properties) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (system != kSystem) return XR_ERROR_SYSTEM_INVALID;
    properties->systemId = kSystem;
    properties->vendorId = 0;
    CopyOut(properties->systemName, XR_MAX_SYSTEM_NAME_SIZE, g->script.system.c_str());
    // The 4096 limit appears again in the view configuration and in CreateSwapchain. The three
    // must agree, or an application that keeps to the advertised size would be refused.
    properties->graphicsProperties = {4096, 4096, 16};
    properties->trackingProperties = {XR_TRUE, XR_TRUE};
    // The application asks for extra properties by chaining structures to `next`. The hand
    // tracking one is answered from the script, in line with CreateHandTracker; other types are
    // passed over untouched.
    for (auto* next = static_cast<XrBaseOutStructure*>(properties->next); next; next = next->next)
        if (next->type == XR_TYPE_SYSTEM_HAND_TRACKING_PROPERTIES_EXT)
            reinterpret_cast<XrSystemHandTrackingPropertiesEXT*>(next)->supportsHandTracking =
                g->script.hands ? XR_TRUE : XR_FALSE;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EnumerateViewConfigurations(XrInstance, XrSystemId, std::uint32_t capacity,
                                                           std::uint32_t* count,
                                                           XrViewConfigurationType* out) {
    // Stereo is the only configuration offered; the functions that take a configuration type and
    // check it refuse any other.
    return Enumerate(std::vector<XrViewConfigurationType>{XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO},
                     capacity, count, out);
}

XRAPI_ATTR XrResult XRAPI_CALL GetViewConfigurationProperties(XrInstance, XrSystemId,
                                                              XrViewConfigurationType type,
                                                              XrViewConfigurationProperties* properties) {
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    properties->viewConfigurationType = type;
    properties->fovMutable = XR_FALSE;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EnumerateViewConfigurationViews(XrInstance, XrSystemId,
                                                               XrViewConfigurationType type,
                                                               std::uint32_t capacity, std::uint32_t* count,
                                                               XrViewConfigurationView* out) {
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    *count = 2;
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < 2) return XR_ERROR_SIZE_INSUFFICIENT;
    for (int i = 0; i < 2; ++i) {
        // Both eyes get the same recommended size, taken from the script, so a test can see
        // whether the application follows it.
        const auto w = static_cast<std::uint32_t>(g->script.eyeWidth),
                   h = static_cast<std::uint32_t>(g->script.eyeHeight);
        out[i].recommendedImageRectWidth = w;
        out[i].recommendedImageRectHeight = h;
        out[i].maxImageRectWidth = 4096;
        out[i].maxImageRectHeight = 4096;
        out[i].recommendedSwapchainSampleCount = 1;
        out[i].maxSwapchainSampleCount = 1;
    }
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EnumerateEnvironmentBlendModes(XrInstance, XrSystemId, XrViewConfigurationType,
                                                              std::uint32_t capacity, std::uint32_t* count,
                                                              XrEnvironmentBlendMode* out) {
    // EndFrame refuses a frame with any other blend mode.
    return Enumerate(std::vector<XrEnvironmentBlendMode>{XR_ENVIRONMENT_BLEND_MODE_OPAQUE}, capacity, count,
                     out);
}

// Set by GetOpenGLGraphicsRequirements and checked by CreateSession, because OpenXR requires that
// question before a session is made.
bool requirementsAsked = false;

XRAPI_ATTR XrResult XRAPI_CALL GetOpenGLGraphicsRequirements(XrInstance, XrSystemId,
                                                             XrGraphicsRequirementsOpenGLKHR* requirements) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    requirements->minApiVersionSupported = XR_MAKE_VERSION(3, 3, 0);
    requirements->maxApiVersionSupported = XR_MAKE_VERSION(4, 6, 0);
    requirementsAsked = true;
    return XR_SUCCESS;
}

// ---- session ----

XRAPI_ATTR XrResult XRAPI_CALL CreateSession(XrInstance, const XrSessionCreateInfo* info,
                                             XrSession* session) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (g->session) return XR_ERROR_LIMIT_REACHED;
    if (!requirementsAsked) return XR_ERROR_GRAPHICS_REQUIREMENTS_CALL_MISSING;
    // The graphics binding arrives in the `next` chain, for EGL or for GLX. Structures of other
    // types in the chain are skipped.
    bool bound = false;
    for (auto* next = static_cast<const XrBaseInStructure*>(info->next); next; next = next->next) {
        if (next->type == XR_TYPE_GRAPHICS_BINDING_EGL_MNDX) {
            const auto* egl = reinterpret_cast<const XrGraphicsBindingEGLMNDX*>(next);
            // Counted as a mistake but not refused. It matters because CreateSwapchain makes its
            // textures in whichever context is current.
            if (egl->context != eglGetCurrentContext()) Error("the EGL binding's context is not current");
            bound = true;
        } else if (next->type == XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR) {
            const auto* xlib = reinterpret_cast<const XrGraphicsBindingOpenGLXlibKHR*>(next);
            if (xlib->glxContext != glXGetCurrentContext()) Error("the GLX binding's context is not current");
            bound = true;
        }
    }
    if (!bound) return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    g->session = true;
    // Frame 0 is due now; with pacing on, later frames are measured from this moment.
    g->wallEpoch = std::chrono::steady_clock::now();
    g->epoch = 1'000'000'000; // one second: a clock that does not start at zero
    // If the application has already asked for these paths, the same numbers come back, so its
    // subaction paths compare equal to these.
    StringToPath(nullptr, "/user/hand/left", &g->leftHand);
    StringToPath(nullptr, "/user/hand/right", &g->rightHand);
    // Two events are queued at once. The application calls xrBeginSession after reading READY, and
    // the state stays READY until its first frame ends.
    Enter(XR_SESSION_STATE_IDLE);
    Enter(XR_SESSION_STATE_READY);
    *session = reinterpret_cast<XrSession>(g);
    return XR_SUCCESS;
}

// Does not go through Live, so it works after an instance loss. Swapchains still alive are noted
// as a mistake; left-over spaces and hand trackers are freed without a note. Handles to any of
// them are invalid afterwards, since the sets are emptied.
XRAPI_ATTR XrResult XRAPI_CALL DestroySession(XrSession) {
    if (!g || !g->session) return XR_ERROR_HANDLE_INVALID;
    if (!g->swapchains.empty()) Error("xrDestroySession with swapchains left");
    for (Swapchain* swapchain : g->swapchains)
        delete swapchain;
    for (Space* space : g->spaces)
        delete space;
    for (HandTracker* tracker : g->trackers)
        delete tracker;
    g->swapchains.clear();
    g->spaces.clear();
    g->trackers.clear();
    g->session = false;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL BeginSession(XrSession, const XrSessionBeginInfo* info) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (g->running) return XR_ERROR_SESSION_RUNNING;
    // READY is entered by CreateSession. Beginning does not change the state, it only sets
    // `running`; the move to SYNCHRONIZED comes with the first ended frame.
    if (g->state != XR_SESSION_STATE_READY) return XR_ERROR_SESSION_NOT_READY;
    if (info->primaryViewConfigurationType != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    g->running = true;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EndSession(XrSession) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->running) return XR_ERROR_SESSION_NOT_RUNNING;
    // Only StopSession leads to STOPPING, so the application must first ask to exit, or be asked
    // by the script, before it can end the session.
    if (g->state != XR_SESSION_STATE_STOPPING) return XR_ERROR_SESSION_NOT_STOPPING;
    g->running = false;
    // Both events are queued right away, so the application finds EXITING on its next polls and
    // knows to destroy the session.
    Enter(XR_SESSION_STATE_IDLE);
    Enter(XR_SESSION_STATE_EXITING);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL RequestExitSession(XrSession) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->running) return XR_ERROR_SESSION_NOT_RUNNING;
    g->exitRequested = true;
    // Asking to exit does not end the session. The application gets the events down to STOPPING
    // and then has to call xrEndSession itself.
    StopSession();
    return XR_SUCCESS;
}

// ---- spaces ----

XRAPI_ATTR XrResult XRAPI_CALL EnumerateReferenceSpaces(XrSession, std::uint32_t capacity,
                                                        std::uint32_t* count, XrReferenceSpaceType* out) {
    std::vector<XrReferenceSpaceType> spaces{XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL};
    // The stage is optional, so that tests can cover an application's fallback to LOCAL.
    // CreateReferenceSpace refuses it under the same condition.
    if (g->script.stage) spaces.push_back(XR_REFERENCE_SPACE_TYPE_STAGE);
    return Enumerate(spaces, capacity, count, out);
}

XRAPI_ATTR XrResult XRAPI_CALL CreateReferenceSpace(XrSession, const XrReferenceSpaceCreateInfo* info,
                                                    XrSpace* space) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (info->referenceSpaceType == XR_REFERENCE_SPACE_TYPE_STAGE && !g->script.stage)
        return XR_ERROR_REFERENCE_SPACE_UNSUPPORTED;
    const auto& pose = info->poseInReferenceSpace;
    // The space is still created, but StagePose places it at the plain reference, so the offset is
    // counted as a mistake.
    if (pose.orientation.x != 0 || pose.orientation.y != 0 || pose.orientation.z != 0 ||
        pose.position.x != 0 || pose.position.y != 0 || pose.position.z != 0)
        Error("spaces offset from their reference are not simulated");
    // The remaining fields keep their defaults; an action and a subaction path have no meaning for
    // a reference space.
    auto* created = new Space{Space::Kind::Reference, info->referenceSpaceType};
    g->spaces.insert(created);
    *space = ToHandle<Space, XrSpace>(created);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroySpace(XrSpace space) {
    auto* found = reinterpret_cast<Space*>(space);
    // The handle is compared as an address before anything is read through it, so an unknown or
    // already destroyed one is refused and not freed twice.
    if (!g || !g->spaces.erase(found)) return XR_ERROR_HANDLE_INVALID;
    delete found;
    return XR_SUCCESS;
}

// A fixed area of 3 by 3 metres, whichever session or space is asked about.
XRAPI_ATTR XrResult XRAPI_CALL GetReferenceSpaceBoundsRect(XrSession, XrReferenceSpaceType,
                                                           XrExtent2Df* bounds) {
    *bounds = {3, 3};
    return XR_SUCCESS;
}

// Where `space` is in the stage at `time`.
bool StagePose(const Space& space, XrTime time, XrPosef& pose) {
    // Every space is placed in the stage first, so two spaces can be related to each other by
    // comparing their stage poses. A false result means the space has no location at the moment
    // and `pose` is not set.
    const double t = TimeOf(time);
    if (space.kind == Space::Kind::Reference) {
        switch (space.reference) {
        case XR_REFERENCE_SPACE_TYPE_VIEW:
            pose = HeadPose(t);
            return true;
        case XR_REFERENCE_SPACE_TYPE_LOCAL:
            pose = PoseFrom(0, 1.6, 0, 0, 0);
            return true;
        default:
            pose = PoseFrom(0, 0, 0, 0, 0);
            return true;
        }
    }
    // Action spaces have a place only with controllers and while the session is focused, the same
    // condition as ControllerActive. Otherwise the application gets a location without valid bits.
    if (g->script.hands || g->state != XR_SESSION_STATE_FOCUSED) return false; // controllers only
    double pinch = 0;
    pose = PalmPose(space.subaction == g->rightHand, t, pinch);
    return true;
}

XRAPI_ATTR XrResult XRAPI_CALL LocateSpace(XrSpace space, XrSpace baseSpace, XrTime time,
                                           XrSpaceLocation* location) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    auto* of = reinterpret_cast<Space*>(space);
    auto* base = reinterpret_cast<Space*>(baseSpace);
    // Both addresses must be in the set before StagePose may read through them.
    if (!g->spaces.count(of) || !g->spaces.count(base)) return XR_ERROR_HANDLE_INVALID;
    if (time <= 0) return XR_ERROR_TIME_INVALID;
    XrPosef pose{}, basePose{};
    // Cleared first, because a space that cannot be placed is not an error: the call succeeds and
    // the missing bits tell the application to ignore the pose.
    location->locationFlags = 0;
    if (!StagePose(*of, time, pose) || !StagePose(*base, time, basePose)) return XR_SUCCESS;
    // The stage drops out of the result. With no rotation, a head at height 1.7 located against
    // LOCAL at 1.6 is 0.1 above it.
    location->pose = Relative(basePose, pose);
    location->locationFlags = XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT |
                              XR_SPACE_LOCATION_POSITION_TRACKED_BIT |
                              XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT;
    return XR_SUCCESS;
}

// ---- swapchains ----

XRAPI_ATTR XrResult XRAPI_CALL EnumerateSwapchainFormats(XrSession, std::uint32_t capacity,
                                                         std::uint32_t* count, std::int64_t* out) {
    // In OpenXR the order is the runtime's preference, so sRGB comes first. CreateSwapchain
    // accepts exactly these two.
    return Enumerate(std::vector<std::int64_t>{kSrgb8Alpha8, kRgba8}, capacity, count, out);
}

XRAPI_ATTR XrResult XRAPI_CALL CreateSwapchain(XrSession, const XrSwapchainCreateInfo* info,
                                               XrSwapchain* out) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (info->format != kSrgb8Alpha8 && info->format != kRgba8) return XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED;
    // Plain 2D images only: one layer, one face, one mip level, one sample. Sizes run from 1 to
    // 4096.
    if (info->width == 0 || info->height == 0 || info->width > 4096 || info->height > 4096 ||
        info->arraySize != 1 || info->faceCount != 1 || info->mipCount != 1 || info->sampleCount != 1)
        return XR_ERROR_VALIDATION_FAILURE;
    auto* swapchain = new Swapchain();
    swapchain->width = static_cast<int>(info->width);
    swapchain->height = static_cast<int>(info->height);
    swapchain->textures.resize(kImagesPerSwapchain);
    // The textures belong to the context that is current on the calling thread, so the application
    // must have its own current here and when it destroys the swapchain.
    glGenTextures(kImagesPerSwapchain, swapchain->textures.data());
    for (GLuint texture : swapchain->textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // Allocates a single level of fixed size and format. The format can be passed straight on,
        // since the check above admits only the two GL values.
        glTexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(info->format), swapchain->width,
                       swapchain->height);
    }
    // Leaves no texture bound to GL_TEXTURE_2D on the active unit.
    glBindTexture(GL_TEXTURE_2D, 0);
    g->swapchains.insert(swapchain);
    *out = ToHandle<Swapchain, XrSwapchain>(swapchain);
    return XR_SUCCESS;
}

// Returns the object only if the address is in the live set, and null for an unknown handle or
// with no instance. The swapchain calls use this in place of Live.
Swapchain* Find(XrSwapchain handle) {
    auto* swapchain = reinterpret_cast<Swapchain*>(handle);
    return g && g->swapchains.count(swapchain) ? swapchain : nullptr;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroySwapchain(XrSwapchain handle) {
    Swapchain* swapchain = Find(handle);
    if (!swapchain) return XR_ERROR_HANDLE_INVALID;
    // The GL names are kept in the object, so they have to be deleted before it is.
    glDeleteTextures(static_cast<GLsizei>(swapchain->textures.size()), swapchain->textures.data());
    g->swapchains.erase(swapchain);
    delete swapchain;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EnumerateSwapchainImages(XrSwapchain handle, std::uint32_t capacity,
                                                        std::uint32_t* count,
                                                        XrSwapchainImageBaseHeader* images) {
    Swapchain* swapchain = Find(handle);
    if (!swapchain) return XR_ERROR_HANDLE_INVALID;
    *count = kImagesPerSwapchain;
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < kImagesPerSwapchain) return XR_ERROR_SIZE_INSUFFICIENT;
    // The application passes an array of the OpenGL structure behind a pointer to the common
    // header. The cast is needed for indexing to step by the right size.
    auto* gl = reinterpret_cast<XrSwapchainImageOpenGLKHR*>(images);
    for (int i = 0; i < kImagesPerSwapchain; ++i) {
        // The application must fill in `type` for each element before the call. Elements ahead of
        // a wrong one have already been written when this fails.
        if (gl[i].type != XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR) return XR_ERROR_VALIDATION_FAILURE;
        gl[i].image = swapchain->textures[static_cast<std::size_t>(i)];
    }
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL AcquireSwapchainImage(XrSwapchain handle, const XrSwapchainImageAcquireInfo*,
                                                     std::uint32_t* index) {
    Swapchain* swapchain = Find(handle);
    if (!swapchain) return XR_ERROR_HANDLE_INVALID;
    // With all three held, `next` has come round to the oldest one, so a fourth acquire would hand
    // out an image still in use.
    if (static_cast<int>(swapchain->acquired.size()) >= kImagesPerSwapchain)
        return XR_ERROR_CALL_ORDER_INVALID;
    swapchain->acquired.push_back(swapchain->next);
    *index = static_cast<std::uint32_t>(swapchain->next);
    // Indices come out as 0, 1, 2, 0 and so on, whatever order the application draws in.
    swapchain->next = (swapchain->next + 1) % kImagesPerSwapchain;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL WaitSwapchainImage(XrSwapchain handle, const XrSwapchainImageWaitInfo*) {
    Swapchain* swapchain = Find(handle);
    if (!swapchain) return XR_ERROR_HANDLE_INVALID;
    // Waiting never blocks, as an image is ready at once; only the order of calls is checked. A
    // second wait needs a release in between.
    if (swapchain->acquired.empty() || swapchain->waited) return XR_ERROR_CALL_ORDER_INVALID;
    swapchain->waited = true;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL ReleaseSwapchainImage(XrSwapchain handle, const XrSwapchainImageReleaseInfo*) {
    Swapchain* swapchain = Find(handle);
    if (!swapchain) return XR_ERROR_HANDLE_INVALID;
    if (!swapchain->waited) return XR_ERROR_CALL_ORDER_INVALID;
    swapchain->waited = false;
    // It is the oldest acquired image that is released. After acquiring 0 and 1 and waiting once,
    // a release makes `lastReleased` 0 and leaves 1 held, which needs its own wait.
    swapchain->lastReleased = swapchain->acquired.front();
    swapchain->acquired.pop_front();
    return XR_SUCCESS;
}

// ---- frames ----

XRAPI_ATTR XrResult XRAPI_CALL WaitFrame(XrSession, const XrFrameWaitInfo*, XrFrameState* state) {
    // The clock of the simulation: each call moves script time on by one period and runs the
    // events that have come due. A test therefore behaves the same at any speed unless pacing is
    // on.
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->running) return XR_ERROR_SESSION_NOT_RUNNING;
    // Frames are numbered from 0, while `framesWaited` is already one ahead for the rest of the
    // call.
    const std::int64_t frame = g->framesWaited++;
    if (g->script.pacedToWallClock)
        std::this_thread::sleep_until(g->wallEpoch + std::chrono::nanoseconds(frame * PeriodNs()));
    // Has to come before `shouldRender` is worked out, so that a headset taken off at this frame's
    // time already stops the drawing of this frame.
    RunScriptEvents(ScriptTime(frame));
    // With the epoch at 1000000000 and a period of 11111111 ns, frame 2 is shown at 1022222222.
    state->predictedDisplayTime = g->epoch + frame * PeriodNs();
    state->predictedDisplayPeriod = PeriodNs();
    state->shouldRender =
        g->state == XR_SESSION_STATE_VISIBLE || g->state == XR_SESSION_STATE_FOCUSED ? XR_TRUE : XR_FALSE;
    g->waitedNotBegun = true;
    // XR_SESSION_LOSS_PENDING is a success code: the frame state has been filled in and the frame
    // can go on.
    return g->state == XR_SESSION_STATE_LOSS_PENDING ? XR_SESSION_LOSS_PENDING : XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL BeginFrame(XrSession, const XrFrameBeginInfo*) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->running) return XR_ERROR_SESSION_NOT_RUNNING;
    // Each begin uses up one wait, so beginning twice after a single wait is refused.
    if (!g->waitedNotBegun) return XR_ERROR_CALL_ORDER_INVALID;
    g->waitedNotBegun = false;
    // A frame begun earlier and never ended is dropped in favour of this one. The application is
    // told through a success code, and in the report `framesBegun` ends up larger than
    // `framesEnded`.
    const bool discarded = g->frameOpen;
    g->frameOpen = true;
    ++g->framesBegun;
    return discarded ? XR_FRAME_DISCARDED : XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL EndFrame(XrSession, const XrFrameEndInfo* info) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->running) return XR_ERROR_SESSION_NOT_RUNNING;
    if (!g->frameOpen) return XR_ERROR_CALL_ORDER_INVALID;
    if (info->environmentBlendMode != XR_ENVIRONMENT_BLEND_MODE_OPAQUE)
        return XR_ERROR_ENVIRONMENT_BLEND_MODE_UNSUPPORTED;
    if (info->displayTime <= 0) return XR_ERROR_TIME_INVALID;
    // All layers are checked before any state changes, so after a refusal the frame is still open
    // and can be ended again. Mistakes noted on the way stay in the report.
    for (std::uint32_t i = 0; i < info->layerCount; ++i) {
        const auto* layer = info->layers[i];
        if (layer->type != XR_TYPE_COMPOSITION_LAYER_PROJECTION) return XR_ERROR_LAYER_INVALID;
        const auto* projection = reinterpret_cast<const XrCompositionLayerProjection*>(layer);
        if (projection->viewCount != 2) return XR_ERROR_VALIDATION_FAILURE;
        for (std::uint32_t v = 0; v < 2; ++v) {
            const auto& view = projection->views[v];
            Swapchain* swapchain = Find(view.subImage.swapchain);
            if (!swapchain) return XR_ERROR_HANDLE_INVALID;
            // Nothing has been released into this swapchain yet, so there is no picture to show.
            if (swapchain->lastReleased < 0) return XR_ERROR_LAYER_INVALID;
            // Counted but accepted: an image still held at this point suggests a missing release.
            if (!swapchain->acquired.empty()) Error("a submitted swapchain still has an image acquired");
            // Catches angles that are equal or swapped, such as a field of view left at zero.
            if (view.fov.angleLeft >= view.fov.angleRight || view.fov.angleDown >= view.fov.angleUp)
                Error("a submitted view has an empty field of view");
        }
    }
    g->frameOpen = false;
    ++g->framesEnded;
    // Ending a frame without layers is legal, for example when `shouldRender` was false, so frames
    // with something to show are counted apart.
    if (info->layerCount > 0) ++g->framesSubmitted;
    // The first frames shown bring the session to the user.
    if (g->state == XR_SESSION_STATE_READY) Enter(XR_SESSION_STATE_SYNCHRONIZED);
    // Goes on from there in the same call. With the headset on and no menu open, the first frame
    // ended queues SYNCHRONIZED, VISIBLE and FOCUSED.
    Settle();
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL LocateViews(XrSession, const XrViewLocateInfo* info, XrViewState* state,
                                           std::uint32_t capacity, std::uint32_t* count, XrView* views) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    auto* base = reinterpret_cast<Space*>(info->space);
    if (!g->spaces.count(base)) return XR_ERROR_HANDLE_INVALID;
    *count = 2;
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < 2) return XR_ERROR_SIZE_INSUFFICIENT;
    XrPosef basePose{};
    StagePose(*base, info->displayTime, basePose);
    // The head is placed at the display time the application asks for, not at the latest frame, so
    // asking for another time gives another pose.
    const XrPosef head = HeadPose(TimeOf(info->displayTime));
    const auto& fov = g->script.fov;
    for (int eye = 0; eye < 2; ++eye) {
        // Eye 0 is the left one. Each is moved half the eye distance along the head's own x axis,
        // so the eyes turn with the head: an `ipd` of 0.064 puts them at -0.032 and 0.032.
        const float side = eye == 0 ? -1.0f : 1.0f;
        views[eye].pose =
            Relative(basePose, Offset(head, {side * static_cast<float>(g->script.ipd / 2), 0, 0}));
        // The right eye mirrors the left.
        const double left = eye == 0 ? fov[0] : -fov[1], right = eye == 0 ? fov[1] : -fov[0];
        // The script gives degrees for the left eye in the order left, right, up, down; OpenXR
        // wants radians. With -50 and 45 as the first two, the right eye gets -45 and 50. Up and
        // down are the same for both.
        views[eye].fov = {static_cast<float>(left * M_PI / 180), static_cast<float>(right * M_PI / 180),
                          static_cast<float>(fov[2] * M_PI / 180), static_cast<float>(fov[3] * M_PI / 180)};
    }
    // The head never loses tracking, not even while the headset is off.
    state->viewStateFlags = XR_VIEW_STATE_POSITION_VALID_BIT | XR_VIEW_STATE_ORIENTATION_VALID_BIT |
                            XR_VIEW_STATE_POSITION_TRACKED_BIT | XR_VIEW_STATE_ORIENTATION_TRACKED_BIT;
    return XR_SUCCESS;
}

// ---- actions ----

XRAPI_ATTR XrResult XRAPI_CALL CreateActionSet(XrInstance, const XrActionSetCreateInfo*, XrActionSet* set) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    *set = reinterpret_cast<XrActionSet>(&g->actions); // one set is all this runtime keeps apart
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroyActionSet(XrActionSet) {
    if (!g) return XR_ERROR_HANDLE_INVALID;
    // All actions belong to the one set, so destroying it frees them all and makes their handles
    // invalid.
    for (Action* action : g->actions)
        delete action;
    g->actions.clear();
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL CreateAction(XrActionSet, const XrActionCreateInfo* info, XrAction* action) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // OpenXR fixes the actions once their sets are attached to the session.
    if (g->actionSetsAttached) return XR_ERROR_ACTIONSETS_ALREADY_ATTACHED;
    auto* created = new Action{info->actionType, info->actionName};
    g->actions.insert(created);
    *action = ToHandle<Action, XrAction>(created);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroyAction(XrAction action) {
    auto* found = reinterpret_cast<Action*>(action);
    if (!g || !g->actions.erase(found)) return XR_ERROR_HANDLE_INVALID;
    delete found;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL SuggestBindings(XrInstance,
                                               const XrInteractionProfileSuggestedBinding* suggested) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // Refuses a profile number that StringToPath never gave out. The suggestions themselves are
    // not kept, because input comes from the script whatever is bound.
    if (suggested->interactionProfile >= g->pathNames.size()) return XR_ERROR_PATH_INVALID;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL AttachActionSets(XrSession, const XrSessionActionSetsAttachInfo*) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // Attaching is allowed once; from then on CreateAction is refused and SyncActions is allowed.
    if (g->actionSetsAttached) return XR_ERROR_ACTIONSETS_ALREADY_ATTACHED;
    g->actionSetsAttached = true;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL SyncActions(XrSession, const XrActionsSyncInfo*) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    if (!g->actionSetsAttached) return XR_ERROR_ACTIONSET_NOT_ATTACHED;
    // XR_SESSION_NOT_FOCUSED is a success code. The action states read inactive in that case.
    return g->state == XR_SESSION_STATE_FOCUSED ? XR_SUCCESS : XR_SESSION_NOT_FOCUSED;
}

// Controllers exist only when the script has no hands, and input reaches the application only
// while it is focused.
bool ControllerActive() {
    return !g->script.hands && g->state == XR_SESSION_STATE_FOCUSED;
}

XRAPI_ATTR XrResult XRAPI_CALL GetActionStatePose(XrSession, const XrActionStateGetInfo*,
                                                  XrActionStatePose* state) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    state->isActive = ControllerActive() ? XR_TRUE : XR_FALSE;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL GetActionStateBoolean(XrSession, const XrActionStateGetInfo* info,
                                                     XrActionStateBoolean* state) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    state->isActive = ControllerActive() ? XR_TRUE : XR_FALSE;
    double pinch = 0;
    // The pose is thrown away; only the pinch is wanted, taken at the time of the frame last
    // waited for. `framesWaited` is one past that frame, hence the -1. Which action is asked about
    // makes no difference, just which hand.
    PalmPose(info->subactionPath == g->rightHand, ScriptTime(g->framesWaited - 1), pinch);
    // The button counts as pressed when the hand is more than half closed; exactly 0.5 is not
    // pressed.
    state->currentState = state->isActive && pinch > 0.5 ? XR_TRUE : XR_FALSE;
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return XR_SUCCESS;
}

// No analogue input is simulated, so a float action reads as inactive with the value 0.
XRAPI_ATTR XrResult XRAPI_CALL GetActionStateFloat(XrSession, const XrActionStateGetInfo*,
                                                   XrActionStateFloat* state) {
    state->isActive = XR_FALSE;
    state->currentState = 0;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL CreateActionSpace(XrSession, const XrActionSpaceCreateInfo* info,
                                                 XrSpace* space) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // The reference type is there only to fill its place in the initialiser; StagePose does not
    // read it for an action space. The subaction path decides which hand the space follows.
    auto* created = new Space{Space::Kind::Action, XR_REFERENCE_SPACE_TYPE_STAGE,
                              reinterpret_cast<Action*>(info->action), info->subactionPath};
    g->spaces.insert(created);
    *space = ToHandle<Space, XrSpace>(created);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL GetCurrentInteractionProfile(XrSession, XrPath,
                                                            XrInteractionProfileState* state) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // With hands there is no controller in use, which OpenXR expresses as a null path.
    XrPath profile = XR_NULL_PATH;
    if (!g->script.hands) StringToPath(nullptr, "/interaction_profiles/khr/simple_controller", &profile);
    state->interactionProfile = profile;
    return XR_SUCCESS;
}

// ---- hand tracking ----

XRAPI_ATTR XrResult XRAPI_CALL CreateHandTracker(XrSession, const XrHandTrackerCreateInfoEXT* info,
                                                 XrHandTrackerEXT* tracker) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    // Matches what GetSystemProperties reports in `supportsHandTracking`.
    if (!g->script.hands) return XR_ERROR_FEATURE_UNSUPPORTED;
    auto* created = new HandTracker{info->hand == XR_HAND_RIGHT_EXT};
    g->trackers.insert(created);
    g->handsEnabled = true;
    *tracker = ToHandle<HandTracker, XrHandTrackerEXT>(created);
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL DestroyHandTracker(XrHandTrackerEXT tracker) {
    auto* found = reinterpret_cast<HandTracker*>(tracker);
    if (!g || !g->trackers.erase(found)) return XR_ERROR_HANDLE_INVALID;
    delete found;
    return XR_SUCCESS;
}

XRAPI_ATTR XrResult XRAPI_CALL LocateHandJoints(XrHandTrackerEXT tracker,
                                                const XrHandJointsLocateInfoEXT* info,
                                                XrHandJointLocationsEXT* locations) {
    if (XrResult r = Live(); r != XR_SUCCESS) return r;
    auto* hand = reinterpret_cast<HandTracker*>(tracker);
    auto* base = reinterpret_cast<Space*>(info->baseSpace);
    if (!g->trackers.count(hand) || !g->spaces.count(base)) return XR_ERROR_HANDLE_INVALID;
    // The application must bring an array of exactly the size the hand model fills, as the loop
    // below writes every element.
    if (locations->jointCount != kJointCount) return XR_ERROR_VALIDATION_FAILURE;
    locations->isActive = g->state == XR_SESSION_STATE_FOCUSED ? XR_TRUE : XR_FALSE;
    XrPosef basePose{};
    StagePose(*base, info->time, basePose);
    double pinch = 0;
    const XrPosef palm = PalmPose(hand->right, TimeOf(info->time), pinch);
    // The model is asked for a hand at yaw 0, so the turning of the palm is left to the loop
    // below.
    const auto joints = HandJointPoses(palm.position, 0, pinch, hand->right);
    // The joints come out in the palm's frame at yaw 0; turn them with the palm.
    for (int i = 0; i < kJointCount; ++i) {
        XrHandJointLocationEXT& joint = locations->jointLocations[i];
        // The model's positions include the palm's own; taking it away leaves the distance from
        // the palm. A joint at x 0.27 with the palm at 0.25 is 0.02 away. Only the model's
        // positions are used, not its orientations.
        const XrVector3f offset{joints[static_cast<std::size_t>(i)].position.x - palm.position.x,
                                joints[static_cast<std::size_t>(i)].position.y - palm.position.y,
                                joints[static_cast<std::size_t>(i)].position.z - palm.position.z};
        // Offset applies the palm's rotation to that distance, and Relative then moves the result
        // from the stage into the application's base space.
        joint.pose = Relative(basePose, Offset(palm, offset));
        // In OpenXR's joint order 5, 10, 15, 20 and 25 are the fingertips, thumb to little finger.
        // They are 8 mm in radius, the other joints 10 mm.
        joint.radius = i == 5 || i == 10 || i == 15 || i == 20 || i == 25 ? 0.008f : 0.01f;
        // An inactive hand still gets poses but no valid bits, so the application has to check the
        // flags.
        joint.locationFlags = locations->isActive ? XR_SPACE_LOCATION_POSITION_VALID_BIT |
                                                        XR_SPACE_LOCATION_ORIENTATION_VALID_BIT |
                                                        XR_SPACE_LOCATION_POSITION_TRACKED_BIT |
                                                        XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT
                                                  : 0;
    }
    return XR_SUCCESS;
}

// ---- dispatch ----

XRAPI_ATTR XrResult XRAPI_CALL GetInstanceProcAddr(XrInstance, const char* name,
                                                   PFN_xrVoidFunction* function);

// The table is built on the first call and shared afterwards. An entry point that is not listed
// cannot be reached by the loader, so a new function has to be added here as well.
const std::map<std::string, PFN_xrVoidFunction>& Functions() {
// The first argument becomes the lookup text, so it must be spelled exactly as the OpenXR
// function. The cast drops the signature, so the compiler does not notice an implementation whose
// parameters do not match.
#define TAVREL_XR_FN(name, implementation)                                                                   \
    { #name, reinterpret_cast < PFN_xrVoidFunction>(&implementation) }
    static const std::map<std::string, PFN_xrVoidFunction> functions = {
        TAVREL_XR_FN(xrGetInstanceProcAddr, GetInstanceProcAddr),
        TAVREL_XR_FN(xrEnumerateInstanceExtensionProperties, EnumerateInstanceExtensionProperties),
        TAVREL_XR_FN(xrEnumerateApiLayerProperties, EnumerateApiLayerProperties),
        TAVREL_XR_FN(xrCreateInstance, CreateInstance),
        TAVREL_XR_FN(xrDestroyInstance, DestroyInstance),
        TAVREL_XR_FN(xrGetInstanceProperties, GetInstanceProperties),
        TAVREL_XR_FN(xrPollEvent, PollEvent),
        TAVREL_XR_FN(xrResultToString, ResultToString),
        TAVREL_XR_FN(xrStructureTypeToString, StructureTypeToString),
        TAVREL_XR_FN(xrStringToPath, StringToPath),
        TAVREL_XR_FN(xrPathToString, PathToString),
        TAVREL_XR_FN(xrGetSystem, GetSystem),
        TAVREL_XR_FN(xrGetSystemProperties, GetSystemProperties),
        TAVREL_XR_FN(xrEnumerateViewConfigurations, EnumerateViewConfigurations),
        TAVREL_XR_FN(xrGetViewConfigurationProperties, GetViewConfigurationProperties),
        TAVREL_XR_FN(xrEnumerateViewConfigurationViews, EnumerateViewConfigurationViews),
        TAVREL_XR_FN(xrEnumerateEnvironmentBlendModes, EnumerateEnvironmentBlendModes),
        TAVREL_XR_FN(xrGetOpenGLGraphicsRequirementsKHR, GetOpenGLGraphicsRequirements),
        TAVREL_XR_FN(xrCreateSession, CreateSession),
        TAVREL_XR_FN(xrDestroySession, DestroySession),
        TAVREL_XR_FN(xrBeginSession, BeginSession),
        TAVREL_XR_FN(xrEndSession, EndSession),
        TAVREL_XR_FN(xrRequestExitSession, RequestExitSession),
        TAVREL_XR_FN(xrEnumerateReferenceSpaces, EnumerateReferenceSpaces),
        TAVREL_XR_FN(xrCreateReferenceSpace, CreateReferenceSpace),
        TAVREL_XR_FN(xrGetReferenceSpaceBoundsRect, GetReferenceSpaceBoundsRect),
        TAVREL_XR_FN(xrDestroySpace, DestroySpace),
        TAVREL_XR_FN(xrLocateSpace, LocateSpace),
        TAVREL_XR_FN(xrEnumerateSwapchainFormats, EnumerateSwapchainFormats),
        TAVREL_XR_FN(xrCreateSwapchain, CreateSwapchain),
        TAVREL_XR_FN(xrDestroySwapchain, DestroySwapchain),
        TAVREL_XR_FN(xrEnumerateSwapchainImages, EnumerateSwapchainImages),
        TAVREL_XR_FN(xrAcquireSwapchainImage, AcquireSwapchainImage),
        TAVREL_XR_FN(xrWaitSwapchainImage, WaitSwapchainImage),
        TAVREL_XR_FN(xrReleaseSwapchainImage, ReleaseSwapchainImage),
        TAVREL_XR_FN(xrWaitFrame, WaitFrame),
        TAVREL_XR_FN(xrBeginFrame, BeginFrame),
        TAVREL_XR_FN(xrEndFrame, EndFrame),
        TAVREL_XR_FN(xrLocateViews, LocateViews),
        TAVREL_XR_FN(xrCreateActionSet, CreateActionSet),
        TAVREL_XR_FN(xrDestroyActionSet, DestroyActionSet),
        TAVREL_XR_FN(xrCreateAction, CreateAction),
        TAVREL_XR_FN(xrDestroyAction, DestroyAction),
        TAVREL_XR_FN(xrSuggestInteractionProfileBindings, SuggestBindings),
        TAVREL_XR_FN(xrAttachSessionActionSets, AttachActionSets),
        TAVREL_XR_FN(xrSyncActions, SyncActions),
        TAVREL_XR_FN(xrGetActionStatePose, GetActionStatePose),
        TAVREL_XR_FN(xrGetActionStateBoolean, GetActionStateBoolean),
        TAVREL_XR_FN(xrGetActionStateFloat, GetActionStateFloat),
        TAVREL_XR_FN(xrCreateActionSpace, CreateActionSpace),
        TAVREL_XR_FN(xrGetCurrentInteractionProfile, GetCurrentInteractionProfile),
        TAVREL_XR_FN(xrCreateHandTrackerEXT, CreateHandTracker),
        TAVREL_XR_FN(xrDestroyHandTrackerEXT, DestroyHandTracker),
        TAVREL_XR_FN(xrLocateHandJointsEXT, LocateHandJoints),
    };
#undef TAVREL_XR_FN
    return functions;
}

// Works without an instance, because the loader needs xrCreateInstance and the enumeration
// functions before there is one. An unknown name gives a null pointer along with the error.
XRAPI_ATTR XrResult XRAPI_CALL GetInstanceProcAddr(XrInstance, const char* name,
                                                   PFN_xrVoidFunction* function) {
    const auto& functions = Functions();
    auto found = functions.find(name);
    *function = found == functions.end() ? nullptr : found->second;
    return *function ? XR_SUCCESS : XR_ERROR_FUNCTION_UNSUPPORTED;
}

} // namespace
} // namespace xrtest

// The one symbol the loader looks up by name in this library. That takes C linkage for an
// unmangled name and default visibility even if the rest is built hidden.
extern "C" __attribute__((visibility("default"))) XRAPI_ATTR XrResult XRAPI_CALL
xrNegotiateLoaderRuntimeInterface(const XrNegotiateLoaderInfo* loaderInfo,
                                  XrNegotiateRuntimeRequest* runtimeRequest) {
    // Type, version and size must all match, so that neither side reads the other's structures
    // with a different layout.
    if (!loaderInfo || !runtimeRequest || loaderInfo->structType != XR_LOADER_INTERFACE_STRUCT_LOADER_INFO ||
        loaderInfo->structVersion != XR_LOADER_INFO_STRUCT_VERSION ||
        loaderInfo->structSize != sizeof(XrNegotiateLoaderInfo) ||
        runtimeRequest->structType != XR_LOADER_INTERFACE_STRUCT_RUNTIME_REQUEST ||
        runtimeRequest->structVersion != XR_RUNTIME_INFO_STRUCT_VERSION ||
        runtimeRequest->structSize != sizeof(XrNegotiateRuntimeRequest))
        return XR_ERROR_INITIALIZATION_FAILED;
    // The loader gives a range of interface versions, and the one implemented here has to lie
    // within it, both ends included.
    if (loaderInfo->minInterfaceVersion > XR_CURRENT_LOADER_RUNTIME_VERSION ||
        loaderInfo->maxInterfaceVersion < XR_CURRENT_LOADER_RUNTIME_VERSION)
        return XR_ERROR_INITIALIZATION_FAILED;
    runtimeRequest->runtimeInterfaceVersion = XR_CURRENT_LOADER_RUNTIME_VERSION;
    runtimeRequest->runtimeApiVersion = XR_CURRENT_API_VERSION;
    // The loader gets every other function through this pointer, by name.
    runtimeRequest->getInstanceProcAddr = &xrtest::GetInstanceProcAddr;
    return XR_SUCCESS;
}
