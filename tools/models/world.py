# The world kit: traffic cars (car_0 hatchback, car_1 saloon, car_2 van),
# the stop shelter, the stop pole, a street lamp, three trees, a guard rail
# length, a range of hills for the horizon, and the city's street fronts
# (awning, entrance) and roof clutter.
#
#   blender -b --factory-startup -P tools/models/world.py -- assets/models
#
# Names the game looks for (scenes/gameplay/props.cpp): material "Paint" is a
# car's body colour, chosen per car; "Wheel<i>" nodes turn about their axle.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, cylinder, cut, material, srgb  # noqa: E402

import bmesh  # noqa: E402
import bpy  # noqa: E402


def car_materials():
    return dict(
        paint=material("Paint", srgb(200, 200, 200)),
        glass=material("CarGlass", srgb(35, 45, 60)),
        trim=material("CarTrim", srgb(30, 30, 32)),
        tyre=material("Tyre", srgb(24, 24, 26)),
        rim=material("CarRim", srgb(170, 170, 175)),
        head=material("CarHeadlight", srgb(240, 240, 225)),
        tail=material("CarTaillight", srgb(210, 25, 25)),
    )


# length, width, body height, cabin (start, end along z from the back,
# height), wheel radius
CARS = [
    dict(l=4.0, w=1.75, body=0.75, cab=(0.35, 0.8, 0.62), r=0.31),   # hatchback
    dict(l=4.5, w=1.8, body=0.7, cab=(0.28, 0.72, 0.6), r=0.32),     # saloon
    dict(l=4.6, w=1.9, body=1.55, cab=(0.62, 0.88, 0.0), r=0.34),    # van
]


def build_car(n):
    kit.reset()
    c = CARS[n]
    m = car_materials()
    l, w = c["l"], c["w"]
    root = kit.empty("Car%d" % n)
    base = 0.22
    body = box("Body", (w, c["body"], l), (0, base + c["body"] / 2, 0), m["paint"], root, bevel=0.12, segments=2)
    z0, z1, ch = c["cab"]
    top = base + c["body"]
    if ch > 0:
        # The cabin: a tapered glass house with a painted roof.
        bm = bmesh.new()
        zb, zf = -l / 2 + z0 * l, -l / 2 + z1 * l
        pts = [(-w / 2 + 0.1, zb), (w / 2 - 0.1, zb), (w / 2 - 0.1, zf), (-w / 2 + 0.1, zf)]
        low = [bm.verts.new(kit.at(x, top - 0.02, z)) for x, z in pts]
        inset = [(-w / 2 + 0.2, zb + 0.25), (w / 2 - 0.2, zb + 0.25), (w / 2 - 0.2, zf - 0.45), (-w / 2 + 0.2, zf - 0.45)]
        high = [bm.verts.new(kit.at(x, top + ch, z)) for x, z in inset]
        for i in range(4):
            j = (i + 1) % 4
            bm.faces.new((low[i], low[j], high[j], high[i]))
        bm.faces.new(high)
        me = bpy.data.meshes.new("Cabin")
        bm.to_mesh(me)
        bm.free()
        me.materials.append(m["glass"])
        cab = bpy.data.objects.new("Cabin", me)
        bpy.context.scene.collection.objects.link(cab)
        cab.parent = root
        box("Roof", (w - 0.38, 0.06, (zf - 0.45) - (zb + 0.25) + 0.05), (0, top + ch, (zb + zf - 0.2) / 2), m["paint"], root,
            bevel=0.03, segments=1)
        # Pillars between the side windows.
        for side in (-1, 1):
            box("Pillar%d" % (side + 1), (0.05, ch, 0.08), (side * (w / 2 - 0.15), top + ch / 2, (zb + zf) / 2 - 0.1),
                m["paint"], root)
    else:
        # The van: windscreen and side windows cut into the tall body.
        c2 = box("cutter", (w + 1, 0.5, 1.0), (0, top - 0.35, l / 2 - 0.9), m["trim"], bevel=0.05)
        cut(body, c2)
        box("Windows", (w - 0.1, 0.5, 1.0), (0, top - 0.35, l / 2 - 0.9), m["glass"], root)
        c3 = box("cutter", (w - 0.3, 0.5, 1.0), (0, top - 0.35, l / 2), m["trim"], bevel=0.05)
        cut(body, c3)
        box("Windscreen", (w - 0.3, 0.5, 0.04), (0, top - 0.35, l / 2 - 0.3), m["glass"], root)
    kit.smooth(body, 40)
    for side in (-1, 1):
        box("Head%d" % (side + 1), (0.34, 0.12, 0.05), (side * (w / 2 - 0.3), base + c["body"] * 0.6, l / 2 + 0.01),
            m["head"], root)
        box("Tail%d" % (side + 1), (0.3, 0.14, 0.05), (side * (w / 2 - 0.25), base + c["body"] * 0.65, -l / 2 - 0.01),
            m["tail"], root)
    box("BumperF", (w + 0.02, 0.16, 0.12), (0, base + 0.12, l / 2 + 0.02), m["trim"], root, bevel=0.04, segments=1)
    box("BumperR", (w + 0.02, 0.16, 0.12), (0, base + 0.12, -l / 2 - 0.02), m["trim"], root, bevel=0.04, segments=1)
    r = c["r"]
    i = 0
    for z in (l / 2 - 0.8, -l / 2 + 0.75):
        for side in (-1, 1):
            cc = cylinder("cutter", r + 0.06, 0.5, (side * w / 2, r, z), m["trim"], axis="x", verts=14)
            cut(body, cc)
            hub = kit.empty("Wheel%d" % i, (side * (w / 2 - 0.14), r, z), root)
            t = cylinder("Tyre%d" % i, r, 0.22, (0, 0, 0), m["tyre"], hub, axis="x", verts=14)
            kit.smooth(t, 50)
            cylinder("Rim%d" % i, r * 0.62, 0.02, (side * 0.115, 0, 0), m["rim"], hub, axis="x", verts=8)
            # A spoke, so a turning wheel shows it turns.
            box("Spoke%d" % i, (0.03, r * 1.1, 0.07), (side * 0.125, 0, 0), m["trim"], hub)
            i += 1
    kit.bake_occlusion()


def shelter():
    kit.reset()
    frame = material("ShelterFrame", srgb(70, 75, 85))
    glass = material("ShelterGlass", srgb(170, 210, 230), alpha=0.5)
    wood = material("Bench", srgb(150, 105, 60))
    panel = material("Timetable", srgb(240, 240, 235), emissive=srgb(90, 90, 88))
    ad = material("ShelterAdvert", srgb(30, 110, 200), emissive=srgb(20, 70, 130))
    root = kit.empty("Shelter")
    # The roof: a shallow curve, higher at the back.
    bm = bmesh.new()
    bmesh.ops.create_grid(bm, x_segments=1, y_segments=6, size=1.0)
    for v in bm.verts:
        x, y = v.co.x, v.co.y  # x along the shelter, y across
        v.co = kit.at(y * 1.15, 2.55 + 0.18 * math.cos(y * 1.3) + 0.1 * y, x * 2.6)
    bmesh.ops.solidify(bm, geom=list(bm.faces), thickness=0.06)
    me = bpy.data.meshes.new("Roof")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(frame)
    roof = bpy.data.objects.new("Roof", me)
    bpy.context.scene.collection.objects.link(roof)
    roof.parent = root
    kit.smooth(roof, 30)
    for z in (-2.45, 2.45):
        box("PostFront%d" % int(z > 0), (0.1, 2.5, 0.1), (-1.0, 1.25, z), frame, root)
        box("PostBack%d" % int(z > 0), (0.1, 2.7, 0.1), (1.05, 1.35, z), frame, root)
        box("Side%d" % int(z > 0), (1.9, 1.9, 0.03), (0.05, 1.25, z), glass, root)
    box("Back", (0.03, 2.2, 4.8), (1.05, 1.35, 0), glass, root)
    box("BackRail", (0.08, 0.08, 4.9), (1.05, 0.3, 0), frame, root)
    box("Seat", (0.45, 0.06, 3.0), (0.72, 0.5, -0.4), wood, root, bevel=0.02, segments=1)
    box("SeatBack", (0.05, 0.35, 3.0), (0.95, 0.75, -0.4), wood, root, bevel=0.02, segments=1)
    for z in (-1.7, 0.9):
        box("SeatLeg%d" % int(z > 0), (0.4, 0.45, 0.06), (0.75, 0.24, z), frame, root)
    box("TimetableFrame", (0.08, 1.0, 0.75), (1.0, 1.5, 1.6), frame, root)
    box("Timetable", (0.03, 0.9, 0.65), (0.95, 1.5, 1.6), panel, root)
    box("Advert", (0.04, 1.6, 1.1), (0.05, 1.25, -2.43), ad, root)


def stop_pole():
    kit.reset()
    metal = material("PoleMetal", srgb(150, 155, 160))
    sign = material("StopSign", srgb(20, 110, 200), emissive=srgb(10, 50, 100))
    white = material("StopSignMark", srgb(245, 245, 245), emissive=srgb(110, 110, 110))
    root = kit.empty("StopPole")
    cylinder("Pole", 0.05, 3.2, (0, 1.6, 0), metal, root, axis="y", verts=8)
    cylinder("Sign", 0.38, 0.05, (0, 3.0, 0), sign, root, axis="x", verts=20)
    box("Mark", (0.07, 0.18, 0.4), (0, 3.0, 0), white, root)
    box("Timetable", (0.04, 0.45, 0.3), (0.08, 1.7, 0), white, root)


def lamp():
    kit.reset()
    metal = material("LampMetal", srgb(80, 85, 90))
    light = material("LampLight", srgb(255, 240, 200), emissive=srgb(200, 180, 130))
    root = kit.empty("StreetLamp")
    cylinder("Post", 0.09, 7.5, (0, 3.75, 0), metal, root, axis="y", verts=8)
    box("Arm", (1.6, 0.08, 0.08), (-0.75, 7.45, 0), metal, root)
    box("Head", (0.7, 0.14, 0.3), (-1.45, 7.4, 0), metal, root, bevel=0.04, segments=1)
    box("Light", (0.55, 0.03, 0.22), (-1.45, 7.32, 0), light, root)
    cylinder("Foot", 0.16, 0.5, (0, 0.25, 0), metal, root, axis="y", verts=8)


def tree(n):
    kit.reset()
    bark = material("Bark", srgb(100, 75, 50))
    leaves = [material("Leaves", srgb(55, 125, 55)), material("Needles", srgb(35, 90, 55)),
              material("BirchLeaves", srgb(120, 160, 70))][n]
    root = kit.empty("Tree%d" % n)
    if n == 1:
        # A conifer: stacked cones.
        cylinder("Trunk", 0.15, 1.6, (0, 0.8, 0), bark, root, axis="y", verts=6)
        for i, (r, y) in enumerate(((1.5, 1.4), (1.15, 2.6), (0.75, 3.7))):
            bm = bmesh.new()
            bmesh.ops.create_cone(bm, cap_ends=True, segments=9, radius1=r, radius2=0.05, depth=1.9)
            bmesh.ops.translate(bm, vec=kit.at(0, y + 0.95, 0), verts=bm.verts)
            me = bpy.data.meshes.new("Crown%d" % i)
            bm.to_mesh(me)
            bm.free()
            me.materials.append(leaves)
            o = bpy.data.objects.new("Crown%d" % i, me)
            bpy.context.scene.collection.objects.link(o)
            o.parent = root
        # Far away: two plain tiers, no caps (their undersides face the ground).
        for i, (r, y0, y1) in enumerate(((1.5, 1.4, 3.3), (1.1, 2.6, 5.6))):
            bm = bmesh.new()
            bmesh.ops.create_cone(bm, cap_ends=False, segments=6, radius1=r, radius2=0.05, depth=y1 - y0)
            bmesh.ops.translate(bm, vec=kit.at(0, (y0 + y1) / 2, 0), verts=bm.verts)
            kit._link("CoarseCrown%d" % i, bm, leaves, (0, 0, 0), root)
        cylinder("CoarseTrunk", 0.15, 1.6, (0, 0.8, 0), bark, root, axis="y", verts=4, cap=False)
        return
    # Broadleaf and birch: a trunk and a few lumpy balls of leaves.
    trunk_h = 2.2 if n == 0 else 3.0
    cylinder("Trunk", 0.16 if n == 0 else 0.1, trunk_h, (0, trunk_h / 2, 0),
             bark if n == 0 else material("BirchBark", srgb(225, 220, 210)), root, axis="y", verts=7)
    blobs = [(0, trunk_h + 0.9, 0, 1.4), (0.7, trunk_h + 0.4, 0.3, 0.9), (-0.6, trunk_h + 0.5, -0.4, 1.0),
             (0.1, trunk_h + 1.7, -0.2, 0.9)] if n == 0 else [(0, trunk_h + 0.7, 0, 0.9), (0.3, trunk_h + 1.5, 0.1, 0.7),
                                                                 (-0.3, trunk_h + 0.2, 0.2, 0.7)]
    for i, (x, y, z, r) in enumerate(blobs):
        bm = bmesh.new()
        bmesh.ops.create_icosphere(bm, subdivisions=1, radius=r)
        for v in bm.verts:  # lumpy, the same every run
            k = 1.0 + 0.12 * math.sin(v.co.x * 7.1 + v.co.y * 3.3 + i) * math.cos(v.co.z * 5.7)
            v.co *= k
        bmesh.ops.translate(bm, vec=kit.at(x, y, z), verts=bm.verts)
        me = bpy.data.meshes.new("Crown%d" % i)
        bm.to_mesh(me)
        bm.free()
        me.materials.append(leaves)
        o = bpy.data.objects.new("Crown%d" % i, me)
        bpy.context.scene.collection.objects.link(o)
        o.parent = root
    # Far away: one lumpy crown round them all on a four-sided trunk.
    lo = [min(b[k] - b[3] for b in blobs) for k in range(3)]
    hi = [max(b[k] + b[3] for b in blobs) for k in range(3)]
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=1, radius=1.0)
    for v in bm.verts:
        k = 0.92 + 0.1 * math.sin(v.co.x * 7.1 + v.co.y * 3.3) * math.cos(v.co.z * 5.7)
        v.co = kit.at(*[(lo[a] + hi[a]) / 2 + (hi[a] - lo[a]) / 2 * k * c for a, c in enumerate((v.co.x, v.co.z, -v.co.y))])
    kit.smooth(kit._link("CoarseCrown", bm, leaves, (0, 0, 0), root), 80)  # rounded as the lumps read from afar
    cylinder("CoarseTrunk", 0.16 if n == 0 else 0.1, trunk_h, (0, trunk_h / 2, 0),
             bark if n == 0 else material("BirchBark", srgb(225, 220, 210)), root, axis="y", verts=4, cap=False)


def guard_rail():
    """One 12 m length of steel rail on four posts; lengths meet end to end."""
    kit.reset()
    steel = material("RailSteel", srgb(175, 180, 185))
    post = material("RailPost", srgb(110, 112, 115))
    root = kit.empty("GuardRail")
    bm = bmesh.new()
    # The W-beam: a folded strip seen end on, run along z.
    prof = [(0.0, 0.55), (0.06, 0.6), (0.0, 0.65), (0.06, 0.7), (0.0, 0.75)]
    ring = []
    for z in (-6.0, 6.0):
        ring.append([bm.verts.new(kit.at(x, y, z)) for x, y in prof])
    for i in range(len(prof) - 1):
        bm.faces.new((ring[0][i], ring[0][i + 1], ring[1][i + 1], ring[1][i]))
    me = bpy.data.meshes.new("Rail")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(steel)
    o = bpy.data.objects.new("Rail", me)
    bpy.context.scene.collection.objects.link(o)
    o.parent = root
    for i, z in enumerate((-4.5, -1.5, 1.5, 4.5)):
        box("Post%d" % i, (0.1, 0.75, 0.12), (0.1, 0.375, z), post, root)


def hills():
    """A long low range of hills for the horizon, 400 m across."""
    kit.reset()
    grass = material("HillGrass", srgb(88, 130, 72))
    root = kit.empty("Hills")
    bm = bmesh.new()
    bmesh.ops.create_grid(bm, x_segments=24, y_segments=4, size=1.0)
    for v in bm.verts:
        x, y = v.co.x, v.co.y  # -1..1 along, -1..1 deep
        h = (0.5 + 0.5 * math.sin(x * 5.3 + 1.0) * math.cos(x * 2.1)) * (1 - y * y)
        h += 0.25 * math.sin(x * 13.0) * (1 - y * y)
        v.co = kit.at(x * 200.0, max(0.0, h) * 38.0 - 1.0, y * 40.0)
    me = bpy.data.meshes.new("Range")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(grass)
    o = bpy.data.objects.new("Range", me)
    bpy.context.scene.collection.objects.link(o)
    o.parent = root
    kit.smooth(o, 80)


def awning():
    """A striped shop awning 3 m wide, sloping out 1.4 m from the wall (+z)."""
    kit.reset()
    a = material("AwningRed", srgb(190, 45, 45))
    b = material("AwningCream", srgb(235, 225, 200))
    frame = material("AwningFrame", srgb(50, 50, 55))
    root = kit.empty("Awning")
    for i in range(6):
        x = -1.5 + 0.25 + i * 0.5
        o = box("Stripe%d" % i, (0.5, 0.04, 1.45), (x, 3.55, 0.7), a if i % 2 == 0 else b, root)
        o.rotation_euler = (math.radians(-20), 0, 0)
    box("Valance", (3.0, 0.25, 0.03), (0, 3.2, 1.38), a, root)
    box("Bar", (3.05, 0.06, 0.06), (0, 3.8, 0.02), frame, root)


def entrance():
    """A doorway for the street side: frame, glazed doors, canopy and step (+z out)."""
    kit.reset()
    stone = material("EntranceStone", srgb(120, 115, 110))
    glass = material("EntranceGlass", srgb(60, 80, 95))
    canopy = material("EntranceCanopy", srgb(40, 45, 55))
    root = kit.empty("Entrance")
    box("Frame", (2.4, 3.0, 0.2), (0, 1.5, 0.05), stone, root, bevel=0.03, segments=1)
    box("Doors", (1.8, 2.6, 0.05), (0, 1.3, 0.16), glass, root)
    box("Mullion", (0.06, 2.6, 0.07), (0, 1.3, 0.18), canopy, root)
    box("Canopy", (3.0, 0.12, 1.2), (0, 3.2, 0.6), canopy, root, bevel=0.03, segments=1)
    box("Step", (2.6, 0.15, 0.6), (0, 0.075, 0.35), stone, root)


def rooftop():
    """Roof clutter: two air handlers and a water tank on legs."""
    kit.reset()
    metal = material("RoofMetal", srgb(160, 162, 165))
    dark = material("RoofDark", srgb(70, 72, 75))
    tank = material("RoofTank", srgb(120, 90, 60))
    root = kit.empty("Rooftop")
    box("Unit0", (2.0, 1.2, 1.4), (-2.0, 0.6, 0.0), metal, root, bevel=0.05, segments=1)
    box("Unit1", (1.4, 1.0, 1.4), (0.2, 0.5, -1.5), metal, root, bevel=0.05, segments=1)
    cylinder("Fan0", 0.45, 0.05, (-2.0, 1.22, 0.0), dark, root, axis="y", verts=12)
    for x, z in ((2.0, 0.8), (3.2, 0.8), (2.0, 2.0), (3.2, 2.0)):
        box("Leg", (0.1, 1.6, 0.1), (x, 0.8, z), dark, root)
    cylinder("Tank", 0.9, 1.8, (2.6, 2.5, 1.4), tank, root, axis="y", verts=14)


def main():
    out = kit.out_dir()
    for n in range(len(CARS)):
        build_car(n)
        # Far away (and in the mirrors beyond a few lengths): each part collapsed.
        paint = "Body" if n == 2 else "PaintParts"
        kit.export(os.path.join(out, "car_%d.glb" % n), join=("Wheel",),
                   coarse=[(paint, 0.15), ("Parts", 0.3)] + [("Wheel%dParts" % w, 0.3) for w in range(4)])
    for name, make in (("shelter", shelter), ("stop_pole", stop_pole), ("street_lamp", lamp), ("guard_rail", guard_rail),
                       ("hills", hills), ("awning", awning), ("entrance", entrance), ("rooftop", rooftop)):
        make()
        kit.export(os.path.join(out, name + ".glb"))
    for n in range(3):
        tree(n)
        kit.export(os.path.join(out, "tree_%d.glb" % n), by_point=True)


main()
