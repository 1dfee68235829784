# The passengers: person_0.glb to person_5.glb, six looks (build, clothes,
# hair) on one skeleton, each one mesh "Body" bent by the joints (a skin),
# with the clips "Idle", "Walk" and "StepUp".
#
#   blender -b --factory-startup -P tools/models/people.py -- assets/models
#
# Blender writes the figure; the clips are keyframes worked out here and
# appended to the file, so their names and timing are exactly as written.
# Game axes: x right, y up, z forward (the way a passenger walks).
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, material, srgb  # noqa: E402

import bmesh  # noqa: E402
import bpy  # noqa: E402

# build (width, height), shirt, trousers, hair colour, hair style
LOOKS = [
    dict(build=(1.0, 1.0), shirt=(200, 60, 60), legs=(50, 55, 70), hair=(60, 40, 25), style="short"),
    dict(build=(0.9, 0.95), shirt=(60, 120, 200), legs=(40, 40, 45), hair=(200, 160, 80), style="long"),
    dict(build=(1.18, 1.02), shirt=(240, 200, 60), legs=(90, 70, 50), hair=(30, 30, 30), style="bald"),
    dict(build=(0.95, 1.05), shirt=(80, 170, 90), legs=(45, 60, 110), hair=(150, 60, 30), style="bun"),
    dict(build=(1.05, 0.92), shirt=(150, 90, 170), legs=(60, 60, 60), hair=(220, 220, 215), style="short"),
    dict(build=(0.92, 1.0), shirt=(235, 235, 230), legs=(30, 50, 90), hair=(20, 20, 20), style="long"),
]
SKIN = [(225, 180, 140), (190, 140, 100), (140, 95, 65), (235, 195, 160), (200, 150, 115), (120, 80, 55)]

HIP_Y = 0.95


def person(n):
    kit.reset()
    look = LOOKS[n]
    bw, bh = look["build"]
    skin = material("Skin%d" % n, srgb(*SKIN[n]))
    shirt = material("Shirt%d" % n, srgb(*look["shirt"]))
    legs = material("Trousers%d" % n, srgb(*look["legs"]))
    hair = material("Hair%d" % n, srgb(*look["hair"]))
    shoes = material("Shoes", srgb(35, 30, 28))
    root = kit.empty("Person%d" % n)
    root.scale = (bw, bw, bh)  # blender axes: x, y (depth), z (height)
    hips = kit.empty("Hips", (0, HIP_Y, 0), root)
    box("Pelvis", (0.34, 0.2, 0.2), (0, 0, 0), legs, hips, bevel=0.03, segments=1)
    spine = kit.empty("Spine", (0, 0.08, 0), hips)
    box("Torso", (0.4, 0.56, 0.24), (0, 0.3, 0), shirt, spine, bevel=0.05, segments=2)
    head = kit.empty("Head", (0, 0.62, 0), spine)
    box("Neck", (0.1, 0.08, 0.1), (0, 0.02, 0), skin, head)
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=2, radius=0.12)
    bmesh.ops.scale(bm, vec=(0.9, 1.0, 1.1), verts=bm.verts)
    bmesh.ops.translate(bm, vec=kit.at(0, 0.17, 0), verts=bm.verts)
    me = bpy.data.meshes.new("Face")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(skin)
    face = bpy.data.objects.new("Face", me)
    bpy.context.scene.collection.objects.link(face)
    face.parent = head
    kit.smooth(face, 60)
    style = look["style"]
    if style != "bald":
        # A cap of hair over the back and top of the head.
        bm = bmesh.new()
        bmesh.ops.create_icosphere(bm, subdivisions=2, radius=0.128)
        drop = -0.02 if style == "short" else -0.12
        bmesh.ops.delete(bm, geom=[v for v in bm.verts if v.co.z < drop + (0.06 if v.co.y < -0.05 else 0.0)], context="VERTS")
        bmesh.ops.scale(bm, vec=(0.95, 1.05, 1.1), verts=bm.verts)
        bmesh.ops.translate(bm, vec=kit.at(0, 0.18, -0.01), verts=bm.verts)
        if style == "bun":
            b2 = bmesh.ops.create_icosphere(bm, subdivisions=1, radius=0.06)
            bmesh.ops.translate(bm, vec=kit.at(0, 0.3, -0.1), verts=b2["verts"])
        me = bpy.data.meshes.new("Hair")
        bm.to_mesh(me)
        bm.free()
        me.materials.append(hair)
        h = bpy.data.objects.new("Hair", me)
        bpy.context.scene.collection.objects.link(h)
        h.parent = head
        kit.smooth(h, 60)
    for side, tag in ((-1, "L"), (1, "R")):
        sh = kit.empty("Shoulder" + tag, (side * 0.25, 0.52, 0), spine)
        box("UpperArm" + tag, (0.11, 0.3, 0.11), (0, -0.14, 0), shirt, sh, bevel=0.02, segments=1)
        el = kit.empty("Elbow" + tag, (0, -0.29, 0), sh)
        box("Forearm" + tag, (0.09, 0.26, 0.09), (0, -0.12, 0), skin, el, bevel=0.02, segments=1)
        th = kit.empty("Thigh" + tag, (side * 0.1, -0.06, 0), hips)
        box("UpperLeg" + tag, (0.15, 0.45, 0.16), (0, -0.21, 0), legs, th, bevel=0.02, segments=1)
        kn = kit.empty("Knee" + tag, (0, -0.44, 0), th)
        box("LowerLeg" + tag, (0.12, 0.42, 0.13), (0, -0.2, 0), legs, kn, bevel=0.02, segments=1)
        box("Shoe" + tag, (0.12, 0.08, 0.26), (0, -0.41, 0.05), shoes, kn, bevel=0.02, segments=1)


# Clips: joint -> list of (time, angle about x in degrees); "HipsY" is the
# hips' height. A walk at 1 m/s is two 0.5 m steps a second.
def walk():
    k = {}
    t = [i / 8 for i in range(9)]
    for side, phase in (("L", 0.0), ("R", math.pi)):
        k["Thigh" + side] = [(x, -24 * math.sin(2 * math.pi * x + phase)) for x in t]
        k["Knee" + side] = [(x, 35 * max(0.0, math.sin(2 * math.pi * x + phase + 1.2)) + 4) for x in t]
        k["Shoulder" + side] = [(x, 18 * math.sin(2 * math.pi * x + phase)) for x in t]
        k["Elbow" + side] = [(x, -15) for x in t]
    k["Spine"] = [(x, -3) for x in t]
    k["HipsY"] = [(x, HIP_Y + 0.03 * abs(math.cos(2 * math.pi * x))) for x in t]
    return k


def idle():
    k = {}
    t = [i / 4 * 2 for i in range(5)]
    for side in ("L", "R"):
        k["Thigh" + side] = [(x, 0) for x in t]
        k["Knee" + side] = [(x, 2) for x in t]
        k["Shoulder" + side] = [(x, 3 * math.sin(math.pi * x)) for x in t]
        k["Elbow" + side] = [(x, -8) for x in t]
    k["Spine"] = [(x, 1.5 * math.sin(math.pi * x)) for x in t]
    k["HipsY"] = [(x, HIP_Y) for x in t]
    return k


def step_up():
    k = {}
    t = [0, 0.25, 0.5, 0.75, 1.0]
    k["ThighR"] = list(zip(t, [0, -45, -60, -30, 0]))
    k["KneeR"] = list(zip(t, [0, 60, 70, 30, 4]))
    k["ThighL"] = list(zip(t, [0, 5, 10, 0, 0]))
    k["KneeL"] = list(zip(t, [4, 10, 20, 5, 4]))
    for side in ("L", "R"):
        k["Shoulder" + side] = list(zip(t, [0, 10, 15, 5, 0]))
        k["Elbow" + side] = list(zip(t, [-10, -30, -40, -20, -10]))
    k["Spine"] = list(zip(t, [0, -10, -12, -5, 0]))
    k["HipsY"] = list(zip(t, [HIP_Y, HIP_Y + 0.05, HIP_Y + 0.2, HIP_Y + 0.3, HIP_Y + 0.3]))
    return k


def add_clips(path, clips):
    """Appends the clips to the .glb: keyframes into its buffer, one glTF
    animation per clip, targeting the joints by name."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    jlen, jtype = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + jlen].decode("utf-8"))
    at = 20 + jlen
    blen, btype = struct.unpack_from("<II", data, at)
    binary = bytearray(data[at + 8:at + 8 + blen])
    nodes = {n.get("name"): i for i, n in enumerate(doc["nodes"])}
    doc.setdefault("animations", [])

    def push(values, kind, count, mins=None, maxs=None):
        while len(binary) % 4:
            binary.append(0)
        off = len(binary)
        binary.extend(struct.pack("<%df" % len(values), *values))
        doc["bufferViews"].append({"buffer": 0, "byteOffset": off, "byteLength": 4 * len(values)})
        acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": 5126, "count": count, "type": kind}
        if mins is not None:
            acc["min"], acc["max"] = mins, maxs
        doc["accessors"].append(acc)
        return len(doc["accessors"]) - 1

    for name, keys in clips:
        anim = {"name": name, "channels": [], "samplers": []}
        for joint in sorted(keys):
            frames = keys[joint]
            times = [float(t) for t, _ in frames]
            inp = push(times, "SCALAR", len(times), [min(times)], [max(times)])
            if joint == "HipsY":
                vals = []
                for _, y in frames:
                    vals += [0.0, y, 0.0]
                out = push(vals, "VEC3", len(frames))
                target = {"node": nodes["Hips"], "path": "translation"}
            else:
                vals = []
                for _, a in frames:
                    h = math.radians(a) / 2
                    vals += [math.sin(h), 0.0, 0.0, math.cos(h)]
                out = push(vals, "VEC4", len(frames))
                target = {"node": nodes[joint], "path": "rotation"}
            anim["samplers"].append({"input": inp, "output": out, "interpolation": "LINEAR"})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": target})
        doc["animations"].append(anim)
    doc["buffers"][0]["byteLength"] = len(binary)
    js = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    js += b" " * ((4 - len(js) % 4) % 4)
    while len(binary) % 4:
        binary.append(0)
    out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(js) + 8 + len(binary))
    out += struct.pack("<II", len(js), 0x4E4F534A) + js + struct.pack("<II", len(binary), 0x004E4942) + bytes(binary)
    with open(path, "wb") as f:
        f.write(out)


def skin(path):
    """The figure as Blender wrote it (each joint carrying its limbs) into
    one mesh bent by the joints: every limb's vertices in the figure's own
    space, each weighted to the joint it hung from, with the limb's colour in
    its vertices; the joints stay as they are for the clips to turn."""
    from mathutils import Matrix, Quaternion, Vector
    doc, binary = kit.read_glb(path)
    nodes = doc["nodes"]
    parent = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}
    root = doc["scenes"][0]["nodes"][0]

    def local(n):
        t = Matrix.Translation(Vector(n.get("translation", (0, 0, 0))))
        x, y, z, w = n.get("rotation", (0, 0, 0, 1))
        r = Quaternion((w, x, y, z)).to_matrix().to_4x4()
        sx, sy, sz = n.get("scale", (1, 1, 1))
        return t @ r @ Matrix.Diagonal((sx, sy, sz, 1.0))

    def in_figure(i):  # the node's pose in the root's own space
        m = Matrix.Identity(4)
        while i != root:
            m = local(nodes[i]) @ m
            i = parent[i]
        return m

    def read(acc_index):
        acc = doc["accessors"][acc_index]
        view = doc["bufferViews"][acc["bufferView"]]
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[acc["type"]]
        fmt = {5126: "f", 5123: "H", 5125: "I"}[acc["componentType"]]
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        values = struct.unpack_from("<%d%s" % (acc["count"] * width, fmt), binary, start)
        return [values[k:k + width] for k in range(0, len(values), width)] if width > 1 else list(values)

    joints = [i for i, n in enumerate(nodes) if "mesh" not in n and i != root]
    slot = {j: k for k, j in enumerate(joints)}
    pos, nor, col, jnt, idx = [], [], [], [], []
    for i, n in enumerate(nodes):
        if "mesh" not in n:
            continue
        m = in_figure(i)
        rot = m.to_3x3().inverted().transposed()
        for prim in doc["meshes"][n["mesh"]]["primitives"]:
            colour = doc["materials"][prim["material"]]["pbrMetallicRoughness"]["baseColorFactor"]
            base = len(pos)
            for p, q in zip(read(prim["attributes"]["POSITION"]), read(prim["attributes"]["NORMAL"])):
                pos.append(tuple(m @ Vector(p)))
                nor.append(tuple((rot @ Vector(q)).normalized()))
                col.append(tuple(colour[:3]) + (1.0,))
                jnt.append(slot[parent[i]])
            idx += [base + v for v in read(prim["indices"])]

    out = bytearray()
    views, accessors = [], []

    def push(fmt, flat, kind, count, ctype, extra=None, target=None):
        while len(out) % 4:
            out.append(0)
        view = {"buffer": 0, "byteOffset": len(out), "byteLength": struct.calcsize("<%d%s" % (len(flat), fmt))}
        if target:
            view["target"] = target
        out.extend(struct.pack("<%d%s" % (len(flat), fmt), *flat))
        views.append(view)
        acc = {"bufferView": len(views) - 1, "componentType": ctype, "count": count, "type": kind}
        acc.update(extra or {})
        accessors.append(acc)
        return len(accessors) - 1

    flat = lambda rows: [c for r in rows for c in r]  # noqa: E731
    lo = [min(p[k] for p in pos) for k in range(3)]
    hi = [max(p[k] for p in pos) for k in range(3)]
    attributes = {
        "POSITION": push("f", flat(pos), "VEC3", len(pos), 5126, {"min": lo, "max": hi}, 34962),
        "NORMAL": push("f", flat(nor), "VEC3", len(nor), 5126, None, 34962),
        "COLOR_0": push("f", flat(col), "VEC4", len(col), 5126, None, 34962),
        "JOINTS_0": push("H", flat((j, 0, 0, 0) for j in jnt), "VEC4", len(jnt), 5123, None, 34962),
        "WEIGHTS_0": push("f", flat((1.0, 0.0, 0.0, 0.0) for _ in jnt), "VEC4", len(jnt), 5126, None, 34962),
    }
    indices = push("H", idx, "SCALAR", len(idx), 5123, None, 34963)
    # Column-major, as glTF keeps matrices.
    binds = flat([in_figure(j).inverted().transposed()[r][c] for r in range(4) for c in range(4)] for j in joints)
    inverse_bind = push("f", binds, "MAT4", len(joints), 5126)

    # The joints keep their order; the limb nodes go, the one mesh comes in.
    keep = [root] + joints
    renumber = {old: new for new, old in enumerate(keep)}
    new_nodes = []
    for old in keep:
        n = dict(nodes[old])
        n.pop("mesh", None)
        kids = [renumber[c] for c in n.get("children", []) if c in renumber]
        if old == root:
            kids.append(len(keep))
        if kids:
            n["children"] = kids
        else:
            n.pop("children", None)
        new_nodes.append(n)
    new_nodes.append({"name": "Body", "mesh": 0, "skin": 0})
    doc["nodes"] = new_nodes
    doc["scenes"] = [{"name": "Scene", "nodes": [0]}]
    doc["meshes"] = [{"name": "Body", "primitives": [{"attributes": attributes, "indices": indices, "material": 0}]}]
    doc["materials"] = [{"name": "Person", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0,
                                                                    "roughnessFactor": 0.7}}]
    doc["skins"] = [{"name": "Figure", "joints": [renumber[j] for j in joints], "inverseBindMatrices": inverse_bind,
                     "skeleton": renumber[next(j for j in joints if parent[j] == root)]}]
    doc["accessors"], doc["bufferViews"] = accessors, views
    kit.write_glb(path, doc, out)
    return len(idx) // 3


def main():
    out = kit.out_dir()
    for n in range(len(LOOKS)):
        person(n)
        path = os.path.join(out, "person_%d.glb" % n)
        kit.export(path)
        tris = skin(path)
        add_clips(path, [("Idle", idle()), ("Walk", walk()), ("StepUp", step_up())])
        print("skinned %s (%d triangles)" % (path, tris))


main()
