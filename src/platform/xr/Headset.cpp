/*
 * Runs one OpenXR session from start to finish. Open probes for a runtime, then Create builds the
 * instance, session, spaces, swapchains and hand trackers, each from handles made before it, and
 * CreateActions attaches controller input. The caller then repeats PollEvents, which moves
 * running_ and over_ with the session's state, and, while running, BeginFrame, the eye drawing and
 * EndFrame. BeginFrame stores each eye's pose and field of view in layerViews_, which EndFrame
 * hands back to the runtime. Poses given to the caller pass through FromXr; those returned to the
 * runtime stay in OpenXR's axes.
 */
#include "platform/xr/Headset.h"

#include "platform/xr/GlBinding.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tavrel::xr {

namespace {

// View enumeration, xrBeginSession and xrLocateViews must all name the same configuration, hence
// one constant.
constexpr XrViewConfigurationType kStereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
// GL internal formats, in order of preference: sRGB so a compositor shows the renderer's colours
// as a screen would.
constexpr std::int64_t kSrgb8Alpha8 = 0x8C43, kRgba8 = 0x8058;
// Declared with the EGL binding, which only GlBinding.cpp sees.
constexpr const char* kEglExtension = "XR_MNDX_egl_enable";

// OpenXR is right-handed with -Z forward; the runtime's +Z is forward. Mirroring Z keeps +X right
// and +Y up.
Pose FromXr(const XrPosef& pose) {
    // Mirroring Z reverses the sense of turns about X and Y but not about Z, so x and y of the
    // quaternion change sign and z stays. A point one metre ahead goes from z = -1 to z = +1. A
    // quarter turn to the left, (w 0.707, y 0.707), becomes y = -0.707, which swings the new
    // forward +Z to -X: still left.
    return {{pose.position.x, pose.position.y, -pose.position.z},
            Quaternion(pose.orientation.w, -pose.orientation.x, -pose.orientation.y, pose.orientation.z)};
}

bool HasExtension(const std::vector<XrExtensionProperties>& extensions, const char* name) {
    return std::any_of(extensions.begin(), extensions.end(), [name](const XrExtensionProperties& e) {
        return std::strcmp(e.extensionName, name) == 0;
    });
}

void CopyName(char* to, std::size_t size, const std::string& name) {
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
    // Longer names are cut to size - 1 bytes.
    std::strncpy(to, name.c_str(), size - 1);
    to[size - 1] = '\0';
}

std::string VersionText(XrVersion version) {
    return std::to_string(XR_VERSION_MAJOR(version)) + "." + std::to_string(XR_VERSION_MINOR(version)) + "." +
           std::to_string(XR_VERSION_PATCH(version));
}

} // namespace

std::unique_ptr<Headset> Headset::Open(const Settings& settings, std::string& error, bool& noRuntime) {
    noRuntime = false;
    std::uint32_t count = 0;
    // Asking for the extension count needs no instance, which makes it a cheap way to learn
    // whether a runtime exists. Only this one result sets noRuntime; other failures are reported
    // through `error` alone.
    const XrResult probe = xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr);
    if (probe == XR_ERROR_RUNTIME_UNAVAILABLE) {
        noRuntime = true;
        error = "no OpenXR runtime";
        return nullptr;
    }
    // make_unique cannot reach the private constructor. If Create throws halfway, returning
    // nullptr destroys this object, and the destructor releases just the handles that were already
    // made.
    std::unique_ptr<Headset> headset(new Headset());
    try {
        Check(probe, "xrEnumerateInstanceExtensionProperties");
        headset->Create(settings);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    return headset;
}

void Headset::Create(const Settings& settings) {
    std::uint32_t count = 0;
    Check(xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr),
          "xrEnumerateInstanceExtensionProperties");
    // OpenXR's two-call pattern, used for each list below: capacity 0 returns the count, the
    // second call fills the array. Elements of structure type need their type tag set beforehand,
    // or the runtime rejects them.
    std::vector<XrExtensionProperties> offered(count, {XR_TYPE_EXTENSION_PROPERTIES});
    Check(xrEnumerateInstanceExtensionProperties(nullptr, count, &count, offered.data()),
          "xrEnumerateInstanceExtensionProperties");
    std::vector<const char*> enabled{XR_KHR_OPENGL_ENABLE_EXTENSION_NAME};
    if (!HasExtension(offered, XR_KHR_OPENGL_ENABLE_EXTENSION_NAME))
        throw std::runtime_error("the OpenXR runtime cannot take OpenGL images (no XR_KHR_opengl_enable)");
    if (settings.graphics == Graphics::HeadlessEgl) {
        if (!HasExtension(offered, kEglExtension))
            throw std::runtime_error("the OpenXR runtime cannot share a headless EGL context (no "
                                     "XR_MNDX_egl_enable): run it with --window under an X server");
        enabled.push_back(kEglExtension);
    }
    // Hand tracking is optional, unlike the graphics extensions above: without it the headset
    // still opens and only controllers are read.
    const bool offersHands = HasExtension(offered, XR_EXT_HAND_TRACKING_EXTENSION_NAME);
    if (offersHands) enabled.push_back(XR_EXT_HAND_TRACKING_EXTENSION_NAME);

    XrInstanceCreateInfo create{XR_TYPE_INSTANCE_CREATE_INFO};
    CopyName(create.applicationInfo.applicationName, XR_MAX_APPLICATION_NAME_SIZE, settings.applicationName);
    CopyName(create.applicationInfo.engineName, XR_MAX_ENGINE_NAME_SIZE, "Tavrel VR runtime");
    create.applicationInfo.applicationVersion = 1;
    create.applicationInfo.engineVersion = 1;
    create.applicationInfo.apiVersion = XR_MAKE_VERSION(1, 0, 0);
    create.enabledExtensionCount = static_cast<std::uint32_t>(enabled.size());
    create.enabledExtensionNames = enabled.data();
    Check(xrCreateInstance(&create, &instance_), "xrCreateInstance");

    XrInstanceProperties instanceProperties{XR_TYPE_INSTANCE_PROPERTIES};
    Check(xrGetInstanceProperties(instance_, &instanceProperties), "xrGetInstanceProperties");
    runtimeName_ = instanceProperties.runtimeName;
    runtimeVersion_ = VersionText(instanceProperties.runtimeVersion);

    XrSystemGetInfo systemInfo{XR_TYPE_SYSTEM_GET_INFO};
    systemInfo.formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY;
    Check(xrGetSystem(instance_, &systemInfo, &system_), "xrGetSystem");
    XrSystemProperties systemProperties{XR_TYPE_SYSTEM_PROPERTIES};
    XrSystemHandTrackingPropertiesEXT handProperties{XR_TYPE_SYSTEM_HAND_TRACKING_PROPERTIES_EXT};
    // Chained only when the extension is enabled, since the structure belongs to it. Otherwise
    // supportsHandTracking keeps its zero value and no trackers are created.
    if (offersHands) systemProperties.next = &handProperties;
    Check(xrGetSystemProperties(instance_, system_, &systemProperties), "xrGetSystemProperties");
    systemName_ = systemProperties.systemName;

    std::uint32_t viewCount = 0;
    Check(xrEnumerateViewConfigurationViews(instance_, system_, kStereo, 0, &viewCount, nullptr),
          "xrEnumerateViewConfigurationViews");
    // The arrays of eyes, swapchains and layer views have a fixed size of two, so another count
    // cannot be served. The check also makes the literal capacity of 2 in the next call correct.
    if (viewCount != 2) throw std::runtime_error("the headset does not show two views");
    std::array<XrViewConfigurationView, 2> configViews{};
    configViews.fill({XR_TYPE_VIEW_CONFIGURATION_VIEW});
    Check(xrEnumerateViewConfigurationViews(instance_, system_, kStereo, 2, &viewCount, configViews.data()),
          "xrEnumerateViewConfigurationViews");

    // Extension functions are fetched through the instance. This call is also compulsory: OpenXR
    // refuses to create an OpenGL session before the graphics requirements have been queried.
    auto requirementsOf =
        Lookup<PFN_xrGetOpenGLGraphicsRequirementsKHR>(instance_, "xrGetOpenGLGraphicsRequirementsKHR");
    XrGraphicsRequirementsOpenGLKHR requirements{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR};
    Check(requirementsOf(instance_, system_, &requirements), "xrGetOpenGLGraphicsRequirementsKHR");
    const XrVersion ours = XR_MAKE_VERSION(3, 3, 0);
    // XrVersion packs major above minor above patch, so plain integer comparison orders versions:
    // 4.0.0 is greater than 3.3.0, which is greater than 3.2.9.
    if (requirements.minApiVersionSupported > ours)
        throw std::runtime_error("the OpenXR runtime needs OpenGL " +
                                 VersionText(requirements.minApiVersionSupported) + ", newer than 3.3");

    // Captures the GL context current on this thread, so that context must be current before Open
    // is called. The binding has to live until xrCreateSession returns, because sessionInfo.next
    // points into it.
    const GlBinding binding(settings.graphics == Graphics::HeadlessEgl);
    XrSessionCreateInfo sessionInfo{XR_TYPE_SESSION_CREATE_INFO};
    sessionInfo.next = binding.chain();
    sessionInfo.systemId = system_;
    Check(xrCreateSession(instance_, &sessionInfo, &session_), "xrCreateSession");

    std::uint32_t spaceCount = 0;
    Check(xrEnumerateReferenceSpaces(session_, 0, &spaceCount, nullptr), "xrEnumerateReferenceSpaces");
    std::vector<XrReferenceSpaceType> spaces(spaceCount);
    Check(xrEnumerateReferenceSpaces(session_, spaceCount, &spaceCount, spaces.data()),
          "xrEnumerateReferenceSpaces");
    stage_ = std::find(spaces.begin(), spaces.end(), XR_REFERENCE_SPACE_TYPE_STAGE) != spaces.end();
    XrReferenceSpaceCreateInfo spaceInfo{XR_TYPE_REFERENCE_SPACE_CREATE_INFO};
    // The structure starts zeroed, and a quaternion of all zeros is not a valid rotation. Setting
    // w to 1 gives the identity, so the space coincides with the runtime's own.
    spaceInfo.poseInReferenceSpace.orientation.w = 1;
    spaceInfo.referenceSpaceType = stage_ ? XR_REFERENCE_SPACE_TYPE_STAGE : XR_REFERENCE_SPACE_TYPE_LOCAL;
    Check(xrCreateReferenceSpace(session_, &spaceInfo, &appSpace_), "xrCreateReferenceSpace");
    spaceInfo.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_VIEW;
    Check(xrCreateReferenceSpace(session_, &spaceInfo, &viewSpace_), "xrCreateReferenceSpace");

    std::uint32_t formatCount = 0;
    Check(xrEnumerateSwapchainFormats(session_, 0, &formatCount, nullptr), "xrEnumerateSwapchainFormats");
    std::vector<std::int64_t> formats(formatCount);
    Check(xrEnumerateSwapchainFormats(session_, formatCount, &formatCount, formats.data()),
          "xrEnumerateSwapchainFormats");
    std::int64_t format = 0;
    // The order of `wanted` decides, not the runtime's order: once a format is found, !format
    // blocks later ones. A runtime listing kRgba8 before kSrgb8Alpha8 still gets kSrgb8Alpha8.
    for (std::int64_t wanted : {kSrgb8Alpha8, kRgba8})
        if (!format && std::find(formats.begin(), formats.end(), wanted) != formats.end()) format = wanted;
    if (!format) throw std::runtime_error("the OpenXR runtime offers no 8-bit RGBA swapchain");
    for (std::size_t eye = 0; eye < 2; ++eye) {
        swapchains_[eye] = std::make_unique<EyeSwapchain>(
            session_, format, static_cast<int>(configViews[eye].recommendedImageRectWidth),
            static_cast<int>(configViews[eye].recommendedImageRectHeight));
        views_[eye] = {XR_TYPE_VIEW};
        // The swapchain and image area are set once here and hold for the whole session;
        // BeginFrame renews only pose and fov in these entries.
        layerViews_[eye] = {XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW};
        layerViews_[eye].subImage.swapchain = swapchains_[eye]->handle();
        layerViews_[eye].subImage.imageRect.extent = {swapchains_[eye]->width(), swapchains_[eye]->height()};
    }

    // The extension tells what the runtime can do, supportsHandTracking what this system can do;
    // both are needed. destroyHandTracker_ is looked up before any tracker is created, so the
    // destructor can rely on it whenever a tracker exists.
    if (offersHands && handProperties.supportsHandTracking) {
        auto createTracker = Lookup<PFN_xrCreateHandTrackerEXT>(instance_, "xrCreateHandTrackerEXT");
        destroyHandTracker_ = Lookup<PFN_xrDestroyHandTrackerEXT>(instance_, "xrDestroyHandTrackerEXT");
        locateHandJoints_ = Lookup<PFN_xrLocateHandJointsEXT>(instance_, "xrLocateHandJointsEXT");
        for (std::size_t hand = 0; hand < 2; ++hand) {
            XrHandTrackerCreateInfoEXT trackerInfo{XR_TYPE_HAND_TRACKER_CREATE_INFO_EXT};
            trackerInfo.hand = hand == 0 ? XR_HAND_LEFT_EXT : XR_HAND_RIGHT_EXT;
            trackerInfo.handJointSet = XR_HAND_JOINT_SET_DEFAULT_EXT;
            // A runtime may offer the extension on a system without hands: controllers then.
            if (XR_FAILED(createTracker(session_, &trackerInfo, &handTrackers_[hand]))) {
                handTrackers_[hand] = XR_NULL_HANDLE;
                break;
            }
        }
        // Trackers come as a pair or not at all. If the right hand fails after the left succeeded,
        // the left is destroyed too, so handTracking(), which looks only at entry 0, answers for
        // both.
        if (handTrackers_[1] == XR_NULL_HANDLE && handTrackers_[0] != XR_NULL_HANDLE) {
            destroyHandTracker_(handTrackers_[0]);
            handTrackers_[0] = XR_NULL_HANDLE;
        }
    }
    CreateActions();
}

void Headset::CreateActions() {
    XrActionSetCreateInfo setInfo{XR_TYPE_ACTION_SET_CREATE_INFO};
    CopyName(setInfo.actionSetName, XR_MAX_ACTION_SET_NAME_SIZE, "hands");
    CopyName(setInfo.localizedActionSetName, XR_MAX_LOCALIZED_ACTION_SET_NAME_SIZE, "Hands");
    Check(xrCreateActionSet(instance_, &setInfo, &actionSet_), "xrCreateActionSet");
    Check(xrStringToPath(instance_, "/user/hand/left", &handPaths_[0]), "xrStringToPath");
    Check(xrStringToPath(instance_, "/user/hand/right", &handPaths_[1]), "xrStringToPath");
    auto makeAction = [&](const char* name, const char* label, XrActionType type, XrAction& action) {
        XrActionCreateInfo info{XR_TYPE_ACTION_CREATE_INFO};
        CopyName(info.actionName, XR_MAX_ACTION_NAME_SIZE, name);
        CopyName(info.localizedActionName, XR_MAX_LOCALIZED_ACTION_NAME_SIZE, label);
        info.actionType = type;
        // Declaring both hands as subaction paths lets one action be read for each hand
        // separately; ReadControllers picks the hand through get.subactionPath.
        info.countSubactionPaths = 2;
        info.subactionPaths = handPaths_.data();
        Check(xrCreateAction(actionSet_, &info, &action), "xrCreateAction");
    };
    makeAction("grip", "Hand pose", XR_ACTION_TYPE_POSE_INPUT, gripAction_);
    makeAction("aim", "Pointing pose", XR_ACTION_TYPE_POSE_INPUT, aimAction_);
    makeAction("select", "Pinch", XR_ACTION_TYPE_BOOLEAN_INPUT, selectAction_);

    std::vector<XrActionSuggestedBinding> bindings;
    const char* sides[] = {"left", "right"};
    for (const char* side : sides) {
        const std::pair<XrAction, const char*> inputs[] = {
            {gripAction_, "grip/pose"}, {aimAction_, "aim/pose"}, {selectAction_, "select/click"}};
        for (auto [action, input] : inputs) {
            XrPath path = XR_NULL_PATH;
            // Builds paths such as "/user/hand/left/input/grip/pose". Two sides with three inputs
            // each give six bindings.
            Check(xrStringToPath(instance_, (std::string("/user/hand/") + side + "/input/" + input).c_str(),
                                 &path),
                  "xrStringToPath");
            bindings.push_back({action, path});
        }
    }
    XrInteractionProfileSuggestedBinding suggested{XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING};
    Check(xrStringToPath(instance_, "/interaction_profiles/khr/simple_controller",
                         &suggested.interactionProfile),
          "xrStringToPath");
    suggested.countSuggestedBindings = static_cast<std::uint32_t>(bindings.size());
    suggested.suggestedBindings = bindings.data();
    // Must precede the attach below: once an action set is attached to a session, OpenXR accepts
    // no more binding suggestions or new actions for it.
    Check(xrSuggestInteractionProfileBindings(instance_, &suggested), "xrSuggestInteractionProfileBindings");

    XrSessionActionSetsAttachInfo attach{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO};
    attach.countActionSets = 1;
    attach.actionSets = &actionSet_;
    Check(xrAttachSessionActionSets(session_, &attach), "xrAttachSessionActionSets");
    for (std::size_t hand = 0; hand < 2; ++hand) {
        // A pose action is located through a space of its own, one per hand and action. LocatePose
        // later resolves these against appSpace_ just as it does the head's view space.
        XrActionSpaceCreateInfo spaceInfo{XR_TYPE_ACTION_SPACE_CREATE_INFO};
        spaceInfo.subactionPath = handPaths_[hand];
        spaceInfo.poseInActionSpace.orientation.w = 1;
        spaceInfo.action = gripAction_;
        Check(xrCreateActionSpace(session_, &spaceInfo, &gripSpaces_[hand]), "xrCreateActionSpace");
        spaceInfo.action = aimAction_;
        Check(xrCreateActionSpace(session_, &spaceInfo, &aimSpaces_[hand]), "xrCreateActionSpace");
    }
}

// Releases children before parents: trackers, spaces and swapchains before the session, the
// session and action set before the instance. Each handle is tested because Create may have
// stopped at any step. Destroying the action set also disposes of its actions, so they are not
// released one by one.
Headset::~Headset() {
    for (XrHandTrackerEXT tracker : handTrackers_)
        if (tracker != XR_NULL_HANDLE) destroyHandTracker_(tracker);
    for (XrSpace space : gripSpaces_)
        if (space != XR_NULL_HANDLE) xrDestroySpace(space);
    for (XrSpace space : aimSpaces_)
        if (space != XR_NULL_HANDLE) xrDestroySpace(space);
    for (auto& swapchain : swapchains_)
        swapchain.reset();
    if (viewSpace_ != XR_NULL_HANDLE) xrDestroySpace(viewSpace_);
    if (appSpace_ != XR_NULL_HANDLE) xrDestroySpace(appSpace_);
    if (session_ != XR_NULL_HANDLE) {
        if (running_) xrEndSession(session_);
        xrDestroySession(session_);
    }
    if (actionSet_ != XR_NULL_HANDLE) xrDestroyActionSet(actionSet_);
    if (instance_ != XR_NULL_HANDLE) xrDestroyInstance(instance_);
}

void Headset::PollEvents(std::vector<SessionState>& entered) {
    if (instanceLost_) return;
    XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
    // An empty queue yields XR_EVENT_UNAVAILABLE, which is a success code too, so the loop
    // compares with XR_SUCCESS itself instead of using XR_SUCCEEDED.
    while (xrPollEvent(instance_, &event) == XR_SUCCESS) {
        if (event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED) {
            const auto& changed = reinterpret_cast<const XrEventDataSessionStateChanged&>(event);
            const auto state = static_cast<SessionState>(changed.state);
            // Recorded before HandleState acts on it, so the caller still sees the state entered
            // if beginning or ending the session throws. The cast relies on SessionState having
            // the numeric values of XrSessionState.
            state_ = state;
            entered.push_back(state);
            HandleState(state);
        } else if (event.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING) {
            // Stops at once, leaving later events unread, and the test at the top turns further
            // calls into no-ops.
            instanceLost_ = over_ = true;
            return;
        }
        // The runtime has overwritten the buffer with the event's own type; xrPollEvent requires
        // the generic tag again before the next call.
        event = {XR_TYPE_EVENT_DATA_BUFFER};
    }
}

void Headset::HandleState(SessionState state) {
    switch (state) {
    case SessionState::READY: {
        XrSessionBeginInfo begin{XR_TYPE_SESSION_BEGIN_INFO};
        begin.primaryViewConfigurationType = kStereo;
        Check(xrBeginSession(session_, &begin), "xrBeginSession");
        running_ = true;
        break;
    }
    case SessionState::STOPPING:
        // Cleared before the call, so that if ending the session fails and throws, the destructor
        // does not try to end it a second time.
        running_ = false;
        Check(xrEndSession(session_), "xrEndSession");
        break;
    case SessionState::EXITING:
    case SessionState::LOSS_PENDING:
        over_ = true;
        break;
    // The remaining states need no call in reply; they are visible through state() and `entered`.
    default:
        break;
    }
}

void Headset::RequestExit() {
    if (running_) xrRequestExitSession(session_);
}

// Locates `space` relative to appSpace_ at `time`. On false, `pose` is left untouched, and callers
// depend on this: they keep an earlier or default pose.
bool Headset::LocatePose(XrSpace space, std::int64_t time, Pose& pose) const {
    XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
    if (XR_FAILED(xrLocateSpace(space, appSpace_, time, &location))) return false;
    const XrSpaceLocationFlags valid =
        XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
    // The call can succeed without a usable pose, so both bits are required: a device that knows
    // its orientation but not its position counts as not located.
    if ((location.locationFlags & valid) != valid) return false;
    pose = FromXr(location.pose);
    return true;
}

void Headset::BeginFrame(HeadsetFrame& frame) {
    XrFrameWaitInfo waitInfo{XR_TYPE_FRAME_WAIT_INFO};
    XrFrameState state{XR_TYPE_FRAME_STATE};
    // Blocks until the runtime wants the next frame, which paces the caller's loop. The predicted
    // time it returns is used for the head, the eyes and finally xrEndFrame, so that all of them
    // describe the same moment.
    Check(xrWaitFrame(session_, &waitInfo, &state), "xrWaitFrame");
    XrFrameBeginInfo beginInfo{XR_TYPE_FRAME_BEGIN_INFO};
    Check(xrBeginFrame(session_, &beginInfo), "xrBeginFrame");
    frame.displayTime = state.predictedDisplayTime;
    frame.displayPeriod = state.predictedDisplayPeriod;
    frame.shouldRender = state.shouldRender == XR_TRUE;
    // The result is ignored on purpose of continuity: if the head cannot be located, frame.head
    // keeps the value the caller passed in.
    LocatePose(viewSpace_, frame.displayTime, frame.head);

    XrViewLocateInfo locate{XR_TYPE_VIEW_LOCATE_INFO};
    locate.viewConfigurationType = kStereo;
    locate.displayTime = frame.displayTime;
    locate.space = appSpace_;
    XrViewState viewState{XR_TYPE_VIEW_STATE};
    std::uint32_t count = 0;
    frame.viewsValid = false;
    // The frame has already begun, so EndFrame is still due after this early return. viewsValid is
    // false, and frame.eyes and layerViews_ keep their previous contents.
    if (XR_FAILED(xrLocateViews(session_, &locate, &viewState, 2, &count, views_.data())) || count != 2)
        return;
    const XrViewStateFlags valid = XR_VIEW_STATE_POSITION_VALID_BIT | XR_VIEW_STATE_ORIENTATION_VALID_BIT;
    frame.viewsValid = (viewState.viewStateFlags & valid) == valid;
    for (std::size_t eye = 0; eye < 2; ++eye) {
        frame.eyes[eye].pose = FromXr(views_[eye].pose);
        const XrFovf& fov = views_[eye].fov;
        frame.eyes[eye].fov = {fov.angleLeft, fov.angleRight, fov.angleUp, fov.angleDown};
        // Stored without FromXr, since the runtime expects its own axes back. It needs the exact
        // pose and angles the eye was drawn with to reproject the image correctly.
        layerViews_[eye].pose = views_[eye].pose;
        layerViews_[eye].fov = fov;
    }
}

void Headset::AcquireEye(int eye) {
    // at() throws std::out_of_range for an eye other than 0 or 1; a negative number turns into a
    // huge index and is caught as well.
    swapchains_.at(static_cast<std::size_t>(eye))->Acquire();
}

void Headset::ReleaseEye(int eye) {
    swapchains_.at(static_cast<std::size_t>(eye))->Release();
}

void Headset::EndFrame(const HeadsetFrame& frame, bool submitted) {
    XrCompositionLayerProjection layer{XR_TYPE_COMPOSITION_LAYER_PROJECTION};
    // Must be the space the views were located in, because the poses in layerViews_ are relative
    // to it.
    layer.space = appSpace_;
    layer.viewCount = 2;
    layer.views = layerViews_.data();
    const XrCompositionLayerBaseHeader* layers[] = {
        reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer)};
    XrFrameEndInfo endInfo{XR_TYPE_FRAME_END_INFO};
    endInfo.displayTime = frame.displayTime;
    endInfo.environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
    // With no layers the frame is still ended, as OpenXR expects for each one begun, but the
    // application shows nothing in it.
    endInfo.layerCount = submitted ? 1 : 0;
    endInfo.layers = submitted ? layers : nullptr;
    Check(xrEndFrame(session_, &endInfo), "xrEndFrame");
}

void Headset::ReadSubmittedRgb(int eye, std::span<std::uint8_t> rgb) {
    swapchains_.at(static_cast<std::size_t>(eye))->ReadLastRgb(rgb);
}

void Headset::BlitSubmitted(int eye, int width, int height) {
    swapchains_.at(static_cast<std::size_t>(eye))->BlitLast(width, height);
}

bool Headset::LocateHand(int hand, std::int64_t time, HandJoints& joints) {
    const XrHandTrackerEXT tracker = handTrackers_.at(static_cast<std::size_t>(hand));
    if (tracker == XR_NULL_HANDLE) return false;
    XrHandJointsLocateInfoEXT info{XR_TYPE_HAND_JOINTS_LOCATE_INFO_EXT};
    info.baseSpace = appSpace_;
    info.time = time;
    XrHandJointLocationsEXT locations{XR_TYPE_HAND_JOINT_LOCATIONS_EXT};
    locations.jointCount = static_cast<std::uint32_t>(kHandJointCount);
    // jointLocations_ is a buffer reused by each call, so results for one hand are overwritten by
    // the next; the loop below copies them out.
    locations.jointLocations = jointLocations_.data();
    if (XR_FAILED(locateHandJoints_(tracker, &info, &locations)) || !locations.isActive) return false;
    for (std::size_t i = 0; i < kHandJointCount; ++i) {
        const Pose pose = FromXr(jointLocations_[i].pose);
        // HandJoint numbers the joints as OpenXR does, so index i carries over without a mapping
        // table. The radius is a length and is unaffected by the mirrored axis.
        joints.joints[i] = {pose.position, pose.rotation, jointLocations_[i].radius};
    }
    return true;
}

void Headset::ReadControllers(std::int64_t time, std::array<ControllerState, 2>& controllers) {
    XrActiveActionSet active{actionSet_, XR_NULL_PATH};
    XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO};
    sync.countActiveActionSets = 1;
    sync.activeActionSets = &active;
    // One sync updates the input of both hands, and the state queries below read that snapshot.
    const XrResult synced = xrSyncActions(session_, &sync);
    for (std::size_t hand = 0; hand < 2; ++hand) {
        ControllerState& controller = controllers[hand];
        // Cleared first, so each early `continue` leaves an inactive controller with select
        // released instead of last frame's values.
        controller = {};
        if (synced != XR_SUCCESS) continue; // not focused: no input
        XrActionStateGetInfo get{XR_TYPE_ACTION_STATE_GET_INFO};
        get.subactionPath = handPaths_[hand];
        get.action = gripAction_;
        XrActionStatePose pose{XR_TYPE_ACTION_STATE_POSE};
        if (XR_FAILED(xrGetActionStatePose(session_, &get, &pose)) || !pose.isActive) continue;
        controller.active = LocatePose(gripSpaces_[hand], time, controller.grip);
        // When only the aim pose is missing, the controller points along its grip, so `aim` stays
        // at the hand.
        if (!LocatePose(aimSpaces_[hand], time, controller.aim)) controller.aim = controller.grip;
        get.action = selectAction_;
        XrActionStateBoolean select{XR_TYPE_ACTION_STATE_BOOLEAN};
        // currentState counts only while the action is active, so an unbound select reads as
        // released.
        if (XR_SUCCEEDED(xrGetActionStateBoolean(session_, &get, &select)))
            controller.select = select.isActive && select.currentState;
    }
}

} // namespace tavrel::xr
