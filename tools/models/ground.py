# Details on the ground: the lane arrows painted before City junctions
# (arrow_ahead, arrow_left, arrow_right: a junction's lane shows one or two
# of them laid over each other) and the Highway's verges (verge_0 to
# verge_2: a gravel shoulder, then grass in patches and tufts, fading into
# the meadow beyond; each with a coarser copy, VergeCoarse, for far away).
#
#   blender -b --factory-startup -P tools/models/ground.py -- assets/models
#
# Game axes: x right, y up, z forward. An arrow points along +z from its
# foot at the origin; a verge runs from the road's edge at x = 0 out to +x
# along z = 0 to 24 m, and joins its neighbours seamlessly.
import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import material, srgb  # noqa: E402

import bmesh  # noqa: E402
import bpy  # noqa: E402

VERGE_LENGTH = 24.0
VERGE_WIDTH = 36.0


def flat(name, pieces, mat, parent):
    """Convex pieces (lists of (x, z) corners, counter-clockwise from above)
    as one flat mesh facing up."""
    bm = bmesh.new()
    for piece in pieces:
        bm.faces.new([bm.verts.new(kit.at(x, 0.0, z)) for x, z in piece])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return kit._link(name, bm, mat, (0.0, 0.0, 0.0), parent)


def arrow(kind):
    """A lane arrow 5 m long, drawn long as road arrows are so a driver
    reads it at a glance; `kind` is "ahead", "left" or "right"."""
    kit.reset()
    paint = material("LineWhite", srgb(235, 235, 235))
    root = kit.empty("Arrow")
    w = 0.16  # half the shaft's width
    if kind == "ahead":
        pieces = [[(-w, 0.0), (w, 0.0), (w, 3.4), (-w, 3.4)],
                  [(-0.55, 3.4), (0.55, 3.4), (0.0, 5.0)]]
    else:
        s = -1.0 if kind == "left" else 1.0  # the driver's left is -x
        bend, tip = 2.2, 1.25
        pieces = [[(-w, 0.0), (w, 0.0), (w, bend + 2 * w), (-w, bend + 2 * w)],
                  [(0.0, bend), (s * 0.75, bend), (s * 0.75, bend + 2 * w), (0.0, bend + 2 * w)],
                  [(s * 0.75, bend + w - 0.55), (s * tip, bend + w), (s * 0.75, bend + w + 0.55)]]
        if s > 0:  # keep each corner list counter-clockwise seen from above
            pieces = [p[::-1] for p in pieces]
    flat("Arrow" + kind.capitalize(), pieces, paint, root)


def verge(n, path):
    """Written here rather than through Blender's exporter, which mixes up
    the colours of the corners of a mesh built this way."""
    # Soft patches: waves whose length along the road divides the verge's,
    # slanting every way across. Each verge has its own, eased at both ends
    # into waves they all share, so any two meet without a seam.
    def waves(seed):
        rnd = random.Random(seed)
        return [(rnd.uniform(0.15, 0.3), rnd.choice((-1, 1)) * rnd.randint(1, 5), rnd.uniform(-0.7, 0.7),
                 rnd.uniform(0, 6.28)) for _ in range(7)]

    own, shared = waves(31 + 7 * n), waves(5)
    rnd = random.Random(97 + 13 * n)

    def field(ws, x, z):
        return sum(amp * math.sin(2 * math.pi * k * z / VERGE_LENGTH + fx * x + phase) for amp, k, fx, phase in ws)

    def patch(x, z):
        ease = math.sin(math.pi * z / VERGE_LENGTH) ** 2  # 0 at either end
        v = field(shared, x, z) * (1 - ease) + field(own, x, z) * ease
        return max(-1.0, min(1.0, v))

    def mix(a, b, t):
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

    meadow = (96, 150, 70)  # the ground's own grass beyond
    lush, dry, gravel = (80, 138, 54), (128, 150, 70), (128, 122, 108)

    def colour(x, z):
        p = patch(x, z)
        c = mix(lush, dry, p * 0.7) if p > 0 else mix(lush, (68, 122, 48), -p * 0.6)
        if x < 0.9:
            c = gravel
        elif x < 1.6:
            c = mix(gravel, c, (x - 0.9) / 0.7)
        fade = max(0.0, min(1.0, (x - VERGE_WIDTH * 0.6) / (VERGE_WIDTH * 0.4)))
        return mix(c, meadow, fade)

    def linear(c, a=1.0):
        return tuple(kit._lin(v / 255.0) for v in c) + (a,)

    def grid(xs, rows):
        """The ground as a grid of coloured corners: across at `xs`, `rows` lengths along."""
        pos, nor, col, tris = [], [], [], []
        # Flat, a hair above the meadow, so lengths side by side shade alike.
        zs = [VERGE_LENGTH * i / rows for i in range(rows + 1)]
        for z in zs:
            for x in xs:
                pos.append((x, 0.012 if x < 1.6 else 0.016, z))
                nor.append((0.0, 1.0, 0.0))
                col.append(linear(colour(x, z % VERGE_LENGTH)))
        row = len(xs)
        for j in range(len(zs) - 1):
            for i in range(row - 1):
                a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
                tris += [(a, c, b), (a, d, c)]  # counter-clockwise seen from above
        return pos, nor, col, tris

    pos, nor, col, tris = grid([0.0, 0.9, 1.6, 2.6, 4.0, 6.0, 9.0, 13.0, 18.0, 24.0, 30.0, VERGE_WIDTH], 12)
    # The same ground, coarser and without tufts, for far away and the small
    # views (mirrors, mini map): the shoulder's edges stay where they are.
    coarse = grid([0.0, 0.9, 1.6, 4.0, 9.0, 18.0, VERGE_WIDTH], 6)
    # Tufts of taller grass, thickest near the road and thinning out.
    for _ in range(28):
        x = 1.8 + rnd.random() ** 1.7 * 14.0
        z = rnd.uniform(0.5, VERGE_LENGTH - 0.5)
        r, h = rnd.uniform(0.1, 0.16), rnd.uniform(0.16, 0.3)
        turn = rnd.uniform(0, 2 * math.pi)
        ring = [(x + r * math.cos(turn + k * 2.094), 0.006, z + r * math.sin(turn + k * 2.094)) for k in range(3)]
        top = (x + rnd.uniform(-0.05, 0.05), 0.006 + h, z + rnd.uniform(-0.05, 0.05))
        tone = mix((72, 128, 48), (118, 158, 66), rnd.random())
        for k in range(3):
            p0, p1 = ring[k], ring[(k + 1) % 3]
            e1 = [p1[i] - p0[i] for i in range(3)]
            e2 = [top[i] - p0[i] for i in range(3)]
            nx, ny, nz = e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]
            if nx * (p0[0] - x) + nz * (p0[2] - z) < 0:  # facing out
                nx, ny, nz, p0, p1 = -nx, -ny, -nz, p1, p0
            length = math.sqrt(nx * nx + ny * ny + nz * nz) or 1.0
            base = len(pos)
            pos += [p0, p1, top]
            nor += [(nx / length, ny / length, nz / length)] * 3
            col += [linear(tone, 0.85), linear(tone, 0.85), linear(mix(tone, (170, 190, 100), 0.4))]
            tris.append((base, base + 1, base + 2))

    out, views, accessors = bytearray(), [], []

    def push(fmt, flat, kind, count, ctype, extra=None, target=34962):
        while len(out) % 4:
            out.append(0)
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        views.append({"buffer": 0, "byteOffset": len(out), "byteLength": len(data), "target": target})
        out.extend(data)
        acc = {"bufferView": len(views) - 1, "componentType": ctype, "count": count, "type": kind}
        acc.update(extra or {})
        accessors.append(acc)
        return len(accessors) - 1

    flat = lambda rows: [c for r in rows for c in r]  # noqa: E731

    def primitive(pos, nor, col, tris):
        bounds = {"min": [min(p[k] for p in pos) for k in range(3)], "max": [max(p[k] for p in pos) for k in range(3)]}
        attributes = {"POSITION": push("f", flat(pos), "VEC3", len(pos), 5126, bounds),
                      "NORMAL": push("f", flat(nor), "VEC3", len(nor), 5126),
                      "COLOR_0": push("f", flat(col), "VEC4", len(col), 5126)}
        indices = push("H", flat(tris), "SCALAR", 3 * len(tris), 5123, None, 34963)
        return {"attributes": attributes, "indices": indices, "material": 0}

    fine = primitive(pos, nor, col, tris)
    doc = {"asset": {"version": "2.0", "generator": "tools/models/ground.py"}, "scene": 0,
           "scenes": [{"name": "Scene", "nodes": [2]}],
           "nodes": [{"name": "Verge", "mesh": 0}, {"name": "VergeCoarse", "mesh": 1},
                     {"name": "Verge%d" % n, "children": [0, 1]}],
           "meshes": [{"name": "Verge", "primitives": [fine]}, {"name": "VergeCoarse", "primitives": [primitive(*coarse)]}],
           "materials": [{"name": "VergeGround", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0,
                                                                           "roughnessFactor": 0.9}}],
           "accessors": accessors, "bufferViews": views}
    kit.write_glb(path, doc, out)
    print("wrote %s (%d triangles, %d coarse)" % (path, len(tris), len(coarse[3])))


def main():
    out = kit.out_dir()
    for kind in ("ahead", "left", "right"):
        arrow(kind)
        kit.export(os.path.join(out, "arrow_%s.glb" % kind), keep=("Arrow",))
    for n in range(3):
        verge(n, os.path.join(out, "verge_%d.glb" % n))


main()
