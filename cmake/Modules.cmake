# The layers of the runtime and the application: one library per folder of src/, and the modules
# each one builds on. A module may include and call what it lists and, through them, what those list;
# nothing else. Each module is a static library linked with the modules it builds on, so a program
# links the module it runs (tavrel-vr: app); the IncludeLayers test fails on any include that crosses
# this table. A module's types are listed in its Module.cpp, whose entry registers the modules it
# builds on first (the RegistrationLists test checks both). Above each line, what the module holds.
#
# Adding a folder under src/ means adding its line here: a folder missing from the table stops the
# configure with its name. A line for a folder that does not exist (yet) is allowed.
#
#             module                builds on
#   vectors, quaternions, matrices and bounds
tavrel_module(platform/math)
#   keys and axes as the frame sees them; desktop events
tavrel_module(platform/input)
#   objects, components, scenes, the frame loop, routines, tasks, the log and the error guard
tavrel_module(platform/core         platform/math platform/input)
#   the registry of types, fields and operations; values read from and written to JSON
tavrel_module(platform/reflect      platform/core)
#   the launch configuration a launcher passes
tavrel_module(platform/intent       platform/core)
#   the HTTP client and UDP sockets
tavrel_module(platform/net          platform/core)
#   textures, sprites, audio clips and the files they come from
tavrel_module(platform/assets       platform/reflect)
#   scene and prefab files: loading, references, instantiation, the schema
tavrel_module(platform/scene        platform/assets)
#   colliders, rigid bodies and trigger contacts on Bullet
tavrel_module(platform/physics      platform/reflect)
#   audio sources on OpenAL
tavrel_module(platform/audio        platform/assets)
#   video clips and their player
tavrel_module(platform/video        platform/assets)
#   cameras, meshes, lights and the OpenGL renderer, headless or windowed
tavrel_module(platform/render       platform/assets)
#   animation clips, animators, clip players and tweens
tavrel_module(platform/anim         platform/render)
#   the headset through OpenXR: session, eyes, hands
tavrel_module(platform/xr           platform/render)
#   world-space UI: canvases, images, text, poke buttons, fingertips, lists
tavrel_module(platform/canvas       platform/render platform/physics platform/scene)
#   the beds: movements, sequences, the bed chooser and the game controller
tavrel_module(showroom              platform/canvas platform/video)
#   clip-driven beds and their sequences
tavrel_module(sequence              showroom platform/anim)
#   the tablet, the hand menu and the panel kit
tavrel_module(ui                    showroom platform/audio platform/anim)
#   training sessions: steps, progress, reports to the server, fades and scene switches
tavrel_module(session               platform/canvas platform/anim platform/audio platform/net platform/intent)
#   hands and body: grabbing, teleports, gaze, contact checks, recentring
tavrel_module(interaction           session showroom)
#   frames and the session state streamed to the receiver
tavrel_module(streaming             platform/render platform/net interaction)
#   the tavrel-vr command: run, shot, validate, components, schema, refs; the desktop simulator
tavrel_module(app                   platform/scene platform/xr showroom sequence ui session interaction streaming)
