# The four buses: bus_0.glb (city midi), bus_1.glb (standard), bus_2.glb
# (double decker), bus_3.glb (coach).
#
#   blender -b --factory-startup -P tools/models/buses.py -- assets/models
#
# Names the game looks for (scenes/bus_models.cpp): material "Livery" is the
# paintable body; "Wheel<i>" with a "Rims" holder whose children are the rim
# variants "Stock", "Chrome", "Sport", "GoldCap"; hinges "DoorLeft" and
# "DoorRight" (a yaw turns the leaf) with "<hinge>Swing" under each; lamps "Headlight*", "BrakeLight*",
# "ReverseLight*"; the destination displays "DisplayFront" and "DisplayRear".
# Game axes: x right (the door side), y up, z forward.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, cylinder, cut, material, srgb  # noqa: E402

CLEARANCE = 0.35
WHEEL_R = 0.5

# width, height, length, decks, doors, stripe colour, floor height inside
STYLES = [
    dict(w=2.5, h=3.1, l=10.5, decks=1, doors=True, stripe=(30, 30, 30), floor=0.75),
    dict(w=2.55, h=3.3, l=12.0, decks=1, doors=True, stripe=(20, 120, 200), floor=0.75),
    dict(w=2.55, h=4.3, l=12.0, decks=2, doors=False, stripe=(250, 250, 250), floor=0.75),
    dict(w=2.6, h=3.7, l=13.5, decks=1, doors=True, stripe=(240, 180, 40), floor=1.45),
]


def axles(n, l):
    z = [l / 2 - 2.2, -l / 2 + 2.6]
    if n == 3:
        z.append(-l / 2 + 1.4)
    return z


def materials(n, st):
    return dict(
        livery=material("Livery", srgb(230, 230, 230)),
        stripe=material("Stripe%d" % n, srgb(*st["stripe"])),
        glass=material("Glass", srgb(50, 70, 85), alpha=0.45),
        trim=material("Trim", srgb(38, 38, 42)),
        interior=material("Interior", srgb(175, 175, 170)),
        seat=material("Seat", srgb(60, 70, 120)),
        tyre=material("Tyre", srgb(24, 24, 26)),
        stock=material("RimStock", srgb(150, 150, 155)),
        chrome=material("RimChrome", srgb(225, 228, 235)),
        sport=material("RimSport", srgb(200, 30, 30)),
        gold=material("RimGold", srgb(235, 190, 50)),
        head=material("HeadlightOff", srgb(150, 150, 140)),
        brake=material("BrakeLightOff", srgb(90, 15, 15)),
        reverse=material("ReverseLightOff", srgb(120, 120, 125)),
        tail=material("Taillight", srgb(200, 20, 20), emissive=srgb(200, 20, 20)),
        amber=material("Indicator", srgb(230, 130, 20)),
        sign=material("DisplayPanel", srgb(22, 22, 20)),
        chrome_trim=material("Mirror", srgb(120, 130, 140)),
    )


def window_runs(st):
    """Side window openings (z from, z to) from the back to the driver."""
    l = st["l"]
    door = (l / 2 - 2.2, l / 2 - 1.0) if st["doors"] else None
    runs, z = [], -l / 2 + 0.55
    front = l / 2 - 1.05 if door else l / 2 - 0.25
    end = door[0] - 0.1 if door else front
    while z + 0.6 < end:
        z1 = min(z + 1.35, end)
        runs.append((z, z1))
        z = z1 + 0.14
    if door:
        runs.append((door[1] + 0.1, l / 2 - 0.25))  # the driver's side window, both sides
    return runs, door


def build_bus(n):
    kit.reset()
    st = STYLES[n]
    w, h, l = st["w"], st["h"], st["l"]
    m = materials(n, st)
    root = kit.empty("Bus%d" % n)
    body_h = h - CLEARANCE
    body = box("Body", (w, body_h, l), (0, CLEARANCE + body_h / 2, 0), m["livery"], root, bevel=0.16, segments=3)

    runs, door = window_runs(st)
    if st["decks"] == 1:
        rows = [(CLEARANCE + st["floor"] + 0.45, h - 0.4)]
    else:
        mid = CLEARANCE + body_h / 2
        rows = [(CLEARANCE + 1.05, mid - 0.25), (mid + 0.35, h - 0.35)]

    # Window openings right through the body, so the glass shows the seats
    # and the far side's windows behind them.
    for lo, hi in rows:
        for z0, z1 in runs:
            c = box("cutter", (w + 1, hi - lo, z1 - z0), (0, (lo + hi) / 2, (z0 + z1) / 2), m["trim"], bevel=0.06)
            cut(body, c)
    # The cab: windscreen and the driver's windows in one opening.
    lo, hi = rows[0][0] - (0.35 if st["decks"] == 1 else 0.0), rows[0][1]
    if st["decks"] == 1:
        hi = h - 0.75
    c = box("cutter", (w - 0.24, hi - lo, 1.3), (0, (lo + hi) / 2, l / 2 - 0.3), m["trim"], bevel=0.08)
    cut(body, c)
    # The rear window, below the rear destination display.
    rlo, rhi = rows[-1]
    c = box("cutter", (w - 0.5, rhi - rlo - 0.85, 1.0), (0, (rlo + rhi) / 2 - 0.175, -l / 2 + 0.2), m["trim"], bevel=0.06)
    cut(body, c)
    # The door opening on the right, with a step inside.
    door_top = h - 0.55 if st["decks"] == 1 else CLEARANCE + 2.2
    if door:
        z0, z1 = door
        c = box("cutter", (0.9, door_top - CLEARANCE + 0.2, z1 - z0), (w / 2, (CLEARANCE + door_top) / 2 - 0.05, (z0 + z1) / 2),
                m["trim"])
        cut(body, c)
        box("DoorWell", (0.04, door_top - CLEARANCE, z1 - z0), (w / 2 - 0.44, (CLEARANCE + door_top) / 2, (z0 + z1) / 2),
            m["interior"], root)
        box("Step", (0.42, 0.22, z1 - z0 - 0.04), (w / 2 - 0.22, CLEARANCE + 0.16, (z0 + z1) / 2), m["trim"], root)
        box("Step2", (0.3, 0.2, z1 - z0 - 0.04), (w / 2 - 0.3, CLEARANCE + 0.42, (z0 + z1) / 2), m["trim"], root)
    if n == 2:
        # The double decker's open platform at the back, with its stairs.
        c = box("cutter", (1.3, 1.95, 1.5), (w / 2, CLEARANCE + 1.1, -l / 2 + 0.55), m["trim"])
        cut(body, c)
        for i in range(6):
            box("Stair%d" % i, (0.8, 0.12, 0.28), (w / 2 - 0.85, CLEARANCE + 0.3 + i * 0.33, -l / 2 + 0.4 + i * 0.22),
                m["trim"], root)
        box("Platform", (1.2, 0.1, 1.4), (w / 2 - 0.6, CLEARANCE + 0.12, -l / 2 + 0.55), m["trim"], root)
        cylinder("Pole", 0.03, 1.9, (w / 2 - 0.1, CLEARANCE + 1.1, -l / 2 + 0.1), m["chrome_trim"], root, axis="y", verts=6)
    # Wheel arches.
    for z in axles(n, l):
        for side in (-1, 1):
            c = cylinder("cutter", WHEEL_R + 0.1, 0.7, (side * (w / 2), WHEEL_R, z), m["trim"], axis="x", verts=20)
            cut(body, c)
    kit.smooth(body, 35)

    # Floor and ceiling inside, seen through the glass.
    floor_y = CLEARANCE + st["floor"]
    box("Floor", (w - 0.2, 0.05, l - 0.5), (0, floor_y, 0), m["interior"], root)
    if st["decks"] == 2:
        box("UpperFloor", (w - 0.2, 0.06, l - 0.5), (0, CLEARANCE + body_h / 2 + 0.1, 0), m["interior"], root)

    seats(n, st, m, root, runs, rows)
    glass(st, m, root, runs, rows, door)

    # Stripe along both sides below the windows, and the skirt.
    sy = rows[0][0] - 0.25
    for side in (-1, 1):
        zf = door[0] - 0.05 if (door and side > 0) else l / 2 - 0.3
        box("Stripe%s" % ("R" if side > 0 else "L"), (0.03, 0.16, zf + l / 2 - 0.3),
            (side * (w / 2 + 0.005), sy, (zf - l / 2 + 0.3) / 2), m["stripe"], root)
    # Bumpers, front and back.
    box("BumperFront", (w + 0.04, 0.38, 0.18), (0, CLEARANCE + 0.2, l / 2 + 0.03), m["trim"], root, bevel=0.06)
    box("BumperRear", (w + 0.04, 0.38, 0.18), (0, CLEARANCE + 0.2, -l / 2 - 0.03), m["trim"], root, bevel=0.06)
    # The coach's luggage bays between the axles.
    if n == 3:
        za, zb = axles(n, l)[0] - 0.8, axles(n, l)[1] + 0.8
        bays = 3
        step = (za - zb) / bays
        for side in (-1, 1):
            for i in range(bays):
                zc = zb + step * (i + 0.5)
                box("LuggageBay%d%s" % (i, "R" if side > 0 else "L"), (0.03, 0.8, step - 0.1),
                    (side * (w / 2 + 0.01), CLEARANCE + 0.7, zc), m["trim"], root, bevel=0.02, segments=1)
    lamps(st, m, root)
    mirrors(st, m, root)
    if door:
        doors(st, m, root, door, door_top)
    for i, (z, side) in enumerate((z, s) for z in axles(n, l) for s in (-1, 1)):
        wheel(i, st, m, root, z, side)
    kit.bake_occlusion()
    return root


def seats(n, st, m, root, runs, rows):
    """Rows of seats facing forward on each deck, one mesh."""
    import bmesh
    w, l = st["w"], st["l"]
    bm = bmesh.new()

    def add(sx, sy, sz, x, y, z):
        geom = bmesh.ops.create_cube(bm, size=1.0)
        vs = geom["verts"]
        bmesh.ops.scale(bm, vec=(sx, sz, sy), verts=vs)
        bmesh.ops.translate(bm, vec=kit.at(x, y, z), verts=vs)

    floors = [CLEARANCE + st["floor"]]
    if st["decks"] == 2:
        floors.append(CLEARANCE + (st["h"] - CLEARANCE) / 2 + 0.13)
    for f in floors:
        z = -l / 2 + 1.0
        while z < l / 2 - 2.4:
            for x in (-w / 2 + 0.45, -w / 2 + 0.9, w / 2 - 0.9, w / 2 - 0.45):
                add(0.42, 0.1, 0.42, x, f + 0.45, z)
                add(0.42, 0.55, 0.08, x, f + 0.75, z - 0.2)
            z += 0.85
    # The driver's seat and the dashboard.
    add(0.5, 0.12, 0.5, -w / 2 + 0.6, floors[0] + 0.45, l / 2 - 1.3)
    add(0.5, 0.65, 0.1, -w / 2 + 0.6, floors[0] + 0.8, l / 2 - 1.55)
    add(w - 0.3, 0.35, 0.4, 0, floors[0] + 0.55, l / 2 - 0.35)
    me = kit.bpy.data.meshes.new("Seats")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(m["seat"])
    o = kit.bpy.data.objects.new("Seats", me)
    kit.bpy.context.scene.collection.objects.link(o)
    o.parent = root


def glass(st, m, root, runs, rows, door):
    w, h, l = st["w"], st["h"], st["l"]
    g = m["glass"]
    i = 0
    for lo, hi in rows:
        for z0, z1 in runs:
            for side in (-1, 1):
                box("Window%d" % i, (0.02, hi - lo, z1 - z0), (side * (w / 2 - 0.06), (lo + hi) / 2, (z0 + z1) / 2), g, root)
                i += 1
    lo = rows[0][0] - (0.35 if st["decks"] == 1 else 0.0)
    hi = h - 0.75 if st["decks"] == 1 else rows[0][1]
    box("Windscreen", (w - 0.22, hi - lo, 0.02), (0, (lo + hi) / 2, l / 2 - 0.08), g, root)
    if st["decks"] == 2:
        ulo, uhi = rows[1]
        c = box("cutter", (w - 0.3, uhi - ulo, 0.8), (0, (ulo + uhi) / 2, l / 2), g)
        cut(kit.bpy.data.objects["Body"], c)
        box("UpperScreen", (w - 0.3, uhi - ulo, 0.02), (0, (ulo + uhi) / 2, l / 2 - 0.12), g, root)
    rlo, rhi = rows[-1]
    box("RearWindow", (w - 0.5, rhi - rlo - 0.85, 0.02), (0, (rlo + rhi) / 2 - 0.175, -l / 2 + 0.1), g, root)
    # The destination displays, above the windscreen and the rear window:
    # dark panels the game writes the route on in glowing dots.
    sign_y = h - 0.45 if st["decks"] == 1 else rows[0][1] + 0.15
    box("SignFrame", (w * 0.7, 0.38, 0.06), (0, sign_y, l / 2 + 0.01), m["trim"], root)
    box("DisplayFront", (w * 0.66, 0.3, 0.03), (0, sign_y, l / 2 + 0.04), m["sign"], root)
    rear_y = rhi - 0.34
    box("SignFrameRear", (w * 0.86, 0.5, 0.06), (0, rear_y, -l / 2 - 0.01), m["trim"], root)
    box("DisplayRear", (w * 0.82, 0.42, 0.03), (0, rear_y, -l / 2 - 0.04), m["sign"], root)


def lamps(st, m, root):
    w, l = st["w"], st["l"]
    y = CLEARANCE + 0.62
    for side, tag in ((-1, "L"), (1, "R")):
        box("Headlight" + tag, (0.46, 0.22, 0.06), (side * (w / 2 - 0.38), y, l / 2 + 0.02), m["head"], root, bevel=0.04,
            segments=1)
        box("IndicatorF" + tag, (0.14, 0.14, 0.06), (side * (w / 2 - 0.08), y, l / 2 + 0.01), m["amber"], root)
        box("Taillight" + tag, (0.22, 0.2, 0.06), (side * (w / 2 - 0.22), y, -l / 2 - 0.02), m["tail"], root)
        box("BrakeLight" + tag, (0.22, 0.26, 0.06), (side * (w / 2 - 0.22), y + 0.28, -l / 2 - 0.02), m["brake"], root)
        box("IndicatorR" + tag, (0.22, 0.14, 0.06), (side * (w / 2 - 0.22), y + 0.52, -l / 2 - 0.02), m["amber"], root)
        box("ReverseLight" + tag, (0.2, 0.14, 0.06), (side * (w / 2 - 0.55), y, -l / 2 - 0.02), m["reverse"], root)


def mirrors(st, m, root):
    w, h, l = st["w"], st["h"], st["l"]
    y = CLEARANCE + (st["floor"] + 1.3 if st["decks"] == 1 else 1.9)
    for side, tag in ((-1, "L"), (1, "R")):
        box("MirrorArm" + tag, (0.45, 0.05, 0.05), (side * (w / 2 + 0.2), y + 0.25, l / 2 - 0.1), m["trim"], root)
        box("Mirror" + tag, (0.06, 0.42, 0.24), (side * (w / 2 + 0.42), y, l / 2 - 0.05), m["trim"], root, bevel=0.02,
            segments=1)
        box("MirrorGlass" + tag, (0.02, 0.36, 0.18), (side * (w / 2 + 0.42), y, l / 2 - 0.09), m["chrome_trim"], root)


def doors(st, m, root, door, top):
    """Two narrow leaves hinged at the opening's edges. Each hinge is the
    object the boarding turns; its leaf extends from it along the side."""
    w = st["w"]
    z0, z1 = door
    leaf = (z1 - z0) / 2
    leaf_h = top - CLEARANCE - 0.1
    for name, hinge_z, sign in (("DoorLeft", z1, -1), ("DoorRight", z0, 1)):
        hinge = kit.empty(name, (w / 2 - 0.02, CLEARANCE + 0.05, hinge_z), root)
        # What the game eases over half a second when the hinge turns.
        swing = kit.empty(name + "Swing", (0, 0, 0), hinge)
        frame = box(name + "Leaf", (0.05, leaf_h, leaf - 0.02), (0, leaf_h / 2, sign * leaf / 2), m["trim"], swing)
        box(name + "Glass", (0.07, leaf_h - 0.3, leaf - 0.16), (0, 0, 0), m["glass"], frame)


def wheel(i, st, m, root, z, side):
    w = st["w"]
    hub = kit.empty("Wheel%d" % i, (side * (w / 2 - 0.15), WHEEL_R, z), root)
    tyre = cylinder("Tyre%d" % i, WHEEL_R, 0.32, (0, 0, 0), m["tyre"], hub, axis="x", verts=18)
    kit.smooth(tyre, 50)
    rims = kit.empty("Rims%d" % i, (side * 0.17, 0, 0), hub)
    cylinder("Stock%d" % i, 0.3, 0.02, (0, 0, 0), m["stock"], rims, axis="x", verts=12)
    cylinder("Chrome%d" % i, 0.35, 0.03, (side * 0.01, 0, 0), m["chrome"], rims, axis="x", verts=16)
    sport = kit.empty("Sport%d" % i, (side * 0.025, 0, 0), rims)
    import math
    for k in range(3):
        s = box("Spoke%d_%d" % (i, k), (0.05, 0.62, 0.06), (0, 0, 0), m["sport"], sport)
        s.rotation_euler = (math.radians(60 * k), 0, 0)
    cylinder("GoldCap%d" % i, 0.11, 0.06, (side * 0.04, 0, 0), m["gold"], rims, axis="x", verts=10)


def main():
    out = kit.out_dir()
    only = os.environ.get("TERMINUS_MODEL")
    for n in range(4):
        if only and only != "bus_%d" % n:
            continue
        build_bus(n)
        # The map's view from above: the shell, its trim and its glass collapsed.
        kit.export(os.path.join(out, "bus_%d.glb" % n), keep=("Body", "Headlight", "BrakeLight", "ReverseLight", "Display"),
                   coarse=(("Body", 0.1), ("Parts", 0.08), ("GlassParts", 0.2)))


main()
