#!/usr/bin/env python3
"""Writes the comparison's scenes into OUT: grid-N.json for this runtime and a Godot 3 project
(OUT/godot) that builds the same grid, or the idle nodes, from its environment (BOXES or IDLE, and
FRAMES), and prints one COMPARE line when it has timed them.

The runtime looks along +Z with +X to the right; Godot looks along -Z. The Godot grid is the runtime's
mirrored in Z, so both cameras see the same boxes."""
import json
import math
import os
import sys

EYE = (-3.0, 1.7, -3.0)
PITCH, YAW = 10.0, 45.0  # degrees: looking down and into the grid
FAR = 60.0


def runtime_grid(count):
    side = math.ceil(math.sqrt(count))
    objects = [{"name": "Eye", "tag": "MainCamera",
                "transform": {"position": list(EYE), "rotation": [PITCH, YAW, 0]},
                "components": [{"type": "Camera", "fields": {"far": FAR}}]}]
    objects += [{"name": f"Box{i}", "transform": {"position": [2.0 * (i % side), 0.5, 2.0 * (i // side)]},
                 "components": [{"type": "Renderer", "fields": {"mesh": "box", "color": [0.8, 0.5, 0.3, 1]}}]}
                for i in range(count)]
    return {"format": "tavrel-scene/1", "name": f"Grid{count}", "objects": objects}


PROJECT = """config_version=4
[application]
run/main_scene="res://main.tscn"
[display]
window/size/width=1280
window/size/height=720
window/vsync/use_vsync=false
"""

MAIN_SCENE = """[gd_scene load_steps=2 format=2]
[ext_resource path="res://main.gd" type="Script" id=1]
[node name="Main" type="Spatial"]
script = ExtResource( 1 )
"""

# Frames are timed from the end of a warm-up; idle calls between the two probes, which run first and
# last among the nodes processed in tree order.
MAIN_SCRIPT = """extends Spatial
const WARMUP = 20
var wanted = 200
var frame = 0
var started = 0
var probe_begin = 0
var idle_total = 0
var idle_count = 0

func _ready():
    wanted = int(OS.get_environment("FRAMES"))
    if OS.has_environment("IDLE"):
        idle_count = int(OS.get_environment("IDLE"))
        add_child(probe("probe_begin"))
        var idle = load("res://idle.gd")
        for i in range(idle_count):
            var node = Node.new()
            node.set_script(idle)
            add_child(node)
        add_child(probe("probe_end"))
        return
    var count = int(OS.get_environment("BOXES"))
    var side = int(ceil(sqrt(count)))
    var mesh = CubeMesh.new()
    mesh.size = Vector3(1, 1, 1)
    var material = SpatialMaterial.new()
    material.albedo_color = Color(0.8, 0.5, 0.3)
    mesh.material = material
    for i in range(count):
        var box = MeshInstance.new()
        box.mesh = mesh
        box.translation = Vector3(2.0 * (i %% side), 0.5, -2.0 * (i / side))
        add_child(box)
    var light = DirectionalLight.new()
    light.rotation_degrees = Vector3(-50, 30, 0)
    add_child(light)
    var camera = Camera.new()
    camera.fov = 60
    camera.near = 0.05
    camera.far = %(far)s
    add_child(camera)
    var eye = Vector3(%(x)s, %(y)s, %(z)s)
    var pitch = deg2rad(%(pitch)s)
    var yaw = deg2rad(%(yaw)s)
    var forward = Vector3(sin(yaw) * cos(pitch), -sin(pitch), -cos(yaw) * cos(pitch))
    camera.look_at_from_position(eye, eye + forward, Vector3.UP)
    camera.current = true

func probe(name):
    var node = Node.new()
    node.set_script(load("res://" + name + ".gd"))
    return node

func _process(_delta):
    frame += 1
    if idle_count > 0:
        return
    if frame == WARMUP:
        started = OS.get_ticks_usec()
    elif frame == WARMUP + wanted:
        print("COMPARE ms_per_frame=%%.2f" %% ((OS.get_ticks_usec() - started) / 1000.0 / wanted))
        get_tree().quit()

func probe_done(now):
    if frame <= WARMUP:
        return
    idle_total += now - probe_begin
    if frame == WARMUP + wanted:
        print("COMPARE ns_per_call=%%.2f" %% (idle_total * 1000.0 / wanted / idle_count))
        get_tree().quit()
"""

SCRIPTS = {
    "idle.gd": "extends Node\nfunc _process(_delta):\n    pass\n",
    "probe_begin.gd": "extends Node\nfunc _process(_delta):\n    get_parent().probe_begin = OS.get_ticks_usec()\n",
    "probe_end.gd": "extends Node\nfunc _process(_delta):\n    get_parent().probe_done(OS.get_ticks_usec())\n",
}


def main():
    out = sys.argv[1]
    for count in map(int, sys.argv[2:]):
        with open(os.path.join(out, f"grid-{count}.json"), "w") as file:
            json.dump(runtime_grid(count), file)
    godot = os.path.join(out, "godot")
    os.makedirs(godot, exist_ok=True)
    files = {"project.godot": PROJECT, "main.tscn": MAIN_SCENE,
             "main.gd": MAIN_SCRIPT % {"far": FAR, "x": EYE[0], "y": EYE[1], "z": -EYE[2], "pitch": PITCH, "yaw": YAW},
             **SCRIPTS}
    for name, text in files.items():
        with open(os.path.join(godot, name), "w") as file:
            file.write(text)


if __name__ == "__main__":
    main()
