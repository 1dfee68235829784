# The driver's cab seen from the seat: cab.glb, one model for every bus.
#
#   blender -b --factory-startup -P tools/models/cab.py -- assets/models
#
# The origin is the driver's eye (game axes: x right, y up, z forward); the
# game places it at the bus's cab eye and turns it with the bus (at any
# scale: seen from the eye, a smaller cab looks the same). The seat is
# on the left, so the dashboard runs `RIGHT` metres to the right of the eye
# and `LEFT` to the left. Names the game looks for (scenes/gameplay/cab.cpp):
# "SteeringWheel" (a turn about its own y axis turns the wheel) and
# "SpeedNeedle" (a turn about its own y axis sweeps the speedometer).
import math
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, cylinder, material, srgb  # noqa: E402

LEFT = 0.62      # m from the eye to the cab's left wall
RIGHT = 1.9      # m from the eye to the right wall
# The dashboard's top rises from the driver toward the windscreen; its far
# edge sits about 20 degrees under the eye's horizon, and the wheel's rim
# just above it, so both show over the game's own controls at the view's foot.
DASH_NEAR = (0.72, -0.46)  # (z ahead, y) of its edge by the driver
DASH_FAR = (1.12, -0.40)   # and by the windscreen
WHEEL_AT = (0.0, -0.43, 0.62)
WHEEL_R = 0.24
WHEEL_TILT = 40  # degrees of the wheel's face from level
SCREEN_Z = 1.12  # the windscreen's foot, ahead of the eye


def materials():
    return dict(
        dash=material("Dashboard", srgb(104, 108, 118)),
        top=material("DashTop", srgb(78, 80, 90)),
        pillar=material("Pillar", srgb(96, 98, 106)),
        wheel=material("WheelGrip", srgb(36, 36, 40)),
        hub=material("WheelHub", srgb(150, 152, 160)),
        face=material("GaugeFace", srgb(235, 235, 225), emissive=srgb(150, 150, 140)),
        needle=material("GaugeNeedle", srgb(240, 80, 30), emissive=srgb(240, 80, 30)),
        mark=material("GaugeMark", srgb(30, 30, 30)),
        lamp=material("DashLamp", srgb(60, 200, 90), emissive=srgb(60, 200, 90)),
    )


def turned(o, pitch=0.0, yaw=0.0):
    """Turns in game terms: pitch tips the top forward, yaw turns the nose
    right (about Blender's x and z: the axes map without a mirror)."""
    o.rotation_euler = (math.radians(pitch), 0.0, math.radians(yaw))
    return o


def dashboard(m, root):
    width = LEFT + RIGHT
    mid = (RIGHT - LEFT) / 2
    (zn, yn), (zf, yf) = DASH_NEAR, DASH_FAR
    run = math.hypot(zf - zn, yf - yn)
    top = box("DashTopPanel", (width, 0.04, run), (mid, (yn + yf) / 2 - 0.02, (zn + zf) / 2), m["top"], root, bevel=0.015)
    turned(top, pitch=-math.degrees(math.atan2(yf - yn, zf - zn)))
    box("DashBody", (width, 0.7, zf - zn + 0.1), (mid, yn - 0.37, (zn + zf) / 2 + 0.05), m["dash"], root, bevel=0.04)
    # The cowl over the column, seen through the top of the wheel.
    cowl = box("Cowl", (0.5, 0.09, 0.3), (0.0, yn + 0.03, zn + 0.12), m["dash"], root, bevel=0.04)
    turned(cowl, pitch=-8)
    # A row of lamps and switches to the left of the wheel.
    box("DashLampRow", (0.22, 0.015, 0.03), (-0.38, yn + 0.025, zn + 0.1), m["lamp"], root)
    for i in range(4):
        box("Switch%d" % i, (0.045, 0.03, 0.045), (0.3 + i * 0.08, yn + 0.03, zn + 0.08), m["mark"], root)


def speedometer(m, root):
    """A round dial on a pod atop the dashboard, right of the wheel, facing
    the eye, with a needle that turns."""
    pod_at = (0.42, -0.33, 0.98)
    pod = box("GaugePod", (0.3, 0.22, 0.1), pod_at, m["dash"], root, bevel=0.03)
    turned(pod, pitch=-15)
    dial = kit.empty("Speedometer", (pod_at[0], pod_at[1] + 0.01, pod_at[2] - 0.06), root)
    turned(dial, pitch=-73)  # its face (the empty's up) looks back and a little up, at the eye
    cylinder("GaugeDial", 0.09, 0.01, (0, 0, 0), m["face"], dial, axis="y", verts=24)
    # Ticks every 10 km/h from 0 (lower left) round to 100 (lower right).
    for k in range(11):
        a = math.radians(-135 + 27 * k)
        t = box("Tick%d" % k, (0.006, 0.012, 0.022 if k % 5 == 0 else 0.014),
                (0.072 * math.sin(a), 0.006, 0.072 * math.cos(a)), m["mark"], dial)
        turned(t, yaw=math.degrees(a))
    hub = kit.empty("SpeedNeedle", (0, 0.009, 0), dial)
    box("NeedleBar", (0.008, 0.006, 0.075), (0, 0, 0.03), m["needle"], hub)
    cylinder("NeedleCap", 0.012, 0.012, (0, 0.012, 0), m["mark"], dial, axis="y", verts=10)


def steering_wheel(m, root):
    column = kit.empty("SteeringColumn", WHEEL_AT, root)
    turned(column, pitch=-WHEEL_TILT)  # the face (the empty's up) tips back toward the driver
    cylinder("ColumnShaft", 0.035, 0.3, (0, -0.16, 0), m["hub"], column, axis="y", verts=10)
    wheel = kit.empty("SteeringWheel", (0, 0, 0), column)
    bpy.ops.mesh.primitive_torus_add(major_radius=WHEEL_R, minor_radius=0.022, major_segments=32, minor_segments=8)
    rim = bpy.context.active_object
    rim.name = "WheelRim"
    rim.data.materials.append(m["wheel"])
    rim.parent = wheel
    kit.smooth(rim, 60)
    cylinder("WheelHubCap", 0.06, 0.05, (0, 0.01, 0), m["hub"], wheel, axis="y", verts=16)
    # Three spokes: left, right and down toward the driver, so a turn shows.
    for k, yaw in enumerate((90, -90, 180)):
        a = math.radians(yaw)
        s = box("Spoke%d" % k, (0.035, 0.02, WHEEL_R - 0.04), (0.5 * WHEEL_R * math.sin(a), 0, 0.5 * WHEEL_R * math.cos(a)),
                m["hub"], wheel)
        turned(s, yaw=yaw)
    # A bright grip at the top of the rim: where straight ahead is.
    box("WheelMark", (0.035, 0.05, 0.05), (0, 0, WHEEL_R), m["needle"], wheel)


def frame(m, root):
    """Pillars either side of the windscreen, the roof's edge, the side walls' sills."""
    for name, x in (("PillarLeft", -LEFT + 0.05), ("PillarRight", RIGHT - 0.05)):
        p = box(name, (0.09, 1.1, 0.12), (x, 0.1, SCREEN_Z - 0.08), m["pillar"], root, bevel=0.03)
        turned(p, pitch=-10)  # leaning back at the top, as the screen does
    box("Header", (LEFT + RIGHT, 0.22, 0.55), ((RIGHT - LEFT) / 2, 0.56, SCREEN_Z - 0.3), m["pillar"], root, bevel=0.03)
    for name, x in (("SillLeft", -LEFT), ("SillRight", RIGHT)):
        box(name, (0.08, 0.6, 1.7), (x, DASH_NEAR[1] - 0.3, 0.2), m["dash"], root)


def main():
    out = kit.out_dir()
    kit.reset()
    m = materials()
    root = kit.empty("Cab")
    dashboard(m, root)
    speedometer(m, root)
    steering_wheel(m, root)
    frame(m, root)
    # The moving parts keep their own meshes and colours (the needle and the
    # wheel's grip glow a little), and stay out of the occlusion bake.
    moving = {o for o in bpy.context.scene.objects if o.parent and o.parent.name in ("SteeringWheel", "SpeedNeedle")}
    kit.bake_occlusion([o for o in bpy.context.scene.objects if o.type == "MESH" and o not in moving], distance=0.3, rays=10)
    kit.export(os.path.join(out, "cab.glb"))


main()
