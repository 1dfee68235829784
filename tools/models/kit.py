# Shared helpers of the model scripts: a clean scene, parts placed in the
# game's own axes (x right, y up, z forward, metres), named materials and the
# .glb export. Blender is z-up with -y forward; `at` converts.
import json
import math
import os
import struct
import sys

import bpy
import bmesh
from mathutils import Vector


def out_dir():
    # blender -b --factory-startup -P tools/models/X.py -- OUT_DIR
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.abspath(argv[0]) if argv else os.path.join(here, "..", "..", "assets", "models")


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def at(x, y, z):
    """Game axes (x right, y up, z forward) to Blender's."""
    return Vector((x, -z, y))


_materials = {}


def material(name, rgb, alpha=1.0, emissive=None):
    """One material per name in a file; its base colour is what the game reads."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (rgb[0], rgb[1], rgb[2], 1.0)
    bsdf.inputs["Roughness"].default_value = 0.6
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    if emissive:
        bsdf.inputs["Emission"].default_value = (emissive[0], emissive[1], emissive[2], 1.0)
    _materials[name] = m
    return m


def srgb(r, g, b):
    """Colours written as 0-255 sRGB, stored linear as glTF wants them."""
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return (lin(r), lin(g), lin(b))


def empty(name, pos=(0, 0, 0), parent=None, yaw=0.0):
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = at(*pos)
    o.rotation_euler = (0.0, 0.0, math.radians(-yaw))
    if parent:
        o.parent = parent
    return o


def _link(name, bm, mat, pos, parent):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    me.materials.append(mat)
    o = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(o)
    o.location = at(*pos)
    if parent:
        o.parent = parent
    return o


def box(name, size, pos, mat, parent=None, bevel=0.0, segments=2):
    """A box of size (x, y, z) in game axes centred on pos, edges rounded by `bevel`."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector((size[0], size[2], size[1])), verts=bm.verts)
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=list(bm.edges) + list(bm.verts), offset=bevel, segments=segments,
                        affect="EDGES", profile=0.5)
    return _link(name, bm, mat, pos, parent)


def cylinder(name, radius, depth, pos, mat, parent=None, axis="x", verts=16, cap=True):
    """A cylinder along the game's x (an axle) or y (a post)."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=cap, segments=verts, radius1=radius, radius2=radius, depth=depth)
    if axis == "x":
        bmesh.ops.rotate(bm, verts=bm.verts, cent=(0, 0, 0),
                         matrix=__import__("mathutils").Matrix.Rotation(math.radians(90), 3, "Y"))
    return _link(name, bm, mat, pos, parent)


def cut(target, cutter):
    """Subtracts `cutter` from `target` and removes the cutter."""
    mod = target.modifiers.new("cut", "BOOLEAN")
    mod.operation = "DIFFERENCE"
    mod.solver = "EXACT"
    mod.object = cutter
    bpy.context.view_layer.objects.active = target
    bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.data.objects.remove(cutter, do_unlink=True)


def smooth(o, angle=40):
    o.data.use_auto_smooth = True
    o.data.auto_smooth_angle = math.radians(angle)
    for p in o.data.polygons:
        p.use_smooth = True


def bake_occlusion(objects=None, distance=0.9, rays=14):
    """Ambient occlusion into each mesh's vertex colours (COLOR_0), which the
    game multiplies into the ambient light: from every vertex, rays over the
    half sphere around its normal against the whole model; the share that
    escapes within `distance` is how open the vertex is. The ray set is
    fixed, so the same script makes the same file."""
    from mathutils.bvhtree import BVHTree
    bpy.context.view_layer.update()  # world matrices of the parts just placed
    scene = [o for o in bpy.context.scene.objects if o.type == "MESH" and len(o.data.polygons)]
    # Glass and lamps are left open: the one is seen through, the others glow.
    objects = [o for o in (scene if objects is None else objects)
               if not (o.active_material and (o.active_material.blend_method == "BLEND" or "Light" in o.active_material.name))]
    verts, faces = [], []
    for o in scene:
        mw = o.matrix_world
        base = len(verts)
        verts += [mw @ v.co for v in o.data.vertices]
        faces += [[base + i for i in p.vertices] for p in o.data.polygons]
    tree = BVHTree.FromPolygons(verts, faces)
    # Directions spread over the sphere (a golden-angle spiral).
    dirs = []
    for i in range(rays * 2):
        z = 1 - (i + 0.5) / rays
        r = math.sqrt(max(0.0, 1 - z * z))
        a = i * 2.39996
        dirs.append(Vector((r * math.cos(a), r * math.sin(a), z)))
    def to_srgb(c):  # the layer holds sRGB; the file gets the linear value back
        return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055

    for o in objects:
        me = o.data
        mw = o.matrix_world
        nw = mw.to_3x3().inverted().transposed()
        layer = me.vertex_colors.new(name="Col") if not me.vertex_colors else me.vertex_colors[0]
        seen = {}
        for poly in me.polygons:
            centre = mw @ poly.center
            for li in poly.loop_indices:
                vi = me.loops[li].vertex_index
                # Flat faces look out along the face, smooth ones along the
                # vertex; rays start a hair inside the corner and off the face.
                n = (nw @ (me.vertices[vi].normal if poly.use_smooth else poly.normal)).normalized()
                p = mw @ me.vertices[vi].co
                key = (vi, -1 if poly.use_smooth else poly.index)
                if key not in seen:
                    start = p + (centre - p) * 0.02 + n * 0.005
                    hits = total = 0
                    for d in dirs:
                        if d.dot(n) <= 0.05:
                            continue
                        total += 1
                        if tree.ray_cast(start, d, distance)[0] is not None:
                            hits += 1
                    seen[key] = 1.0 - 0.8 * hits / max(total, 1)
                a = to_srgb(seen[key])
                layer.data[li].color = (a, a, a, 1.0)


def triangles():
    """As exported: with the modifiers applied (the coarse copies collapsed)."""
    n = 0
    graph = bpy.context.evaluated_depsgraph_get()
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            e = o.evaluated_get(graph)
            n += sum(len(p.vertices) - 2 for p in e.to_mesh().polygons)
            e.to_mesh_clear()
    return n


def _lin(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _srgb(c):
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def _join_tinted(parts, name):
    """Joins `parts` into the first of them, named `name`, each part's colour
    kept in its vertices under one white "Parts" material."""
    white = material("Parts", (1.0, 1.0, 1.0))
    for o in parts:
        _tint(o, white)
    _join(parts)
    parts[0].name = parts[0].data.name = name


def _join(parts):
    """Joins `parts` into the first of them, which is left selected alone."""
    for s in bpy.context.selected_objects:
        s.select_set(False)
    for o in parts:
        o.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()


def join_under(prefixes):
    """Joins the mesh children of each empty named with one of `prefixes`
    (a car's wheel: tyre, rim and spoke) into one mesh that keeps their
    colours in its vertices, so the empty still turns them all."""
    for hub in [o for o in bpy.context.scene.objects if o.type == "EMPTY" and o.name.startswith(prefixes)]:
        parts = [o for o in hub.children if o.type == "MESH" and not o.children and o.active_material]
        if len(parts) < 2:
            continue
        _join_tinted(parts, hub.name + "Parts")


def _tint(o, white):
    """The part's colour into its vertices (with the baked occlusion kept in
    alpha) and the one white material in place of its own."""
    me = o.data
    base = o.active_material.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value
    layer = me.vertex_colors[0] if me.vertex_colors else None
    occl = [(_lin(layer.data[i].color[0]) if layer else 1.0) for i in range(len(me.loops))]
    if layer is None:
        layer = me.vertex_colors.new(name="Col")
    for i in range(len(me.loops)):
        # Colours are stored sRGB and written linear; the alpha as it is.
        layer.data[i].color = (_srgb(base[0]), _srgb(base[1]), _srgb(base[2]), occl[i])
    me.materials.clear()
    me.materials.append(white)


def join_parts(keep=()):
    """Joins each top object's plain opaque parts into one mesh "Parts" with
    their colours in its vertices (and the baked occlusion in the alpha):
    the game draws a model in one call per mesh, so a bus's trim, seats,
    mirrors and floor cost one. Glass and glowing parts join per material;
    parts named with a prefix in `keep`, and everything under a joint, hinge
    or wheel, stay apart."""
    white = None
    for root in [o for o in bpy.context.scene.objects if o.parent is None]:
        groups = {}
        for o in root.children:
            mat = o.active_material
            if o.type != "MESH" or o.children or any(o.name.startswith(k) for k in keep) or not mat:
                continue
            bsdf = mat.node_tree.nodes["Principled BSDF"]
            glows = any(v > 0 for v in bsdf.inputs["Emission"].default_value[:3])
            plain = mat.blend_method != "BLEND" and not glows and mat.name not in ("Paint", "Livery")
            groups.setdefault("Parts" if plain else mat.name, []).append(o)
        for name, parts in sorted(groups.items()):
            if name == "Parts":
                if white is None:
                    white = material("Parts", (1.0, 1.0, 1.0))
                for o in parts:
                    _tint(o, white)
            elif len(parts) < 2:
                continue
            _join(parts)
            parts[0].name = name if name == "Parts" else name + "Parts"
            parts[0].data.name = parts[0].name


def coarse_copy(name, ratio):
    """A copy of the mesh `name` beside it, `name` + "Coarse", with its
    triangles collapsed to about `ratio` of them: the game draws it in the
    part's stead far away and in the small views."""
    o = bpy.data.objects[name]
    c = o.copy()
    c.data = o.data.copy()
    c.name = c.data.name = name + "Coarse"
    bpy.context.scene.collection.objects.link(c)
    mod = c.modifiers.new("coarse", "DECIMATE")
    mod.ratio = ratio
    bpy.context.view_layer.objects.active = c
    bpy.ops.object.modifier_apply(modifier=mod.name)
    # Collapsing can place a corner past the part (a spike off a flat roof):
    # kept within the part's own box.
    lo = [min(v.co[k] for v in o.data.vertices) for k in range(3)]
    hi = [max(v.co[k] for v in o.data.vertices) for k in range(3)]
    for v in c.data.vertices:
        v.co = Vector([min(max(v.co[k], lo[k]), hi[k]) for k in range(3)])
    return c


def _align_coarse():
    """Each hand-made coarse copy in its part's own frame: the game draws it
    where the part stands."""
    for c in [o for o in bpy.context.scene.objects if o.type == "MESH" and o.name.endswith("Coarse")]:
        part = bpy.data.objects.get(c.name[:-len("Coarse")])
        if part is None or part.parent != c.parent:
            continue
        c.data.transform(part.matrix_world.inverted() @ c.matrix_world)
        c.matrix_world = part.matrix_world.copy()


def join_coarse(prefix="Coarse", name="PartsCoarse"):
    """Joins the top objects' parts named with `prefix` (made by hand as a
    model's far copy) into one mesh `name` that keeps their colours in its
    vertices, as "Parts" does: the coarse copy of that mesh."""
    for root in [o for o in bpy.context.scene.objects if o.parent is None]:
        parts = [o for o in root.children if o.type == "MESH" and o.name.startswith(prefix)]
        if not parts:
            continue
        _join_tinted(parts, name)


def _colours_by_point():
    """Colours held per corner as one per vertex wherever every corner of a
    vertex has the same: Blender's exporter mixes up per-corner colours of a
    mesh joined from parts made this way (a tree's trunk came out green and
    its crown's top in bark)."""
    for o in [o for o in bpy.context.scene.objects if o.type == "MESH"]:
        me = o.data
        src = me.color_attributes.get("Col")
        if src is None or src.domain != "CORNER":
            continue
        by_vertex = {}
        for li, loop in enumerate(me.loops):
            c = tuple(src.data[li].color)
            if by_vertex.setdefault(loop.vertex_index, c) != c:
                break
        else:
            me.color_attributes.remove(src)
            dst = me.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
            for vi, c in by_vertex.items():
                dst.data[vi].color = c


def export(path, keep=(), join=(), coarse=(), by_point=False):
    """`coarse`: (mesh name, ratio) pairs, each given a collapsed copy
    (`coarse_copy`) once the parts are joined. `by_point`: colours one per
    vertex where they can be (`_colours_by_point`)."""
    if join:
        join_under(join)
    join_coarse()
    join_parts(tuple(keep) + ("Coarse", "PartsCoarse"))
    bpy.context.view_layer.update()
    _align_coarse()
    for name, ratio in coarse:
        coarse_copy(name, ratio)
    if by_point:
        _colours_by_point()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_colors=True, export_normals=True, export_texcoords=False,
                              export_materials="EXPORT", export_animations=True, export_skins=True,
                              export_extras=False, export_cameras=False, export_lights=False)
    print("wrote %s (%d triangles)" % (path, triangles()))


def read_glb(path):
    """The JSON part and the binary chunk of a .glb."""
    with open(path, "rb") as f:
        data = f.read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + jlen].decode("utf-8"))
    blen = struct.unpack_from("<I", data, 20 + jlen)[0]
    return doc, data[28 + jlen:28 + jlen + blen]


def write_glb(path, doc, binary):
    """A .glb from its JSON part and its one buffer."""
    binary = bytearray(binary)
    while len(binary) % 4:
        binary.append(0)
    doc["buffers"] = [{"byteLength": len(binary)}]
    js = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    js += b" " * ((4 - len(js) % 4) % 4)
    out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(js) + 8 + len(binary))
    out += struct.pack("<II", len(js), 0x4E4F534A) + js + struct.pack("<II", len(binary), 0x004E4942) + bytes(binary)
    with open(path, "wb") as f:
        f.write(out)
