# The layers of the runtime and the application: one library per folder of src/, and the modules
# each one builds on. A module may include and call what it lists and, through them, what those list;
# nothing else. The build links every program with exactly the modules its sources reach, and the
# IncludeLayers test fails on any include that crosses this table.
#
# Adding a folder under src/ means adding its line here: a folder missing from the table stops the
# configure with its name. A line for a folder that does not exist (yet) is allowed.
#
#             module                builds on
tavrel_module(platform/math)
tavrel_module(platform/input)
tavrel_module(platform/core         platform/math platform/input)
tavrel_module(platform/reflect      platform/core)
tavrel_module(platform/intent       platform/core)
tavrel_module(platform/net          platform/core)
tavrel_module(platform/assets       platform/reflect)
tavrel_module(platform/scene        platform/assets)
tavrel_module(platform/physics      platform/reflect)
tavrel_module(platform/audio        platform/assets)
tavrel_module(platform/video        platform/assets)
tavrel_module(platform/render       platform/assets)
tavrel_module(platform/anim         platform/render)
tavrel_module(platform/xr           platform/render)
tavrel_module(platform/canvas       platform/render platform/physics platform/scene)
tavrel_module(showroom              platform/canvas platform/video)
tavrel_module(sequence              showroom platform/anim)
tavrel_module(ui                    showroom platform/audio platform/anim)
tavrel_module(session               platform/canvas platform/anim platform/audio platform/net platform/intent)
tavrel_module(interaction           session showroom)
tavrel_module(streaming             platform/render platform/net interaction)
tavrel_module(app                   platform/scene platform/xr showroom sequence ui session interaction streaming)
